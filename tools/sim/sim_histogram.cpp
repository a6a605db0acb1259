// The final-score histogram: log-spaced bins, bars, a labelled axis, percentile marks.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "sim_report.h"

namespace sim {

namespace {

// Turns a list of games into a PNG chart of how their final scores spread. The scores are taken to
// log10, counted into bins and drawn on an in-memory cairo image that is written out at the end.
// Two small mappings, from log score to x and from count to y, place the grid, bars, ticks and
// percentile lines, so they line up. Later drawing covers earlier drawing, and colour, line width
// and dash stay set on the shared context until changed.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr double kLeft = 80, kRight = 30, kTop = 76, kBottom = 70;
constexpr int kBins = 48;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// %g drops trailing zeros, so 2000 becomes 2k, 500 stays 500 and 5000000 becomes 5M.
std::string shortNumber(double v) {
    char text[32];
    if (v >= 1e6) {
        std::snprintf(text, sizeof text, "%gM", v / 1e6);
    } else if (v >= 1e3) {
        std::snprintf(text, sizeof text, "%gk", v / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%g", v);
    }
    return text;
}

// alignX is the share of the text's width that lies left of x: 0 starts at x, 0.5 centres, 1 ends
// at x. Subtracting x_bearing makes this hold for the visible ink; y is the baseline.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_move_to(cr, x - ext.width * alignX - ext.x_bearing, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool writeHistogram(const std::string& path, const std::vector<GameResult>& results,
                    const std::string& title) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    // cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.10, 0.11, 0.15);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // Scores span orders of magnitude: bins of equal width in log10 over the scores' range
    // and a little beyond, a score of 0 counted with 1.
    std::vector<std::int64_t> scores;
    for (const GameResult& r : results) {
        scores.push_back(std::max<std::int64_t>(r.score, 1));
    }
    const double lowLog =
        scores.empty()
            ? 0
            : std::log10(static_cast<double>(*std::min_element(scores.begin(), scores.end())));
    const double highLog =
        scores.empty()
            ? 1
            : std::log10(static_cast<double>(*std::max_element(scores.begin(), scores.end())));
    // Scores from 1000 to 100000 have logs 3 and 5, so the margin is 0.16 and the axis runs from
    // 2.84 to 5.16; a score of 10000 then gives f = 0.5 and falls in bin 24.
    const double margin = std::max(0.1, (highLog - lowLog) * 0.08);
    const double lo = std::max(0.0, lowLog - margin);
    // The axis is at least half a decade wide, so hi - lo is not zero even when all scores are
    // equal: 1000 alone gives 2.9 to 3.4.
    const double hi = std::max(lo + 0.5, highLog + margin);
    std::vector<int> bins(kBins, 0);
    for (std::int64_t s : scores) {
        const double f = (std::log10(static_cast<double>(s)) - lo) / (hi - lo);
        bins[static_cast<std::size_t>(std::clamp(static_cast<int>(f * kBins), 0, kBins - 1))]++;
    }
    // The count axis runs to a round number: at most five steps of 1, 2 or 5 times a power of ten.
    const int fullest = std::max(1, *std::max_element(bins.begin(), bins.end()));
    double step = 1;
    // A fullest bin of 37 rejects 1, 2 and 5, whose five steps reach 25 at best, and takes 10;
    // that makes 4 steps and a top of 40.
    for (double base = 1; step * 5 < fullest; base *= 10) {
        for (const double m : {1.0, 2.0, 5.0}) {
            step = m * base;
            if (step * 5 >= fullest) {
                break;
            }
        }
    }
    const int steps = static_cast<int>(std::ceil(fullest / step));
    const double tallest = step * steps;

    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const auto xOf = [&](double log10Score) {
        return kLeft + (log10Score - lo) / (hi - lo) * plotW;
    };
    const auto yOf = [&](double count) { return kTop + plotH - count / tallest * plotH; };

    // Grid and count labels.
    cairo_set_line_width(cr, 1);
    for (int k = 0; k <= steps; ++k) {
        const double count = step * k;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_move_to(cr, kLeft, yOf(count));
        cairo_line_to(cr, kLeft + plotW, yOf(count));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.75, 0.77, 0.82);
        text(cr, kLeft - 8, yOf(count) + 4, std::to_string(static_cast<int>(std::lround(count))),
             12, 1.0);
    }

    // The shift and quarter turn apply to this label alone; restore brings back the plain
    // coordinates for the bars.
    cairo_save(cr);
    cairo_translate(cr, 22, kTop + plotH / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    text(cr, 0, 0, "games", 14, 0.5);
    cairo_restore(cr);

    // Bars.
    const double barW = plotW / kBins;
    cairo_set_source_rgb(cr, 0.30, 0.66, 0.95);
    for (int b = 0; b < kBins; ++b) {
        if (bins[static_cast<std::size_t>(b)] == 0) {
            continue;
        }
        const double y = yOf(bins[static_cast<std::size_t>(b)]);
        cairo_rectangle(cr, kLeft + b * barW + 1, y, barW - 2, kTop + plotH - y);
    }
    cairo_fill(cr);

    // Score axis: 1, 2, 5 per decade.
    cairo_set_source_rgb(cr, 0.75, 0.77, 0.82);
    // The half pixel centres the one-pixel line on a pixel row, which keeps it sharp.
    cairo_move_to(cr, kLeft, kTop + plotH + 0.5);
    cairo_line_to(cr, kLeft + plotW, kTop + plotH + 0.5);
    cairo_stroke(cr);
    // Starting at the whole decade at or below lo covers a partly visible one: with lo at 2.84,
    // 100, 200 and 500 are skipped and 1k is the first label.
    for (double d = std::floor(lo); d < hi; d += 1) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double at = d + std::log10(m);
            if (at < lo || at > hi) {
                continue;
            }
            const double x = xOf(at);
            cairo_move_to(cr, x, kTop + plotH);
            cairo_line_to(cr, x, kTop + plotH + (m == 1.0 ? 8 : 4));
            cairo_stroke(cr);
            text(cr, x, kTop + plotH + 24, shortNumber(m * std::pow(10.0, d)), m == 1.0 ? 13 : 11,
                 0.5);
        }
    }
    text(cr, kLeft + plotW / 2, kHeight - 16, "final score (log scale)", 14, 0.5);

    // Percentile marks.
    const struct {
        double p;
        const char* name;
    } marks[] = {{10, "p10"}, {50, "p50"}, {90, "p90"}};
    for (const auto& m : marks) {
        // With no games percentile gives 0, whose log is minus infinity; 1 puts the marks at the
        // left edge instead.
        const std::int64_t v = std::max<std::int64_t>(percentile(scores, m.p), 1);
        const double x = xOf(std::log10(static_cast<double>(v)));
        cairo_set_source_rgb(cr, 1.0, 0.78, 0.25);
        cairo_set_line_width(cr, 2);
        const double dash[] = {6, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, x, kTop);
        cairo_line_to(cr, x, kTop + plotH);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        text(cr, x, kTop - 6, m.name, 12, 0.5);
    }

    cairo_set_source_rgb(cr, 0.95, 0.96, 0.98);
    text(cr, kLeft, 26, title, 17, 0.0);
    std::string legend = "final score";
    for (const double p : {10.0, 50.0, 90.0, 99.0}) {
        char part[48];
        std::snprintf(part, sizeof part, "   p%g %lld", p,
                      static_cast<long long>(percentile(scores, p)));
        legend += part;
    }
    cairo_set_source_rgb(cr, 1.0, 0.78, 0.25);
    text(cr, kLeft, 46, legend, 13, 0.0);
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// No cairo object may still be alive here; writeHistogram has released its own by the time it
// returns.
void releaseDrawingCaches() {
    // cairo's font caches hold fontconfig patterns: free them first, then fontconfig itself.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace sim
