// Writes every picture of the catalogue as PNG under the resource root given as the first
// argument, then the contact sheet, then the stamp file given as the second argument (so
// the build reruns this only when the generator changes).
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "contact_sheet.h"

namespace {

// The caller owns the returned surface and must destroy it. A cairo context keeps its first error,
// so one check after painting covers every drawing call the picture made; on error the surface is
// released here and nullptr comes back.
cairo_surface_t* render(const pictures::Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    p.paint(cr, p.width, p.height);
    // Read before cairo_destroy, since the context may not be used afterwards.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "pictures: drawing %s failed: %s\n", p.path.c_str(),
                     cairo_status_to_string(status));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_ROOT [STAMP_FILE]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<pictures::Picture> all = pictures::allPictures();

    std::error_code ec;
    // Folders are made on the main thread before the workers start, so the workers only write
    // files. A folder that already exists sets no error.
    for (const pictures::Picture& p : all) {
        std::filesystem::create_directories((root / p.path).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "pictures: cannot create folder for %s: %s\n", p.path.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    std::vector<cairo_surface_t*> images(all.size(), nullptr);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]() {
        // The atomic counter hands each index to exactly one worker, which makes images[i] that
        // worker's own slot and needs no lock. A failed picture does not end the loop, so one run
        // reports all failures.
        for (size_t i = next++; i < all.size(); i = next++) {
            cairo_surface_t* s = render(all[i]);
            std::string file = (root / all[i].path).string();
            if (s == nullptr ||
                cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "pictures: cannot write %s\n", file.c_str());
                failed = true;
            }
            images[i] = s;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound then still
    // starts one worker.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    for (std::thread& t : pool) {
        t.join();
    }

    // A null surface has set failed, so the contact sheet only sees complete images.
    if (!failed) {
        std::string sheet = (root / "contact_sheet.png").string();
        if (!pictures::writeContactSheet(all, images, sheet)) {
            std::fprintf(stderr, "pictures: cannot write %s\n", sheet.c_str());
            failed = true;
        }
    }
    for (cairo_surface_t* s : images) {
        if (s != nullptr) {
            cairo_surface_destroy(s);
        }
    }
    if (failed) {
        return 1;
    }
    // Reached on success only, so a failed run does not refresh the stamp.
    if (argc >= 3) {
        std::ofstream(argv[2]) << all.size() << " pictures\n";
    }
    return 0;
}
