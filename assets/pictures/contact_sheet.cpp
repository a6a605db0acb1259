/*
 * Lays out and paints one PNG of picture thumbnails in two passes. The first walks the pictures in
 * the order given and records folder headings and cell positions while a running y grows, so the
 * surface can be created at exactly the height needed. The second paints headings, thumbnails and
 * captions from those records. Images are matched to pictures by index and are not released here,
 * unlike the surface and context made for the sheet.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "canvas.h"

namespace pictures {

namespace {

constexpr int kColumns = 12;
constexpr int kCellW = 170;
constexpr int kCellH = 168;
constexpr int kThumbW = 154;
constexpr int kThumbH = 122;
constexpr int kHeaderH = 44;
constexpr int kMargin = 16;

std::string folderOf(const std::string& path) {
    // Without a slash, find gives npos and substr returns the whole path, so such a picture is
    // headed by its own name.
    return path.substr(0, path.find('/'));
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double sq = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip trims squares that overrun: a height of 122 takes 16 rows of 8, which reach 128.
    cairo_clip(cr);
    for (int j = 0; j * sq < h; ++j) {
        for (int i = 0; i * sq < w; ++i) {
            double c = ((i + j) % 2) ? 0.22 : 0.3;
            cairo_set_source_rgb(cr, c, c, c + 0.03);
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void thumbnail(cairo_t* cr, cairo_surface_t* img, double x, double y, double boxW) {
    double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // The tighter side decides, and 1.0 stops small pictures from being enlarged. A 772 x 800
    // picture in a box 154 wide gets min(0.199, 0.1525, 1), so it is drawn about 118 x 122.
    double s = std::min({boxW / w, kThumbH / h, 1.0});
    cairo_save(cr);
    cairo_translate(cr, x + (boxW - w * s) / 2, y + (kThumbH - h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Wide pictures (buttons with words, captions, bars) take two cells so they stay legible.
int cellsFor(const Picture& p) {
    return p.width >= 2 * p.height && p.width >= 300 ? 2 : 1;
}

}  // namespace

bool writeContactSheet(const std::vector<Picture>& all, const std::vector<cairo_surface_t*>& images,
                       const std::string& file) {
    // Lay out: a header per folder, then its pictures in rows.
    struct Slot {
        size_t index;
        double x, y;
        int cells;
    };
    std::vector<Slot> slots;
    std::vector<std::pair<std::string, double>> headers;
    double y = kMargin;
    std::string folder;
    int col = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Only neighbours are compared, so pictures must arrive grouped: a folder that comes back
        // later gets a second heading.
        if (folderOf(all[i].path) != folder) {
            folder = folderOf(all[i].path);
            if (col != 0) {
                y += kCellH;
            }
            headers.push_back({folder, y});
            y += kHeaderH;
            col = 0;
        }
        int cells = cellsFor(all[i]);
        // A double cell at column 11 would end at 13, so it starts a new row and leaves the last
        // column empty.
        if (col + cells > kColumns) {
            col = 0;
            y += kCellH;
        }
        slots.push_back({i, static_cast<double>(kMargin + col * kCellW), y, cells});
        col += cells;
        // Closing a full row at once means that a nonzero col marks a part-filled row, which the
        // heading step and the final step rely on.
        if (col == kColumns) {
            col = 0;
            y += kCellH;
        }
    }
    if (col != 0) {
        y += kCellH;
    }
    int width = kMargin * 2 + kColumns * kCellW;
    int height = static_cast<int>(y) + kMargin;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.14);
    cairo_paint(cr);
    TextStyle head;
    head.size = 26;
    head.fill = hex(0xffc83d);
    for (const auto& [name, hy] : headers) {
        cairo_move_to(cr, kMargin, hy + kHeaderH - 12);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, head.size);
        setColour(cr, head.fill);
        cairo_show_text(cr, (name + "/").c_str());
    }
    TextStyle label;
    label.size = 12;
    label.bold = false;
    label.fill = hex(0xdfe3f2);
    TextStyle size = label;
    size.fill = hex(0x8d96c7);
    size.size = 11;
    for (const Slot& s : slots) {
        double cellW = kCellW * s.cells;
        double boxW = cellW - (kCellW - kThumbW);
        double tx = s.x + (kCellW - kThumbW) / 2.0;
        checkerboard(cr, tx, s.y, boxW, kThumbH);
        thumbnail(cr, images[s.index], tx, s.y, boxW);
        const Picture& p = all[s.index];
        drawText(cr, p.path, s.x + cellW / 2, s.y + kThumbH + 12, cellW - 6, label);
        drawText(cr, std::to_string(p.width) + " x " + std::to_string(p.height), s.x + cellW / 2,
                 s.y + kThumbH + 28, cellW - 6, size);
    }
    cairo_destroy(cr);
    // If cairo could not create the surface, the drawing above had no effect and the failure shows
    // up here.
    bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace pictures
