// Composes the mock-ups of the game and home screens from the generated pictures with the
// engine's own drawing (offscreen), one PNG per view and screen, then the sheets that put
// them side by side. Usage: quarnel_mockups RESOURCE_ROOT OUTPUT_FOLDER
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "mockups.h"

namespace {

using mockups::ScreenSpec;
using mockups::View;

// The screens the layout is checked on: the reference phone, and a tall modern one.
const ScreenSpec kScreens[] = {
    {800, 1280, 2, 0},
    {1080, 2340, 3, 0},
};

// render writes under this name and writeSheet reads it back, so both must build it here.
std::string fileFor(View view, const ScreenSpec& spec) {
    return std::string(mockups::viewName(view)) + "_" + spec.name() + ".png";
}

// Runs one full engine session per picture: start at the screen's size, compose, step, capture,
// stop. A missing picture makes the result false, but the PNG is still written so the gap can be
// looked at.
bool render(const std::filesystem::path& out, View view, const ScreenSpec& spec) {
    engine::Offscreen::start({spec.width, spec.height});
    auto scene = engine::Scene::create();
    const bool complete = mockups::compose(*scene, spec, view);
    // The scene is moved away here, so it must be composed beforehand and not touched afterwards.
    engine::Director::instance().runWithScene(std::move(scene));
    engine::Offscreen::step(1);
    const std::string file = (out / fileFor(view, spec)).string();
    const bool written = engine::Offscreen::screenshot(file);
    engine::Offscreen::stop();
    if (!written) {
        std::fprintf(stderr, "mockups: cannot write %s\n", file.c_str());
    }
    return complete && written;
}

// One shot on a sheet; render must already have written the PNG for this view and screen.
struct Cell {
    View view;
    ScreenSpec spec;
};

// The views side by side, each scaled to one height, named above them unless plain.
bool writeSheet(const std::filesystem::path& out, const std::string& name,
                const std::vector<Cell>& cells, double kHeight, bool plain) {
    const double kGap = plain ? 0 : 20, kCaption = plain ? 0 : 36;
    std::vector<cairo_surface_t*> shots;
    // Starts with the left gap, and each shot adds its scaled width and one gap. At height 720 an
    // 800x1280 shot is 450 wide and a 1080x2340 one about 332, so two of each make a sheet 1664
    // wide.
    double width = kGap;
    for (const Cell& c : cells) {
        cairo_surface_t* s =
            cairo_image_surface_create_from_png((out / fileFor(c.view, c.spec)).c_str());
        // On failure cairo returns a surface in an error state, not null, so it must be destroyed
        // like the shots loaded before it.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            for (cairo_surface_t* t : shots) {
                cairo_surface_destroy(t);
            }
            return false;
        }
        shots.push_back(s);
        width += kHeight * c.spec.width / c.spec.height + kGap;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(kHeight + kCaption + kGap));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.14);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    double x = kGap;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Must match the scaling used for the width above, or the shots would not fill the sheet
        // exactly: 720 / 1280 = 0.5625, which gives 450 for a width of 800.
        const double k = kHeight / cells[i].spec.height;
        const std::string caption =
            std::string(mockups::viewName(cells[i].view)) + "  " + cells[i].spec.name();
        if (!plain) {
            cairo_set_source_rgb(cr, 1.0, 0.78, 0.24);
            cairo_move_to(cr, x, kCaption - 12);
            cairo_show_text(cr, caption.c_str());
        }
        // Save and restore keep the scaling to this one shot. Translating before scaling leaves x
        // and kCaption in sheet pixels.
        cairo_save(cr);
        cairo_translate(cr, x, kCaption);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, shots[i], 0, 0);
        // The filter belongs to the source pattern, and setting a source surface makes a new one,
        // so it is set again for each shot.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        x += cells[i].spec.width * k + kGap;
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, (out / name).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    for (cairo_surface_t* s : shots) {
        cairo_surface_destroy(s);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_ROOT OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The last argument 0 keeps a driver already set in the environment. This has to happen before
    // render starts the engine.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // the engine resolves picture paths against an absolute root only
    engine::FileUtils::setResourceRoot(std::filesystem::absolute(argv[1]).string());
    const std::filesystem::path out = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "mockups: cannot create %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }

    // Each view and screen used in the sheets below must be rendered here, since the sheets are
    // built from these PNGs.
    const View views[] = {View::Chain,    View::Merge,    View::Remove, View::Swap,
                          View::Continue, View::GameOver, View::Home,   View::Options};
    bool ok = true;
    for (const ScreenSpec& spec : kScreens) {
        for (View view : views) {
            // render stands before ok in the condition, so the remaining shots are still made
            // after one has failed.
            ok = render(out, view, spec) && ok;
        }
    }
    const ScreenSpec& phone = kScreens[0];
    const ScreenSpec& tall = kScreens[1];
    // Entries that name no height or plain flag get 720 with gaps and captions. Only screens.png
    // overrides them: two shots of 400x640 edge to edge, 800x640 in all.
    const struct {
        const char* name;
        std::vector<Cell> cells;
        double height = 720;
        bool plain = false;
    } sheets[] = {
        {"dialogs.png",
         {{View::Continue, phone},
          {View::GameOver, phone},
          {View::Continue, tall},
          {View::GameOver, tall}}},
        {"board.png",
         {{View::Chain, phone}, {View::Merge, phone}, {View::Remove, phone}, {View::Swap, phone}}},
        {"home_options.png", {{View::Options, phone}, {View::Options, tall}}},
        {"screens.png", {{View::Home, phone}, {View::Chain, phone}}, 640, true},
    };
    for (const auto& sheet : sheets) {
        // Also false when one of the sheet's shots cannot be read. The other sheets are still
        // tried, and the exit code reports the failure.
        if (!writeSheet(out, sheet.name, sheet.cells, sheet.height, sheet.plain)) {
            std::fprintf(stderr, "mockups: cannot write %s\n", sheet.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
