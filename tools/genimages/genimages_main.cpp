// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hazelnook-genimages: draws every picture of the game's data tree.
//
//   hazelnook-genimages [OUTPUT_FOLDER] [--fonts FOLDER] [--sheet FILE | --no-sheet] [--only TEXT]
//
// OUTPUT_FOLDER defaults to "gameData". The pictures come out byte for byte
// the same on every run. A contact sheet (not loaded by the game) shows them
// all scaled down with their names, for review.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "pictures.h"

namespace fs = std::filesystem;
using namespace gen;

namespace {
// Paints the whole catalogue to PNG files, and optionally one sheet of thumbnails. main reads the
// options, sets up the fonts and takes the picture list from Catalogue; worker threads then draw
// and save the pictures, each leaving a thumbnail in its own slot of a shared vector. Once the
// threads have joined, ContactSheet arranges the thumbnails in catalogue order, whichever thread
// finished first. InitFonts comes before the drawing and DoneFonts after it. The exit code is 2
// for a bad argument, 1 for a failure and 0 otherwise.
constexpr int CELL_W = 150, CELL_H = 112, LABEL_H = 16, COLUMNS = 8;

Canvas Thumbnail(const Canvas& c) {
    // The tighter side decides, so the shape is kept inside 144 x 106. A 46 x 40 picture gets k =
    // 2.65 and grows to about 121 x 106: small pictures are enlarged, not only big ones reduced.
    float k = std::min(static_cast<float>(CELL_W - 6) / c.w, static_cast<float>(CELL_H - 6) / c.h);
    // Truncation could bring the short side of a very long picture to 0; one pixel is the least.
    int w = std::max(1, static_cast<int>(c.w * k)), h = std::max(1, static_cast<int>(c.h * k));
    Canvas t(w, h);
    t.DrawScaled(c, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return t;
}

Canvas ContactSheet(const std::vector<Picture>& pictures, const std::vector<Canvas>& thumbs) {
    // Rounds up so that a part-filled last row still gets its space: 9 pictures need 2 rows of 8.
    int rows = static_cast<int>((pictures.size() + COLUMNS - 1) / COLUMNS);
    Canvas sheet(COLUMNS * CELL_W, rows * (CELL_H + LABEL_H));
    sheet.Fill(Rgb(48, 44, 52));
    TextStyle st;
    st.font = Font::Sans;
    st.size = 10;
    st.top = st.bottom = Rgb(240, 236, 226);
    st.maxWidth = CELL_W - 4;
    for (size_t i = 0; i < pictures.size(); ++i) {
        int cx = static_cast<int>(i % COLUMNS) * CELL_W, cy = static_cast<int>(i / COLUMNS) * (CELL_H + LABEL_H);
        const Canvas& t = thumbs[i];
        int x0 = cx + (CELL_W - t.w) / 2, y0 = cy + (CELL_H - t.h) / 2;
        // a checkerboard shows where the picture is transparent
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                sheet.Blend(x0 + x, y0 + y, ((x / 6 + y / 6) % 2) ? Rgb(190, 190, 196) : Rgb(150, 150, 158), 1);
        sheet.Draw(t, x0, y0);
        std::string name = pictures[i].path;
        size_t slash = name.find_last_of('/');
        std::string folder = name.substr(0, slash);
        size_t slash2 = folder.find_last_of('/');
        // Keeps only the last folder and the file name: "image/ending/001.png" is labelled
        // "ending/001.png".
        name = (slash2 == std::string::npos ? folder : folder.substr(slash2 + 1)) + "/" + name.substr(slash + 1);
        Text(sheet, cx + CELL_W / 2.0f, cy + CELL_H + LABEL_H / 2.0f - 1, name, st);
    }
    return sheet;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = "gameData", fonts = "/usr/share/fonts/truetype/dejavu", sheetPath, only;
    bool sheet = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 test and falls through to the
        // unknown-argument branch.
        if (a == "--fonts" && i + 1 < argc) {
            fonts = argv[++i];
        } else if (a == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (a == "--no-sheet") {
            sheet = false;
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::printf("usage: %s [OUTPUT_FOLDER] [--fonts FOLDER] [--sheet FILE | --no-sheet] [--only TEXT]\n", argv[0]);
            return 0;
        } else if (!a.empty() && a[0] != '-') {
            out = a;
        } else {
            std::fprintf(stderr, "hazelnook-genimages: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    // Waits until all arguments are read, because the output folder may come after the options.
    if (sheetPath.empty()) sheetPath = (fs::path(out) / "contact-sheet.png").string();
    if (!InitFonts(fonts)) return 1;
    auto start = std::chrono::steady_clock::now();

    std::string missing;
    std::vector<Picture> pictures = Catalogue(missing);
    if (!missing.empty()) {
        std::fprintf(stderr, "hazelnook-genimages: nothing paints %s\n", missing.c_str());
        DoneFonts();
        return 1;
    }
    // The text is matched anywhere in the path, so "ending/1" picks the pictures numbered from 101
    // on. A partial run makes no contact sheet, even when --sheet names one.
    if (!only.empty()) {
        std::vector<Picture> picked;
        for (auto& p : pictures)
            if (p.path.find(only) != std::string::npos) picked.push_back(p);
        pictures = picked;
        sheet = false;
    }
    // Sized before the threads start: each writes only the slots of the pictures it took, so no
    // lock is needed.
    std::vector<Canvas> thumbs(pictures.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // A line per picture as it is written, counted, so that a long build says how far it is.
    std::mutex printLock;
    size_t written = 0;
    auto worker = [&]() {
        // The atomic counter hands each index to one worker. A worker stops at the first index
        // past the end.
        for (size_t i = next++; i < pictures.size(); i = next++) {
            const Picture& p = pictures[i];
            Canvas c(p.width, p.height);
            p.draw(c);
            fs::path file = fs::path(out) / p.path;
            // The error code keeps create_directories from throwing; an exception leaving a thread
            // would end the program.
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (!WritePng(c, file.string())) {
                std::fprintf(stderr, "hazelnook-genimages: cannot write %s\n", file.string().c_str());
                // The other pictures are still painted; the failure only drops the contact sheet
                // and sets the exit code.
                failed = true;
            }
            if (sheet) thumbs[i] = Thumbnail(c);
            // Guards both the count and the line, so the numbers rise in order of finishing, not
            // in catalogue order.
            std::lock_guard<std::mutex> lock(printLock);
            std::printf("hazelnook-genimages: [%zu/%zu] %s\n", ++written, pictures.size(), p.path.c_str());
            std::fflush(stdout);
        }
    };
    // hardware_concurrency may return 0 when it cannot tell; the outer max then leaves one worker.
    // Two is the upper limit.
    unsigned cores = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Starts at 1 because the main thread is itself a worker.
    for (unsigned t = 1; t < cores; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();

    if (sheet && !failed) {
        // A bare file name has an empty parent path, which create_directories cannot make, so "."
        // stands in.
        fs::create_directories(fs::path(sheetPath).parent_path().empty() ? fs::path(".") : fs::path(sheetPath).parent_path());
        if (!WritePng(ContactSheet(pictures, thumbs), sheetPath)) {
            std::fprintf(stderr, "hazelnook-genimages: cannot write %s\n", sheetPath.c_str());
            failed = true;
        }
    }
    DoneFonts();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("hazelnook-genimages: %zu pictures in %s (%.1f s)\n", pictures.size(), out.c_str(), seconds);
    return failed ? 1 : 0;
}
