// Review aids: mock-ups of the play screen and the title put together from the
// generated pictures the way the game places them, to judge the layout.
#include "mock.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "pictures.h"

namespace gen {

namespace {
// Puts generated pictures together into mock-up screens, painting them in memory instead of
// reading saved files. Pictures finds a painter in the catalogue by path, runs it on first request
// and keeps the result, so one WriteMockups call paints a picture once however many screens use
// it. Frame cuts a cell from a sheet, Centred places a picture by its middle, and Number builds on
// both. WriteMockups fills one canvas after another from back to front, so the order of the draw
// calls decides what covers what.
class Pictures {
public:
    // The reference stays good while further pictures are added, since a std::map does not move
    // its entries; callers hold several at once.
    const Canvas& Get(const std::string& path) {
        auto it = cache.find(path);
        if (it != cache.end()) return it->second;
        for (const Picture& p : Catalogue())
            if (p.path == path) {
                Canvas c(p.width, p.height);
                p.draw(c);
                return cache.emplace(path, std::move(c)).first->second;
            }
        // An unknown path yields this one-pixel canvas, so a wrong name leaves a gap in the
        // mock-up instead of stopping it. It is not cached, so the catalogue is searched again
        // next time.
        static Canvas empty(1, 1);
        return empty;
    }
    // Frames count from the left, then down. Frame 5 of a sheet 4 across with 46 x 40 cells is
    // column 1, row 1, cut from (46, 40); with 1 across, k simply counts down the strip.
    Canvas Frame(const std::string& path, int k, int across, int w, int h) {
        return Get(path).Crop((k % across) * w, (k / across) * h, w, h);
    }

private:
    std::map<std::string, Canvas> cache;
};

// (cx, cy) is the middle of the scaled picture. The 1144-pixel-wide tree at 0.7 is 800.8 wide, so
// centred on 400 it starts at -0.4.
void Centred(Canvas& screen, const Canvas& pic, float cx, float cy, float scale) {
    float w = pic.w * scale, h = pic.h * scale;
    screen.DrawScaled(pic, cx - w / 2, cy - h / 2, w, h);
}

// Writes from the units digit leftwards, so x is the centre of the last digit and longer numbers
// grow to the left. The value must not be negative, as its digits choose the frames.
void Number(Canvas& screen, Pictures& pics, int value, int overlap, float x, float y, float scale, bool padded) {
    // The overlap draws the 32-pixel cells closer together: at scale 0.9 with overlap 11 the step
    // is 28 - 11 = 17 pixels.
    int step = static_cast<int>(32 * scale) - overlap;
    int v = value;
    // Tests after drawing, so that 0 still shows one digit.
    do {
        Centred(screen, pics.Frame("image/gamemain/system/numFont.png", v % 10, 1, 32, 32), x, y, scale);
        x -= step;
        v /= 10;
    } while (v > 0);
    // The loop has already moved x one step left, so the zero lands in the tens place: 7 becomes
    // 07.
    if (padded && value < 10) Centred(screen, pics.Frame("image/gamemain/system/numFont.png", 0, 1, 32, 32), x, y, scale);
}
}  // namespace

// season must be 0 to 3, as it indexes the name tables and picks the season plate. drift moves
// only the tree behind the board.
void WriteMockups(const std::string& folder, float drift, int season) {
    Pictures pics;
    const char* trees[4] = {"Spring", "Summer", "Autumn", "Winter"};
    {
        Canvas s(640, 480);
        s.Fill(Rgb(0, 0, 0));
        Centred(s, pics.Get(std::string("image/background/backgroundTree") + trees[season] + ".png"), 400, drift + 300, 0.7f);
        const char* bits[4] = {"spring", "summer", "autumn01", "winter"};
        const Canvas& bit = pics.Get(std::string("image/gamemain/effect/") + bits[season] + ".png");
        // A copy, because the cached picture is shared and must keep its full strength. Colour and
        // alpha are both scaled, to about 0.39.
        Canvas faint = bit;
        for (float& f : faint.px) f *= 100.0f / 255.0f;
        // Spreads six over x = 100 to 575 on three heights, growing from scale 0.25 to 0.75.
        for (int i = 0; i < 6; ++i) Centred(s, faint, 100.0f + i * 95, 60.0f + (i % 3) * 120, 0.25f + 0.1f * i);
        s.Draw(pics.Get("image/background/backgroundPlayBoard.png"), 0, 0);
        // a few pieces on the board: columns at x = 216 + 46 k, rows at y = 409 - 38 r
        auto col = [](int k) { return 216.0f + 46 * k; };
        // Row 0 is the bottom one and y falls as r rises. The step of 38 is less than the 40-pixel
        // cell, so stacked pieces overlap by two pixels.
        auto row = [](int r) { return 409.0f - 38 * r; };
        Centred(s, pics.Frame("image/gamemain/nuts/ice.png", 0, 4, 46, 40), col(0), row(0), 1);
        Centred(s, pics.Frame("image/gamemain/nuts/ice.png", 1, 4, 46, 40), col(1), row(0), 1);
        Centred(s, pics.Frame("image/gamemain/nuts/iceNuts.png", 2, 4, 46, 40), col(2), row(0), 1);
        Centred(s, pics.Get("image/gamemain/nuts/nuts.png"), col(3), row(0), 1);
        Centred(s, pics.Frame("image/gamemain/ris/ris_L.png", 5, 4, 46, 40), col(4), row(0), 1);
        Centred(s, pics.Frame("image/gamemain/ris/ris_R.png", 1, 4, 46, 40), col(5), row(0), 1);
        Centred(s, pics.Frame("image/gamemain/ris/ris_Front.png", 0, 1, 46, 40), col(2), row(1), 1);
        Centred(s, pics.Get("image/gamemain/nuts/nuts.png"), col(0), row(1), 1);
        // The light goes down before the nut at the same spot, so it shows behind it. At y = 120
        // the pair hangs between rows 7 (143) and 8 (105), as if falling.
        Centred(s, pics.Frame("image/gamemain/nuts/nutsLight.png", 0, 1, 68, 54), col(2), 120, 1);
        Centred(s, pics.Get("image/gamemain/nuts/nuts.png"), col(2), 120, 1);
        Centred(s, pics.Frame("image/gamemain/ris/ris_R.png", 4, 4, 46, 40), col(3), 120, 1);
        Centred(s, pics.Get("image/gamemain/effect/heart.png"), col(4), 300, 0.3f);
        Centred(s, pics.Get("image/gamemain/effect/01_163.png"), col(1), 360, 0.5f);
        // next pair, HUD
        Centred(s, pics.Frame("image/gamemain/ris/ris_Front.png", 0, 1, 46, 40), 534, 90, 1);
        Centred(s, pics.Get("image/gamemain/nuts/nuts.png"), 580, 90, 1);
        Number(s, pics, 1234560, 11, 160, 340, 0.9f, false);
        Number(s, pics, 5000000, 9, 160, 405, 0.8f, false);
        // Built from the right: 38, then 07, then 02, with frame 10, the one after the ten digits,
        // between the groups.
        Number(s, pics, 38, 10, 160, 448, 0.8f, true);
        Centred(s, pics.Frame("image/gamemain/system/numFont.png", 10, 1, 32, 32), 133, 446, 0.8f);
        Number(s, pics, 7, 10, 120, 448, 0.8f, true);
        Centred(s, pics.Frame("image/gamemain/system/numFont.png", 10, 1, 32, 32), 93, 446, 0.8f);
        Number(s, pics, 2, 10, 80, 448, 0.8f, true);
        for (int i = 0; i < 3; ++i) {
            Canvas bar(10, 20 + 20 * i);
            bar.Fill(Rgb(255, 255, 0));
            // Subtracting the height puts the feet of all three bars, 20, 40 and 60 high, on y =
            // 232.
            s.Draw(bar, 530 + 20 * i, 232 - bar.h);
        }
        Centred(s, pics.Frame("image/gamemain/system/season.png", season, 1, 80, 64), 125, 85, 1);
        Centred(s, pics.Frame("image/gamemain/system/year.png", 1, 1, 160, 70), 50, 70, 0.5f);
        Centred(s, pics.Frame("image/gamemain/system/month.png", 8, 1, 100, 64), 50, 100, 0.75f);
        Centred(s, pics.Frame("image/gamemain/character/risuko.png", 1, 4, 200, 260), 565, 360, 0.9f);
        Centred(s, pics.Get("image/gamemain/system/fukidashi02.png"), 520, 318, 0.9f);
        // The digits are 28 - 14 = 14 pixels apart, so starting half a step right of 520 puts the
        // two of them about evenly round the balloon's middle.
        Number(s, pics, 12, 14, 520 + 7 * 0.9f, 318 - 9, 0.9f, false);
        Centred(s, pics.Get("image/gamemain/system/combo.png"), 520, 318 + 13.5f, 0.9f);
        Centred(s, pics.Get("image/gamemain/system/ikari.png"), 565, 310, 1);
        Number(s, pics, 300, 8, 300, 250, 0.6f, false);
        WritePng(s, folder + "/mock-play.png");
        // The game-over layers go on a copy, because the pause picture below needs the play screen
        // without them.
        Canvas over = s;
        over.Draw(pics.Get("image/gamemain/gameover/backgroundGameOver.png"), 0, 0);
        over.Draw(pics.Get("image/gamemain/gameover/backgroundRis.png"), 0, 0);
        over.Draw(pics.Get("image/gamemain/gameover/backgroundFont.png"), 0, 0);
        WritePng(over, folder + "/mock-gameover.png");
        // Draws straight onto s, which is possible only because mock-play.png and the copy have
        // already been taken from it.
        s.Draw(pics.Get("image/gamemain/system/pause.png"), 145, 200);
        WritePng(s, folder + "/mock-pause.png");
    }
    {
        Canvas s(640, 480);
        s.Fill(Rgb(0, 0, 0));
        s.Draw(pics.Get("image/background/tittle.png"), 0, 0);
        Centred(s, pics.Get("image/background/circleName.png"), 245, 450, 1);
        s.Draw(pics.Frame("image/gamemain/nuts/ice.png", 0, 4, 46, 40), 300, 276);
        s.Draw(pics.Get("image/background/iceSelecterBig.png"), 350, 270);
        // Comes after the selecter, so that the menu words lie on top of it.
        s.Draw(pics.Get("image/background/tittleStart.png"), 0, 0);
        s.Draw(pics.Frame("image/gamemain/ris/ris_Front.png", 0, 1, 46, 40), 10, 10);
        s.Draw(pics.Get("image/gamemain/nuts/nuts.png"), 105, 130);
        WritePng(s, folder + "/mock-title.png");
    }
    {
        // the small sprites enlarged four times
        const char* sheets[] = {"image/gamemain/nuts/ice.png",        "image/gamemain/nuts/iceNuts.png",
                                "image/gamemain/ris/ris_R.png",        "image/gamemain/ris/ris_L.png",
                                "image/gamemain/gameover/iceRis.png",  "image/gamemain/gameover/iceHeart.png"};
        Canvas z(1280, 1200);
        z.Fill(Rgb(90, 130, 170));
        float y = 0;
        for (const char* path : sheets) {
            const Canvas& p = pics.Get(path);
            z.DrawScaled(p, 0, y, p.w * 4.0f, p.h * 4.0f);
            // Eight pixels separate the sheets. A sheet of four 46-pixel frames is 736 wide when
            // enlarged, which leaves the column at x = 800 free for the single sprites.
            y += p.h * 4.0f + 8;
        }
        const Canvas& front = pics.Get("image/gamemain/ris/ris_Front.png");
        z.DrawScaled(front, 800, 0, front.w * 4.0f, front.h * 4.0f);
        const Canvas& nut = pics.Get("image/gamemain/nuts/nuts.png");
        z.DrawScaled(nut, 1000, 0, nut.w * 4.0f, nut.h * 4.0f);
        WritePng(z, folder + "/mock-sprites.png");
    }
    {
        // story pages as their layers stack up
        const std::vector<std::vector<std::string>> pages = {
            {"0101bg", "0103tree", "0102font", "0104font"},
            {"0101bg", "0103tree", "0201jijiris", "0203risuko", "0205ris", "0206font"},
            {"0101bg", "0103tree", "0201jijiris", "0203risuko", "0205ris", "0207ris", "0208ris", "0209font"},
            {"0101bg", "0103tree", "0301font", "0303ris", "0305font"},
            {"0401ris", "0404ris", "0501jiji", "0504font"},
            {"0401ris", "0404ris"},
        };
        // Room for six full screens, two across and three down; page 5 lands at (640, 960). More
        // pages need a taller canvas.
        Canvas sheet(1280, 1440);
        for (size_t i = 0; i < pages.size(); ++i) {
            Canvas s(640, 480);
            s.Fill(Rgb(0, 0, 0));
            // The names run from the back layer to the front one, each covering those before it.
            for (const std::string& name : pages[i]) s.Draw(pics.Get("image/story/" + name + ".png"), 0, 0);
            sheet.Draw(s, static_cast<int>(i % 2) * 640, static_cast<int>(i / 2) * 480);
        }
        WritePng(sheet, folder + "/mock-story.png");
    }
    {
        Canvas s(640, 480);
        s.Fill(Rgb(0, 0, 0));
        // At 0.8 the 978-pixel lettering is about 782 wide, so some 71 pixels run off the screen
        // on each side.
        Centred(s, pics.Get("image/gamemain/gamestart/font.png"), 320, 240, 0.8f);
        WritePng(s, folder + "/mock-start.png");
    }
}

}  // namespace gen
