// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <cstdio>
#include <map>
#include <set>

#include "drawings.h"
#include "game/present/catalogue.h"

namespace gen {

// Picture sizes. Divided images are (frames across x frame width) by (frames
// down x frame height) as the game's catalogue cuts them; the other sizes
// follow from how the game draws each picture:
//
//   picture                               size         why
//   background01                          640 x 480    full screen (loaded, never drawn)
//   backgroundTree{Spring..Winter}        1144 x 2060  drawn centred at (400, drift + 300) at 0.7 while the
//                                                      drift runs -544..416: 2060 * 0.7 covers the screen at
//                                                      both ends of the drift, 1144 * 0.7 covers x 0..800
//   backgroundPlayBoard                   640 x 480    drawn at (0, 0) over the tree
//   nuts                                  46 x 40      same cell as the other pieces
//   ice, iceNuts, iceRis, iceHeart        4 x 46 by 40
//   nutsLight                             68 x 54
//   ris_L, ris_R                          4 x 46 by 2 x 40 (walking 0-3, standing 4-7)
//   ris_Front                             46 by 4 x 40
//   pause                                 360 x 280    top-left at (145, 200): a 350 x 80 plate centred on
//                                                      the screen over a veil on the board down to its foot
//   01_163 (spark)                        64 x 64      drawn additively at 0.1 .. 0.6
//   heart                                 64 x 64      drawn at 0.1 on a squirrel, 0.3 / 0.8 rising
//   spring, summer, autumn01-03, winter   48 x 48      drawn at 0.25 .. 0.75
//   game-over and clear layers            640 x 480    drawn at (0, 0)
//   risuko                                4 x 200 by 260
//   ikari, ikari2                         48 x 48      centred at (565, 310)
//   story, ending 001-020, f001-f020,     640 x 480    drawn at (0, 0)
//   102-109, 112, webend
//   ending 101, 110                       4 x 640 by 480
//   staffRoll/bg_tree                     640 x 1110   drawn at (0, -0.07 t) down to y = -630
//   staffRoll/font                        640 x N      rises from y = 480 one pixel per frame (N from the credits)
//   numFont                               32 by 11 x 32
//   fukidashi01/02, combo                 126 x 78
//   gamestart/font                        978 x 145    drawn at 0.8
//   year                                  160 by 4 x 70, drawn at 0.5
//   month                                 100 by 12 x 64, drawn at 0.75
//   season                                80 by 4 x 64
//   tittle, tittleStart                   640 x 480
//   circleName                            490 x 40     centred at (x, 450), moving across
//   iceSelecterBig                        230 x 52     top-left at (350, 270 / 340), behind the menu words

namespace {
std::string Number(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}
}  // namespace

namespace {
// How each picture is painted, by its path; a picture the game cuts into
// frames takes its size from the game's catalogue (0 x 0 here).
struct Painting {
    int width = 0, height = 0;
    std::function<void(Canvas&)> draw;
};

std::map<std::string, Painting> Paintings() {
    std::map<std::string, Painting> p;
    auto add = [&p](std::string path, int w, int h, std::function<void(Canvas&)> draw) {
        p[std::move(path)] = Painting{w, h, std::move(draw)};
    };
    auto cut = [&p](std::string path, std::function<void(Canvas&)> draw) {
        p[std::move(path)] = Painting{0, 0, std::move(draw)};
    };
    const char* trees[4] = {"Spring", "Summer", "Autumn", "Winter"};
    add("image/background/background01.png", 640, 480, DrawBackground01);
    for (int s = 0; s < 4; ++s)
        add(std::string("image/background/backgroundTree") + trees[s] + ".png", 1144, 2060,
            [s](Canvas& c) { DrawSeasonTree(c, s); });
    add("image/background/backgroundPlayBoard.png", 640, 480, DrawPlayBoard);
    add("image/gamemain/nuts/nuts.png", 46, 40, DrawNuts);
    cut("image/gamemain/nuts/ice.png", [](Canvas& c) { DrawIceSheet(c, 0); });
    cut("image/gamemain/nuts/iceNuts.png", [](Canvas& c) { DrawIceSheet(c, 1); });
    cut("image/gamemain/nuts/nutsLight.png", DrawNutsLight);
    cut("image/gamemain/ris/ris_L.png", [](Canvas& c) { DrawRisSide(c, true); });
    cut("image/gamemain/ris/ris_R.png", [](Canvas& c) { DrawRisSide(c, false); });
    cut("image/gamemain/ris/ris_Front.png", DrawRisFront);
    add("image/gamemain/system/pause.png", 360, 280, DrawPause);
    add("image/gamemain/effect/01_163.png", 64, 64, DrawSpark);
    add("image/gamemain/effect/heart.png", 64, 64, DrawHeartPicture);
    add("image/gamemain/effect/spring.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 0); });
    add("image/gamemain/effect/summer.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 1); });
    add("image/gamemain/effect/autumn01.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 2); });
    add("image/gamemain/effect/autumn02.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 3); });
    add("image/gamemain/effect/autumn03.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 4); });
    add("image/gamemain/effect/winter.png", 48, 48, [](Canvas& c) { DrawSeasonBit(c, 5); });
    add("image/gamemain/gameover/backgroundGameOver.png", 640, 480, DrawGameOverBackground);
    add("image/gamemain/gameover/backgroundRis.png", 640, 480, DrawGameOverRis);
    add("image/gamemain/gameover/backgroundFont.png", 640, 480, DrawGameOverFont);
    cut("image/gamemain/gameover/iceRis.png", [](Canvas& c) { DrawIceSheet(c, 2); });
    cut("image/gamemain/gameover/iceHeart.png", [](Canvas& c) { DrawIceSheet(c, 3); });
    add("image/gamemain/gameClear/backgroundClear.png", 640, 480, DrawClearBackground);
    add("image/gamemain/gameClear/clearTree.png", 640, 480, DrawClearTree);
    add("image/gamemain/gameClear/clearRis.png", 640, 480, DrawClearRis);
    add("image/gamemain/gameClear/clearFont.png", 640, 480, DrawClearFont);
    cut("image/gamemain/character/risuko.png", DrawRisuko);
    add("image/gamemain/system/ikari.png", 48, 48, [](Canvas& c) { DrawIkari(c, 0); });
    add("image/gamemain/system/ikari2.png", 48, 48, [](Canvas& c) { DrawIkari(c, 1); });
    // The story's pages are named by the game's catalogue: image/story/<name>.png.
    const std::string story = "image/story/", png = ".png";
    for (const PictureLoad& load : PICTURE_LOADS) {
        const std::string path = load.path;
        if (path.rfind(story, 0) != 0) continue;
        const std::string name = path.substr(story.size(), path.size() - story.size() - png.size());
        add(path, 640, 480, [name](Canvas& c) { DrawStory(c, name); });
    }
    add("image/ending/webend.png", 640, 480, DrawWebEnd);
    for (int k = 1; k <= 20; ++k) add(Number("image/ending/%03d.png", k), 640, 480, [k](Canvas& c) { DrawEnding(c, k); });
    for (int k = 1; k <= 20; ++k)
        add(Number("image/ending/f%03d.png", k), 640, 480, [k](Canvas& c) { DrawEndingText(c, k); });
    cut("image/ending/101.png", [](Canvas& c) { DrawBadEnding(c, 101); });
    for (int n = 102; n <= 109; ++n)
        add(Number("image/ending/%03d.png", n), 640, 480, [n](Canvas& c) { DrawBadEnding(c, n); });
    cut("image/ending/110.png", [](Canvas& c) { DrawBadEnding(c, 110); });
    add("image/ending/112.png", 640, 480, [](Canvas& c) { DrawBadEnding(c, 112); });
    add("image/staffRoll/bg_tree.png", 640, 1110, DrawStaffTree);
    add("image/staffRoll/font.png", 640, StaffFontHeight(), DrawStaffFont);
    cut("image/gamemain/system/numFont.png", DrawNumFont);
    cut("image/gamemain/system/fukidashi01.png", [](Canvas& c) { DrawFukidashi(c, 0); });
    cut("image/gamemain/system/fukidashi02.png", [](Canvas& c) { DrawFukidashi(c, 1); });
    cut("image/gamemain/system/combo.png", DrawCombo);
    cut("image/gamemain/gamestart/font.png", DrawGameStart);
    cut("image/gamemain/system/year.png", DrawYear);
    cut("image/gamemain/system/month.png", DrawMonth);
    cut("image/gamemain/system/season.png", DrawSeasonPlates);
    add("image/background/tittle.png", 640, 480, DrawTitle);
    add("image/background/circleName.png", 490, 40, DrawCircleName);
    add("image/background/tittleStart.png", 640, 480, DrawTitleStart);
    add("image/background/iceSelecterBig.png", 230, 52, DrawIceSelecter);
    return p;
}
}  // namespace

std::vector<Picture> Catalogue(std::string& missing) {
    const std::map<std::string, Painting> paintings = Paintings();
    std::vector<Picture> pictures;
    std::set<std::string> painted;
    for (const PictureLoad& load : PICTURE_LOADS) {
        auto found = paintings.find(load.path);
        if (found == paintings.end()) {
            missing = load.path;
            return {};
        }
        if (!painted.insert(load.path).second) continue;  // loaded twice, painted once
        const Painting& painting = found->second;
        int width = load.count == 0 ? painting.width : load.across * load.width;
        int height = load.count == 0 ? painting.height : load.down * load.height;
        pictures.push_back(Picture{load.path, width, height, painting.draw});
    }
    return pictures;
}

}  // namespace gen
