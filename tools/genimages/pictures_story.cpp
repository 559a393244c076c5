// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The story pages, both endings and the staff roll.
//
// The story: old Jiji tells the young squirrels of Hazelnook, the great hazel
// tree, and of the Deep Winter that comes once in many years. Risuko decides
// to gather nuts for everyone through four years of seasons. The true ending
// is the winter feast in the full store and the spring that follows; the bad
// ending is the frozen forest.
//
// Every page follows page_layout.h: words in a band at the top, faces below
// it, the prompt's corner at the bottom left dark and empty.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art.h"
#include "drawings.h"
#include "great_tree.h"
#include "page_layout.h"

namespace gen {

namespace {
constexpr float PI = 3.14159265f;
using layout::Placed;

void Landscape(Canvas& c, Season s, float groundY, int seed) {
    Sky(c, s, groundY);
    Hills(c, s, groundY - 30, seed);
    Ground(c, s, groundY, seed + 1);
}

void Kid(Canvas& c, const Placed& at, float tail = 0, bool sad = false, float stride = 0) {
    SquirrelPose p;
    p.tail = tail;
    p.sad = sad;
    p.stride = stride;
    View v{at.x, at.y, at.s};
    v.flip = at.left;
    if (at.front)
        SquirrelFront(c, v, p);
    else
        SquirrelSide(c, v, p);
}

void Kid(Canvas& c, float x, float y, float scale, bool front, bool left, float tail = 0, bool sad = false) {
    Kid(c, Placed{x, y, scale, front, left}, tail, sad);
}

View At(const Placed& p) { return View{p.x, p.y, p.s}; }

void NutPile(Canvas& c, float x, float y, int rows, float r) {
    for (int row = 0; row < rows; ++row) {
        int n = rows - row;
        for (int i = 0; i < n; ++i) Nut(c, View{x + (i - (n - 1) / 2.0f) * r * 1.7f, y - row * r * 1.4f, 1}, r);
    }
}

void Vignette(Canvas& c, Color col, float strength) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dx = (x - c.w / 2.0f) / (c.w * 0.62f), dy = (y - c.h / 2.0f) / (c.h * 0.62f);
            c.Blend(x, y, col, std::min(1.0f, (dx * dx + dy * dy) * strength));
        }
}

// How much of the prompt's corner covers (x, y): all of it in a flat
// half-ellipse along the bottom-left of the screen that holds the prompt's
// letters, fading out over `feather` pixels round it.
float CornerCover(int x, int y, float feather) {
    const layout::Box& k = layout::PROMPT_CORNER;
    float rx = k.x1 + 30, ry = (k.y1 - k.y0) + 8;
    float dx = (x + 0.5f) / rx, dy = (k.y1 - (y + 0.5f)) / ry;
    float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry * 3);
    float k01 = std::clamp(1 - d / feather, 0.0f, 1.0f);
    return k01 * k01 * (3 - 2 * k01);
}

// The game letters "PRESS Z KEY" in light grey at (10, 460) over every page:
// the corner there falls into deep shade, the picture's own colours dimmed
// to a quarter (dark enough under white snow).
void DarkCorner(Canvas& c) {
    for (int y = static_cast<int>(layout::PROMPT_CORNER.y0) - 60; y < c.h; ++y)
        for (int x = 0; x < layout::PROMPT_CORNER.x1 + 100; ++x) {
            float k = CornerCover(x, y, 60);
            if (k <= 0) continue;
            float* p = &c.px[(static_cast<size_t>(y) * c.w + x) * 4];
            float keep = 1 - 0.76f * k;
            p[0] = p[0] * keep + 0.03f * k * p[3];
            p[1] = p[1] * keep + 0.02f * k * p[3];
            p[2] = p[2] * keep + 0.05f * k * p[3];
        }
}

// The same shade laid over whatever lies below, for a picture drawn over the
// pages' corner (the story's wood, whose corner turns light when inverted).
void ShadeCorner(Canvas& c) {
    for (int y = static_cast<int>(layout::PROMPT_CORNER.y0) - 60; y < c.h; ++y)
        for (int x = 0; x < layout::PROMPT_CORNER.x1 + 100; ++x) {
            float k = CornerCover(x, y, 60);
            if (k > 0) c.Blend(x, y, Rgb(12, 8, 18), 0.8f * k);
        }
}

// Clears the corner of a picture drawn over a page's dark corner.
void ClearCorner(Canvas& c) {
    for (int y = static_cast<int>(layout::PROMPT_CORNER.y0) - 40; y < c.h; ++y)
        for (int x = 0; x < layout::PROMPT_CORNER.x1 + 70; ++x) {
            float k = CornerCover(x, y, 40);
            if (k > 0) c.Erase(x, y, k);
        }
}

// A caption in the band at the top of the page.
void Caption(Canvas& c, const std::string& text, float top = layout::FIRST_CAPTION) { TextPanel(c, text, true, 24, top); }

// Words said aloud: a cream bubble inside `box` whose tail points down at (tx, ty).
void SpeechBubble(Canvas& c, const layout::Box& box, float tx, float ty, const std::string& text) {
    View v;
    float mx = std::clamp(tx, box.x0 + 40, box.x1 - 40);
    Sdf shape = Union(Box(box.x0, box.y0, box.x1, box.y1, 18),
                      Polygon({{mx - 16, box.y1 - 4}, {mx + 16, box.y1 - 4}, {tx, ty}}));
    Outlined(c, v, box.x0 - 4, box.y0 - 4, box.x1 + 4, ty + 4, shape, Solid(Rgb(255, 250, 236)), pal::ink, 3);
    TextStyle st;
    st.font = Font::Serif;
    st.size = 20;
    st.top = st.bottom = Rgb(62, 36, 20);
    std::vector<std::string> lines = Wrap(st, text, box.x1 - box.x0 - 30);
    float lineH = st.size * 1.35f;
    float y = (box.y0 + box.y1) / 2 - (lines.size() - 1) * lineH / 2;
    for (const std::string& line : lines) {
        Text(c, (box.x0 + box.x1) / 2, y, line, st);
        y += lineH;
    }
}

// Frost grown in from every edge of the screen, opaque at the rim. The bad
// ending's blizzard (101) stands a little up and left of the screen, so the
// pictures drawn over it on pages 2 to 7 carry this frame to close the rows
// and the column it leaves bare; a deeper frame holds the shallower ones, so
// the frost only grows from page to page.
void FrostFrame(Canvas& c, float depth) {
    constexpr float RIM = 14;  // always opaque: more than the blizzard leaves bare
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float edge = static_cast<float>(std::min(std::min(x, c.w - 1 - x), std::min(y, c.h - 1 - y)));
            float reach = std::max(RIM, depth * (0.45f + 1.1f * Fbm(x / 26.0f, y / 26.0f, 131, 3)));
            if (edge > reach * 1.9f) continue;
            float grain = Fbm(x / 7.0f, y / 7.0f, 132, 3);
            float a = std::clamp((reach - edge) / 5.0f, 0.0f, 1.0f);
            float haze = 0.18f * std::clamp((reach * 1.9f - edge) / (reach * 0.9f), 0.0f, 1.0f);
            Color ice = Mix(Rgb(222, 234, 248), Rgb(120, 156, 200), grain);
            if (a < 1) ice = Mix(ice, Rgb(96, 132, 186), 0.4f);
            c.Blend(x, y, ice, std::max(a, haze));
        }
}

// Risuko's picture (110) stands 29 rows down the screen on bad-ending pages 6
// and 7, so those rows belong to what lies over or under it: a band of frost,
// opaque down to row 28 and fading out by row 34. The pages before carry it
// too, so the band never changes from page 2 to page 7; on page 6 it holds
// her words (see the blizzard), and only there.
constexpr int FROST_TOP_ROWS = 34;

void FrostTop(Canvas& c) {
    for (int y = 0; y < FROST_TOP_ROWS; ++y)
        for (int x = 0; x < c.w; ++x)
            c.Blend(x, y, Mix(Rgb(222, 234, 248), Rgb(120, 156, 200), Fbm(x / 7.0f, y / 7.0f, 132, 3)),
                    std::clamp((FROST_TOP_ROWS - y) / 6.0f, 0.0f, 1.0f));
}

// The frost round Risuko's picture on bad-ending pages 6 and 7, from the row
// where her picture stands down to the foot of the screen.
constexpr int RISUKO_ROW = 29;

// How deep the storm's shadow lies at (x, y) of the screen: darkest at the
// bottom-left corner, gone by the middle of the picture.
float StormShadow(int x, int y) {
    float t = ((300.0f - x) + (y - 190.0f)) / 220.0f;
    return std::clamp(t, 0.0f, 1.0f);
}

Canvas RisukoFrost() {
    Canvas frost(640, 480 - RISUKO_ROW);
    for (int y = 0; y < frost.h; ++y)
        for (int x = 0; x < frost.w; ++x) {
            float dx = (x - 320) / 330.0f, dy = (y - 226) / 236.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float n = Fbm(x / 30.0f, (y + RISUKO_ROW) / 30.0f, 107, 3);
            float a = std::clamp((d - 0.75f) * 3 + (n - 0.5f) * 0.8f, 0.0f, 0.85f);
            if (a > 0) frost.Blend(x, y, Mix(Rgb(230, 246, 255), Rgb(150, 200, 240), n), a);
        }
    FrostFrame(frost, 36);
    // The storm's shadow over the lower left, which page 8's zoom-out sweeps
    // under the prompt.
    for (int y = 0; y < frost.h; ++y)
        for (int x = 0; x < frost.w; ++x) {
            float k = StormShadow(x, y + RISUKO_ROW);
            if (k <= 0) continue;
            float* p = &frost.px[(static_cast<size_t>(y) * frost.w + x) * 4];
            for (int i = 0; i < 3; ++i) p[i] *= 1 - 0.8f * k;
        }
    return frost;
}

// The words of page 6 in the top band of frost, on a wooden strip that fits
// the 29 rows above Risuko's picture: the captions' wood, rim and nut studs,
// and letters of the captions' height.
void FrostTopWords(Canvas& c, const std::string& text) {
    FrostTop(c);
    View v;
    Rect(c, v, 26, 0.5f, c.w - 26.0f, 28.5f, 9, Solid(Rgb(250, 230, 180, 0.92f)));
    Rect(c, v, 28.5f, 2.5f, c.w - 28.5f, 26.5f, 7, Linear(0, 2, Rgb(66, 40, 22, 0.94f), 0, 27, Rgb(40, 22, 12, 0.96f)));
    for (float x : {44.0f, c.w - 44.0f}) Nut(c, View{x, 14.5f, 1}, 6);
    TextStyle st;
    st.font = Font::Serif;
    st.size = 20;
    st.top = Rgb(255, 248, 228);
    st.bottom = Rgb(250, 226, 180);
    st.shadow = 1.5f;
    st.shadowColor = Rgb(0, 0, 0, 0.6f);
    st.maxWidth = c.w - 130.0f;
    Text(c, c.w / 2.0f, 14.5f, text, st);
}

// The inside of the tree's hollow: warm wood walls, a lantern, shelves of nuts.
void Hollow(Canvas& c, bool full, bool night) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = Fbm(x * 0.01f, y * 0.06f, 61, 4);
            Color col = Mix(Rgb(150, 96, 54), Rgb(96, 58, 30), n);
            c.Blend(x, y, col, 1);
        }
    View v;
    // curved walls of the hollow
    Rect(c, v, 0, 380, 640, 480, 0, Linear(0, 380, Rgb(120, 76, 40), 0, 480, Rgb(80, 48, 24)));
    for (int i = 0; i < 14; ++i) Line(c, v, 0, 390.0f + i * 7, 640, 392.0f + i * 7, 0.6f, 0.6f, Solid(Rgb(60, 34, 16, 0.4f)));
    // a round window on the snowy night
    Ellipse(c, v, 520, 130, 72, 80, Solid(Rgb(60, 36, 18)));
    FillShape(c, v, 450, 50, 590, 210, Ellipse(520, 130, 64, 72), Linear(0, 60, night ? Rgb(20, 30, 70) : Rgb(120, 150, 200), 0, 200, night ? Rgb(60, 80, 130) : Rgb(220, 230, 245)));
    Rng rng(62);
    for (int i = 0; i < 40; ++i) {
        float a = rng.Range(0, 2 * PI), d = std::sqrt(rng.Unit()) * 60;
        Disc(c, v, 520 + std::cos(a) * d, 130 + std::sin(a) * d * 1.1f, rng.Range(1, 2.5f), Solid(Rgb(255, 255, 255, 0.9f)));
    }
    Line(c, v, 520, 58, 520, 202, 3, 3, Solid(Rgb(60, 36, 18)));
    Line(c, v, 456, 130, 584, 130, 3, 3, Solid(Rgb(60, 36, 18)));
    // shelves: a full store has three, nuts heaped two deep, and more in heaps on the floor
    const std::vector<float> shelves = full ? std::vector<float>{160, 236, 312} : std::vector<float>{150, 260};
    for (float y : shelves) {
        Rect(c, v, 30, y, 330, y + 12, 3, Solid(Rgb(70, 40, 18)));
        Rect(c, v, 32, y + 1, 328, y + 9, 2, Solid(Rgb(170, 112, 60)));
        if (full) {
            for (int i = 0; i < 11; ++i) Nut(c, View{52.0f + i * 26, y - 13, 1}, 12);
            for (int i = 0; i < 10; ++i) Nut(c, View{65.0f + i * 26, y - 32, 1}, 12);
        } else {
            Nut(c, View{60, y - 13, 1}, 12);
        }
    }
    if (full) {
        NutPile(c, 452, 452, 5, 12);
        NutPile(c, 576, 456, 6, 12);
    }
    // lantern
    Line(c, v, 380, 0, 380, 60, 2, 2, Solid(Rgb(50, 30, 14)));
    Glow(c, 380, 90, 200, Rgb(255, 200, 110, 0.55f), true);
    Rect(c, v, 364, 60, 396, 112, 6, Solid(Rgb(60, 36, 18)));
    Rect(c, v, 368, 66, 392, 106, 4, Radial(380, 86, 20, Rgb(255, 250, 200), Rgb(255, 170, 60)));
}

// The feast table in the hollow; guests are drawn behind the table.
void Feast(Canvas& c, const std::function<void()>& guests = {}) {
    Hollow(c, true, true);
    if (guests) guests();
    View v;
    // a long low table full of nuts and berries
    Rect(c, v, 40, 330, 600, 352, 6, Solid(Rgb(80, 46, 20)));
    Rect(c, v, 44, 332, 596, 346, 4, Solid(Rgb(176, 116, 62)));
    for (float x : {70.0f, 570.0f}) Rect(c, v, x - 6, 350, x + 6, 420, 2, Solid(Rgb(90, 54, 24)));
    NutPile(c, 200, 318, 4, 11);
    NutPile(c, 440, 318, 3, 11);
    for (int i = 0; i < 9; ++i)
        Disc(c, v, 300.0f + i * 9, 322 - (i % 2) * 6.0f, 5, Radial(298.0f + i * 9, 318, 8, Rgb(255, 140, 150), Rgb(190, 30, 50)));
}

struct Lines {
    const char* name;
    const char* text;
    float top = layout::FIRST_CAPTION;  // the second slot under a first caption still shown
};

// Text panels of the story, in page order. Pages 3 and 13 to 16 show two at
// once; the second stands under the first.
const Lines STORY_TEXT[] = {
    {"0102font", "Far in the north woods stands Hazelnook, the great hazel tree."},
    {"0104font", "Every autumn it gives its nuts to all the squirrels of the wood.", layout::SECOND_CAPTION},
    {"0202font", "One evening old Jiji, the eldest of the squirrels, gathered the young ones around him."},
    {"0204font", "\"Tell us about the long winter again!\" begged little Risuko."},
    {"0206font", "\"Listen well,\" said Jiji. \"Once in many years, a cold comes that is older than the wood...\""},
    {"0209font", "\"...the Deep Winter. Snow buries the wood, and the wind bites like ice.\""},
    {"0301font", "\"Only those who store enough nuts before it comes will live to see the spring.\""},
    {"0302font", "\"And the old signs say it is coming again, four winters from now.\"", layout::SECOND_CAPTION},
    {"0304font", "Four years remained, each with its spring, summer, autumn and winter.", layout::SECOND_CAPTION},
    {"0305font", "Nuts fall from the great tree, but ice falls with them, and it can crush a careless squirrel!",
     layout::SECOND_CAPTION},
    {"0402font", "Autumn after autumn the store at the roots had held less. Now it was nearly empty."},
    {"0403font", "Who would gather enough nuts for everyone before the Deep Winter came?"},
    {"0502font", "Guide the squirrels to the nuts. Line up six blocks of ice in a row to break them."},
    {"0504font", "\"Be careful,\" said Jiji. \"Squirrels who meet become friends, and friends gather more.\""},
    {"0503font", "\"Now go! Hazelnook is waiting for you.\""},
};

// Overlays of the true ending, f001..f020. The game shows f011 on page 8 (the
// feast) and again on page 12 (the tree at night), and no overlay on the
// sunrise and the icicles (pages 13 and 14), whose words are in the pictures.
const Lines TRUE_TEXT[21] = {
    {"", ""},
    {"f001", "At last the Deep Winter came to the north woods."},
    {"f002", "Snow buried the wood, and the wind howled for days and nights."},
    {"f003", "But deep inside the great hazel tree, the store was full."},
    {"f004", "Thanks to Risuko, there were nuts enough for everyone."},
    {"f005", "\"You did well, little one,\" said Jiji, and his eyes shone."},
    {"f006", "Risuko smiled. \"We all did it together.\""},
    {"f007", "So the squirrels of Hazelnook sat down to a great winter feast."},
    {"f008", "They sang and danced and ate until their cheeks were round."},
    {"f009", "Then, warm and full, they yawned and nodded by the lantern."},
    {"f010", "Days passed. Weeks passed. Little by little, the wind grew quiet."},
    {"f011", "Outside, the snow kept falling, but inside the great tree it was warm."},
    {"f012", "One morning, the first green shoot pushed up through the snow."},
    {"f013", "Risuko peeked out of the hollow. \"Look! The snow is melting!\""},
    {"f014", "One by one, the squirrels came out into the sun."},
    {"f015", "Green grass showed through the snow, and the air smelled of spring."},
    {"f016", "The Deep Winter was over."},
    {"f017", "And Hazelnook, the great hazel tree, burst into bloom again."},
    {"f018", "\"Next autumn,\" said Jiji, \"you can teach the little ones.\""},
    {"f019", "Risuko laughed, and her tail swished with joy."},
    {"f020", "And so spring came again to the north woods."},
};
}  // namespace

// ---------------------------------------------------------------- story

void DrawStory(Canvas& c, const std::string& name) {
    for (const Lines& l : STORY_TEXT)
        if (name == l.name) {
            Caption(c, l.text, l.top);
            // Pages 13 and 14 show the wood inverted under this caption, its
            // dark corner turned light: the corner is darkened here again.
            if (name == "0301font") ShadeCorner(c);
            return;
        }
    // The wood and its tree (0101bg, 0103tree) are also Jiji's vision of the
    // Deep Winter: the game shows them with their colours inverted while he
    // tells of it, a golden autumn evening turning to a deep night blue.
    using namespace layout::cast;
    if (name == "0101bg") {
        Landscape(c, Season::Autumn, 372, 11);
        Glow(c, 420, 300, 260, Rgb(255, 220, 150, 0.45f));
        DarkCorner(c);
    } else if (name == "0103tree") {
        HazelnookLook look;
        look.season = Season::Autumn;
        Hazelnook(c, 330, 402, 262, look);  // its crown under the captions' band
    } else if (name == "0201jijiris") {
        FigurePose j;
        j.who = Who::Jiji;
        j.face = Face::Smile;
        Figure(c, At(STORY_JIJI), j);
        Kid(c, STORY_KIDS_1[0], 0.1f);
        Kid(c, STORY_KIDS_1[1], -0.1f);
    } else if (name == "0203risuko") {
        FigurePose r;
        r.face = Face::Surprised;
        r.armsUp = true;
        Figure(c, At(STORY_RISUKO), r);
    } else if (name == "0205ris") {
        Kid(c, STORY_KIDS_2[0], 0.15f);
        Kid(c, STORY_KIDS_2[1], 0.1f);
        Kid(c, STORY_KIDS_2[2], -0.1f);
    } else if (name == "0207ris") {
        // Jiji's memory: a thought cloud of the frozen wood, under the
        // captions' band and over the listeners' heads.
        View v;
        Sdf cloud = Union(Union(Ellipse(360, 196, 138, 62), Circle(262, 180, 46)), Union(Circle(458, 180, 46), Circle(360, 150, 50)));
        Outlined(c, v, 200, 96, 520, 262, cloud, Solid(Rgb(236, 244, 255)), Rgb(90, 110, 150), 3);
        Outlined(c, v, 196, 246, 228, 278, Circle(212, 262, 12), Solid(Rgb(236, 244, 255)), Rgb(90, 110, 150), 2.5f);
        Outlined(c, v, 166, 276, 190, 300, Circle(178, 288, 8), Solid(Rgb(236, 244, 255)), Rgb(90, 110, 150), 2.5f);
        Canvas inner(640, 480);
        Sky(inner, Season::DeepWinter, 230);
        Hills(inner, Season::DeepWinter, 214, 13);
        HazelnookLook look;
        look.season = Season::DeepWinter;
        look.frozen = true;
        Hazelnook(inner, 360, 250, 150, look);
        Snowfall(inner, 160, 15, 1, 2.5f, 0.9f, 1.2f);
        FillShape(c, v, 210, 104, 510, 254, Grow(cloud, -12), [&inner](float x, float y) {
            return inner.Get(std::clamp(static_cast<int>(x), 0, 639), std::clamp(static_cast<int>(y), 0, 479));
        });
    } else if (name == "0208ris") {
        // A cold gust sweeps over the listeners: streaks of wind and snow (the game shakes this layer).
        Rng rng(16);
        for (int i = 0; i < 26; ++i) {
            float y = rng.Range(20, 330), x = rng.Range(-100, 600), len = rng.Range(120, 300);
            Stroke(c, View{}, Bezier({x, y}, {x + len * 0.3f, y - 14}, {x + len * 0.7f, y + 14}, {x + len, y}, 16),
                   rng.Range(2, 5), Solid(Rgb(230, 240, 255, rng.Range(0.35f, 0.7f))));
        }
        Snowfall(c, 220, 17, 1.5f, 4, 0.9f, 2.0f);
        ClearCorner(c);
    } else if (name == "0303ris") {
        FigurePose r;
        r.face = Face::Worried;
        r.holdNut = true;
        Figure(c, At(STORY_RISUKO_WORRIED), r);
    } else if (name == "0401ris") {
        // At the roots of the great tree, the nearly empty store.
        Landscape(c, Season::Autumn, 370, 18);
        HazelnookLook look;
        look.season = Season::Autumn;
        Hazelnook(c, 320, 400, 560, look);
        View v;
        for (float x : {236.0f, 404.0f}) {
            Rect(c, v, x - 34, 360, x + 34, 404, 10, Solid(Rgb(90, 56, 24)));
            Rect(c, v, x - 30, 362, x + 30, 400, 8, Linear(0, 360, Rgb(200, 150, 80), 0, 400, Rgb(150, 100, 50)));
            for (int i = 0; i < 5; ++i) Line(c, v, x - 30, 368.0f + i * 7, x + 30, 368.0f + i * 7, 0.8f, 0.8f, Solid(Rgb(110, 70, 30, 0.6f)));
        }
        Nut(c, View{226, 356, 1}, 10);
        DarkCorner(c);
    } else if (name == "0404ris") {
        FigurePose r;
        r.face = Face::Determined;
        r.holdNut = true;
        Figure(c, At(STORY_RISUKO_RESOLVED), r);
        SpeechBubble(c, layout::RISUKO_SAYS, STORY_RISUKO_RESOLVED.x - 20, FigureFace(STORY_RISUKO_RESOLVED).y0 - 4,
                     "\"Then I will gather the nuts for everyone!\"");
    } else if (name == "0501jiji") {
        FigurePose j;
        j.who = Who::Jiji;
        j.face = Face::Smile;
        Figure(c, At(STORY_JIJI_2), j);
        SpeechBubble(c, layout::JIJI_SAYS, STORY_JIJI_2.x + 20, FigureFace(STORY_JIJI_2).y0 - 4,
                     std::string("\"To see us all through, the store must be worth ") + GOAL_SCORE +
                         " by the end of the fourth winter.\"");
    }
}

// ---------------------------------------------------------------- true ending

// A shoot come up through the snow: a curved stem and two leaves, inked like
// the figures, in a ring of wet earth where the snow has melted.
void Shoot(Canvas& c, float x, float y, float s) {
    View v{x, y, s};
    Ellipse(c, v, 4, 6, 62, 14, Solid(Rgb(120, 140, 170, 0.35f)), 0, 6);
    Outlined(c, v, -66, -18, 66, 18, Ellipse(0, 0, 56, 13), Linear(0, -13, Rgb(70, 52, 38), 0, 13, Rgb(104, 80, 58)), pal::ink, 2.5f);
    Ellipse(c, v, 0, -5, 44, 5, Solid(Rgb(255, 255, 255, 0.45f)), 0, 3);
    std::vector<Pt> stem = Bezier({0, 2}, {-6, -26}, {10, -48}, {4, -74}, 20);
    Stroke(c, v, stem, 9, Solid(pal::ink));
    Stroke(c, v, stem, 5.5f, Linear(0, 0, Rgb(70, 130, 48), 0, -74, Rgb(130, 196, 84)));
    for (float side : {-1.0f, 1.0f}) {
        float lx = 4 + side * 22, ly = -74 - (side > 0 ? 10 : 0);
        float angle = side * 0.55f;
        Outlined(c, v, lx - 30, ly - 30, lx + 30, ly + 30, Ellipse(lx, ly, 24, 11, angle),
                 Linear(lx, ly - 10, Rgb(150, 210, 96), lx, ly + 10, Rgb(72, 140, 56)), pal::ink, 2.5f);
        Line(c, v, 4, -74, lx + side * 16 * std::cos(angle), ly + 16 * std::sin(angle) * side, 1.2f, 0.6f,
             Solid(Rgb(56, 110, 44, 0.8f)));
    }
}

// A patch of new grass where the snow has gone: wet earth, a tuft of blades.
void GrassPatch(Canvas& c, float x, float y, float w, int seed) {
    View v;
    Ellipse(c, v, x, y + 2, w * 0.55f, w * 0.12f, Solid(Rgb(86, 70, 52, 0.9f)), 0, 3);
    Rng rng(seed);
    int blades = static_cast<int>(w / 3);
    for (int i = 0; i < blades; ++i) {
        float bx = x + rng.Range(-w * 0.45f, w * 0.45f), len = rng.Range(8, 20) * (1 - std::fabs(bx - x) / w);
        float lean = rng.Range(-5, 5);
        Color green = Mix(Rgb(70, 140, 52), Rgb(150, 206, 92), rng.Unit());
        Line(c, v, bx, y + 3, bx + lean, y + 3 - len, 2.4f, 0.6f, Solid(Rgb(40, 70, 30)));
        Line(c, v, bx, y + 3, bx + lean, y + 3 - len, 1.6f, 0.3f, Solid(green));
    }
}

void DrawEnding(Canvas& c, int k) {
    using namespace layout::cast;
    auto risuko = [&](const Placed& at, Face f, bool arms = false, bool nut = false) {
        FigurePose p;
        p.face = f;
        p.armsUp = arms;
        p.holdNut = nut;
        Figure(c, At(at), p);
    };
    auto jiji = [&](const Placed& at, Face f) {
        FigurePose p;
        p.who = Who::Jiji;
        p.face = f;
        Figure(c, At(at), p);
    };
    HazelnookLook look;
    switch (k) {
        case 1:  // snow falls on the wood
            Landscape(c, Season::DeepWinter, 360, 71);
            look.season = Season::DeepWinter;
            Hazelnook(c, 320, 384, 420, look);
            Snowfall(c, 500, 72, 1.2f, 3.5f, 0.9f, 0.6f);
            break;
        case 2:  // blizzard night, the hollow glowing
            Landscape(c, Season::Night, 370, 73);
            look.season = Season::DeepWinter;
            look.lit = true;
            Hazelnook(c, 320, 394, 420, look);
            Snowfall(c, 700, 74, 1, 3, 0.85f, 3.0f);
            break;
        case 3: Hollow(c, true, true); break;
        case 4:
            Hollow(c, true, true);
            for (const Placed& kid : TRUE_KIDS_004) Kid(c, kid);
            risuko(TRUE_RISUKO_004, Face::Happy, false, true);
            break;
        case 5:
            Hollow(c, true, true);
            jiji(TRUE_JIJI_005, Face::Happy);
            break;
        case 6:
            Hollow(c, true, true);
            risuko(TRUE_RISUKO_006, Face::Happy);
            for (int i = 0; i < 5; ++i)  // round her head, below the words
                if (i != 2) Heart(c, View{180.0f + i * 75, 200.0f - (i % 2) * 30, 1}, 14, Rgb(236, 70, 96));
            break;
        case 7:  // the little ones sit down at the table
            Feast(c, [&] {
                for (const Placed& kid : TRUE_KIDS_007) Kid(c, kid, 0.1f);
            });
            break;
        case 8:  // singing behind the table, a little one dancing on it
            Feast(c, [&] {
                risuko(TRUE_RISUKO_008, Face::Happy, true);
                jiji(TRUE_JIJI_008, Face::Happy);
            });
            Kid(c, TRUE_KID_008, 0.2f);
            break;
        case 9:  // never shown: a sleepy squirrel by the lantern
        case 10:
            Hollow(c, true, true);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) c.Blend(x, y, Rgb(20, 20, 50), 0.35f);
            risuko(TRUE_RISUKO_010, Face::Sleepy);
            if (k == 10) {
                jiji(TRUE_JIJI_010, Face::Sleepy);
                Kid(c, TRUE_KID_010);
            }
            break;
        case 11:  // snow falling softly on the tree at night, its hollow warm and lit
            Landscape(c, Season::Night, 380, 75);
            look.season = Season::DeepWinter;
            look.lit = true;
            Hazelnook(c, 330, 404, 420, look);
            Snowfall(c, 260, 75, 1, 2.5f, 0.85f, 0.4f);
            break;
        case 12:  // dawn: the sun comes up behind the hills
            Sky(c, Season::Winter, 370);
            Glow(c, 420, 330, 420, Rgb(255, 180, 110, 0.65f));
            Disc(c, View{}, 420, 338, 44, Solid(Rgb(255, 226, 150)));
            Hills(c, Season::Winter, 340, 76);
            Ground(c, Season::Winter, 370, 77);
            Glow(c, 420, 372, 220, Rgb(255, 200, 140, 0.35f));
            look.season = Season::Winter;
            Hazelnook(c, 130, 404, 420, look);
            Caption(c, "At last, one dawn, the sun rose warm over the wood.");
            break;
        case 13: {  // icicles dripping
            Landscape(c, Season::Winter, 380, 77);
            Glow(c, 320, 120, 300, Rgb(255, 240, 200, 0.5f));
            Rect(c, View{}, 0, 0, 640, 60, 0, Linear(0, 0, Rgb(110, 74, 40), 0, 60, Rgb(80, 50, 24)));
            Rng rng(78);
            for (int i = 0; i < 22; ++i) {
                float x = 14 + i * 29.0f, len = rng.Range(80, 200);
                Poly(c, View{}, {{x - 9, 56}, {x + 9, 56}, {x, 56 + len}}, Linear(x - 9, 0, Rgb(240, 250, 255, 0.95f), x + 9, 0, Rgb(150, 200, 240, 0.9f)));
                Ellipse(c, View{}, x, 66 + len, 3, 5, Solid(Rgb(200, 230, 255, 0.9f)));
            }
            Caption(c, "Drip, drip... the icicles began to melt.");
            break;
        }
        case 14:  // the first shoot in the snow
            Landscape(c, Season::Winter, 330, 79);
            Glow(c, 320, 300, 260, Rgb(255, 240, 180, 0.5f));
            Shoot(c, 320, 392, 1.6f);
            break;
        case 15:
            Hollow(c, true, false);
            risuko(TRUE_RISUKO_015, Face::Surprised);
            break;
        case 16: {  // the thaw: the little ones come out of the hollow into the sun
            Sky(c, Season::Spring, 330);
            Hills(c, Season::Winter, 300, 80);
            Ground(c, Season::Winter, 330, 81);
            Glow(c, 120, 150, 220, Rgb(255, 244, 200, 0.55f));
            Rng rng(81);
            for (int i = 0; i < 16; ++i) GrassPatch(c, rng.Range(160, 640), rng.Range(344, 470), rng.Range(40, 90), 82 + i);
            look.season = Season::Winter;
            Hazelnook(c, 548, 398, 420, look);
            for (int i = 0; i < 6; ++i)  // each in its own step, tail and stride
                Kid(c, TRUE_KIDS_016[i], 0.3f * std::sin(i * 2.1f), false, i % 3 == 1 ? 0 : (i % 2 ? 0.8f : -0.8f));
            break;
        }
        case 17:
            Landscape(c, Season::Spring, 380, 82);
            look.season = Season::Spring;
            Hazelnook(c, 320, 410, 460, look);
            {
                Rng rng(83);
                for (int i = 0; i < 40; ++i) Petal(c, View{rng.Range(0, 640), rng.Range(100, 360), 1}, rng.Range(4, 8));
            }
            break;
        case 18:
            Landscape(c, Season::Spring, 380, 84);
            look.season = Season::Spring;
            Hazelnook(c, 320, 404, 460, look);
            jiji(TRUE_JIJI_018, Face::Happy);
            risuko(TRUE_RISUKO_018, Face::Smile);
            break;
        case 19: {
            Landscape(c, Season::Spring, 380, 85);
            look.season = Season::Spring;
            Hazelnook(c, 320, 404, 460, look);
            risuko(TRUE_RISUKO_019, Face::Happy, true);
            for (const Placed& kid : TRUE_KIDS_019) Kid(c, kid);
            jiji(TRUE_JIJI_019, Face::Happy);
            Rng rng(86);
            for (int i = 0; i < 30; ++i) Petal(c, View{rng.Range(0, 640), rng.Range(100, 420), 1}, rng.Range(4, 8));
            break;
        }
        default: {  // 20: the great tree in bloom at sunset
            Landscape(c, Season::Spring, 390, 87);
            Glow(c, 320, 300, 360, Rgb(255, 200, 150, 0.6f));
            look.season = Season::Spring;
            Hazelnook(c, 320, 414, 470, look);
            break;
        }
    }
    DarkCorner(c);
}

void DrawEndingText(Canvas& c, int k) { Caption(c, TRUE_TEXT[k].text, TRUE_TEXT[k].top); }

void DrawWebEnd(Canvas& c) {
    Landscape(c, Season::Spring, 360, 91);
    HazelnookLook look;
    look.season = Season::Spring;
    Hazelnook(c, 320, 372, 330, look);
    DarkCorner(c);  // under the lettering, which reaches into the corner's shade
    TextStyle st;
    st.font = Font::SerifBold;
    st.size = 44;
    st.top = Rgb(255, 250, 226);
    st.bottom = Rgb(250, 180, 70);
    st.outline = 3;
    st.outlineColor = Rgb(90, 44, 16);
    st.shadow = 3;
    Text(c, 320, 400, "Thank you for playing!", st);
    TextStyle sub = st;
    sub.size = 22;
    sub.outline = 2;
    sub.shadow = 2;
    Text(c, 320, 446, "Hazelnook  -  The Hazelnook team", sub);
    // two little ones on the grass beside the tree, well above the lettering
    Kid(c, 96, 362, 1.6f, true, false);
    Kid(c, 548, 362, 1.6f, false, true);
}

// ---------------------------------------------------------------- bad ending

void DrawBadEnding(Canvas& c, int n) {
    switch (n) {
        case 101:  // the blizzard, four frames side by side
            for (int f = 0; f < 4; ++f) {
                Canvas frame(640, 480);
                Landscape(frame, Season::DeepWinter, 350, 101);
                HazelnookLook look;
                look.season = Season::DeepWinter;
                look.frozen = true;
                Hazelnook(frame, 480, 380, 300, look);
                Rng rng(103);
                for (int i = 0; i < 420; ++i) {
                    float x = rng.Range(0, 800), y = rng.Range(-100, 480), r = rng.Range(1, 3.5f);
                    float fx = x - f * 28.0f * (r / 2), fy = y + f * 20.0f * (r / 2);
                    fx = std::fmod(fx + 800, 800.0f) - 80;
                    fy = std::fmod(fy + 100, 580.0f) - 100;
                    Line(frame, View{}, fx, fy, fx - 6 * r, fy + 3 * r, r * 0.6f, r * 0.5f, Solid(Rgb(255, 255, 255, 0.8f)), 1.5f);
                }
                // Page 6's words: under the frost band of pages 2 to 5, above
                // Risuko's picture on page 6, and gone with the blizzard when
                // page 8 zooms out of her picture and its frost frame. The
                // blizzard stands at (-1, -10).
                Canvas band(640, FROST_TOP_ROWS);
                FrostTopWords(band, "Risuko went out alone into the storm for one more nut...");
                frame.Draw(band, 1, 10);
                c.Draw(frame, f * 640, 0);
            }
            break;
        case 102: {  // a look inside the great tree of the blizzard: the store almost empty
            View v;
            Sdf window = Ellipse(226, 214, 160, 130);
            Canvas inner(640, 480);
            Hollow(inner, false, true);
            Nut(inner, View{190, 247, 1}, 12);  // the last nuts of the store
            for (int y = 0; y < inner.h; ++y)
                for (int x = 0; x < inner.w; ++x) inner.Blend(x, y, Rgb(20, 30, 60), 0.3f);
            Outlined(c, v, 30, 40, 442, 380, Grow(window, 10), Solid(Rgb(70, 44, 22)), Rgb(40, 24, 10), 3);
            FillShape(c, v, 40, 50, 432, 370, window, [&inner](float x, float y) {
                return inner.Get(std::clamp(static_cast<int>(x + 24), 0, 639), std::clamp(static_cast<int>(y - 4), 0, 479));
            });
            FrostFrame(c, 22);
            FrostTop(c);
            ShadeCorner(c);
            break;
        }
        case 103: {
            Landscape(c, Season::DeepWinter, 350, 105);
            Snowfall(c, 300, 106, 1, 3, 0.8f);
            DarkCorner(c);
            Caption(c, "The Deep Winter came to the north woods.");
            break;
        }
        case 104:
            FrostFrame(c, 16);
            FrostTop(c);
            ShadeCorner(c);
            Caption(c, "Snow fell and fell, and the wind did not stop.");
            break;
        case 105: Caption(c, "Inside the great tree, the store was almost empty."); break;
        case 106:
            for (int i = 0; i < 3; ++i) Kid(c, layout::cast::BAD_KIDS_106[i], i == 1 ? -0.2f : 0.15f, true);
            FrostFrame(c, 28);
            FrostTop(c);
            ShadeCorner(c);
            break;
        case 107: Caption(c, "There were not enough nuts for everyone."); break;
        case 108:  // frost creeping in round Risuko's picture, which stands 29 rows down
            // Nothing in the top rows: page 6's words show there from the
            // blizzard under this picture, and page 8 zooms out of this one.
            c.Draw(RisukoFrost(), 0, RISUKO_ROW);
            // The blizzard ends one column short of the screen's right edge;
            // that column leaves the screen in page 8's first frame.
            for (int y = 0; y < RISUKO_ROW; ++y)
                c.Blend(c.w - 1, y, Mix(Rgb(222, 234, 248), Rgb(120, 156, 200), Fbm(c.w / 7.0f, y / 7.0f, 132, 3)), 1);
            DarkCorner(c);
            break;
        case 109:  // over Risuko alone in the night snow: the frost of page 6 stays as it was
            c.Draw(RisukoFrost(), 0, RISUKO_ROW);
            FrostTop(c);
            DarkCorner(c);
            Caption(c, "But the cold was stronger than she was...");
            break;
        case 110:  // Risuko shivering in the snow, four frames (drawn at (3, 29))
            Frames(c, 4, 1, 640, 480, [](Canvas& cell, int f) {
                FigurePose p;
                p.face = Face::Sad;
                p.shiver = (f % 2) == 1;
                p.blush = false;
                p.tail = 0.08f * (f % 2 == 0 ? 1 : -1);
                const Placed& at = layout::cast::BAD_RISUKO_110;
                View v{at.x + ((f % 2) ? 2.0f : -2.0f), at.y, at.s};
                // the night wood in the snow around her
                Landscape(cell, Season::Night, 380, 111);
                Snowfall(cell, 220, 111, 1, 2.5f, 0.8f, 1.2f);
                for (int y = 0; y < cell.h; ++y)
                    for (int x = 0; x < cell.w; ++x)
                        cell.Blend(x, y, Rgb(8, 12, 32), 0.35f + 0.55f * StormShadow(x + 3, y + RISUKO_ROW));
                Ellipse(cell, View{}, at.x, at.y + 2, 90, 12, Solid(Rgb(20, 30, 60, 0.3f)), 0, 6);
                Figure(cell, v, p);
                Rng rng(110 + f);
                for (int i = 0; i < 18; ++i) {
                    float x = at.x + rng.Range(-90, 90), y = rng.Range(150, 400), r = rng.Range(1.5f, 3);
                    float shadow = StormShadow(static_cast<int>(x) + 3, static_cast<int>(y) + RISUKO_ROW);
                    Disc(cell, View{}, x, y, r, Solid(Rgb(255, 255, 255, 0.9f * (1 - shadow))));
                }
            });
            break;
        default: {  // 112: the frozen forest
            Landscape(c, Season::DeepWinter, 340, 112);
            HazelnookLook look;
            look.season = Season::DeepWinter;
            look.frozen = true;
            Hazelnook(c, 320, 384, 400, look);
            Snowfall(c, 300, 114, 1, 3, 0.7f);
            Vignette(c, Rgb(10, 14, 30), 1.2f);
            DarkCorner(c);
            Caption(c, std::string("And Hazelnook slept under the ice... Store nuts worth ") + GOAL_SCORE + ", and try again!");
            break;
        }
    }
}

// ---------------------------------------------------------------- staff roll

// The credits rise over the whole roll and the prompt stands at its left
// foot, so the roll is an evening: the tree in bloom under a dusky veil, and
// the dark trunk of a nearer tree down the left edge where the prompt passes.
// Risuko, Jiji and two little ones wait at the right of the roots, clear of
// the credits' column.
constexpr float CREDITS_WIDTH = 290;  // centred on the screen: x 175 to 465

void ForegroundTrunk(Canvas& c) {
    for (int y = 0; y < c.h; ++y) {
        float lean = 10 * std::sin(y / 260.0f);
        float edge = 166 + lean + 8 * Fbm(0.5f, y / 40.0f, 126, 2);
        for (int x = 0; x < static_cast<int>(edge) + 2 && x < c.w; ++x) {
            float n = Fbm(x / 6.0f, y / 60.0f, 127, 3);
            float streak = Fbm(x / 3.0f, y / 90.0f, 129, 2);
            Color bark = Mix(Mix(Rgb(24, 17, 22), Rgb(62, 46, 46), n), Rgb(14, 10, 14), std::clamp((streak - 0.5f) * 3, 0.0f, 1.0f));
            if (x > edge - 14) bark = Mix(bark, Rgb(92, 66, 74), (x - (edge - 14)) / 14.0f * 0.6f);
            c.Blend(x, y, bark, std::clamp(edge - x, 0.0f, 1.0f));
        }
    }
    // a low bough across the top, leaves dark against the sky
    Rng rng(128);
    for (int i = 0; i < 40; ++i) {
        float x = rng.Range(0, 240), y = rng.Range(0, 120 - x * 0.3f);
        Leaf(c, View{x, y, 1, i % 2 == 0}, rng.Range(10, 16), Rgb(30, 40, 36), Rgb(20, 26, 24));
    }
}

void DrawStaffTree(Canvas& c) {
    // Shown from the crown at the top down to the roots at the bottom.
    Sky(c, Season::Spring, static_cast<float>(c.h));
    float ground = c.h - 90.0f;
    Hills(c, Season::Spring, ground - 20, 121);
    Ground(c, Season::Spring, ground, 122);
    HazelnookLook look;
    look.season = Season::Spring;
    Hazelnook(c, 320, ground + 20, 980, look);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.Blend(x, y, Rgb(30, 18, 50), 0.42f);
    Glow(c, 320, ground - 20, 260, Rgb(255, 190, 110, 0.35f), true);
    ForegroundTrunk(c);
    FigurePose r;
    r.face = Face::Happy;
    r.armsUp = true;
    Figure(c, View{516, c.h - 22.0f, 0.46f}, r);
    FigurePose j;
    j.who = Who::Jiji;
    j.face = Face::Happy;
    Figure(c, View{598, c.h - 22.0f, 0.46f}, j);
    Kid(c, 488, c.h - 14.0f, 1.3f, true, false);
    Kid(c, 556, c.h - 10.0f, 1.3f, false, true);
}

namespace {
struct CreditLine {
    int kind;  // 0 title, 1 heading, 2 name, 3 gap
    const char* text;
};
const CreditLine CREDITS[] = {
    {0, "Hazelnook"},          {2, "a squirrel's tale"}, {2, "of four winters"}, {3, ""}, {3, ""},
    {1, "Game design"},        {2, "The Hazelnook team"},               {3, ""},
    {1, "Programming"},        {2, "The Hazelnook team"},               {3, ""},
    {1, "Pictures"},           {2, "The Hazelnook team"},               {2, "drawn line by line"}, {2, "by our own code"}, {3, ""},
    {1, "Music and sounds"},   {2, "The Hazelnook team"},               {3, ""},
    {1, "Story"},              {2, "The Hazelnook team"},               {3, ""},
    {1, "Squirrels"},          {2, "Risuko"},                          {2, "Jiji"},
    {2, "and all the little ones"}, {2, "of the north woods"},          {3, ""},
    {1, "Testing"},            {2, "The Hazelnook team"},               {3, ""},
    {1, "Special thanks"},     {2, "the great hazel tree"},             {2, "and you, for playing"}, {3, ""}, {3, ""},
    {0, "Thank you!"},
};
constexpr float CREDIT_STEP[4] = {90, 52, 40, 30};
}  // namespace

int StaffFontHeight() {
    float h = 60;
    for (const CreditLine& l : CREDITS) h += CREDIT_STEP[l.kind];
    return static_cast<int>(h) + 60;
}

void DrawStaffFont(Canvas& c) {
    float y = 60;
    for (const CreditLine& l : CREDITS) {
        float step = CREDIT_STEP[l.kind];
        TextStyle st;
        st.shadow = 2;
        st.shadowColor = Rgb(0, 0, 0, 0.6f);
        st.outline = 2;
        st.outlineColor = Rgb(60, 30, 12, 0.9f);
        if (l.kind == 0) {
            st.font = Font::SerifBold;
            st.size = 56;
            st.top = Rgb(255, 250, 226);
            st.bottom = Rgb(250, 180, 70);
            st.outline = 3.5f;
        } else if (l.kind == 1) {
            st.font = Font::SansBold;
            st.size = 22;
            st.top = st.bottom = Rgb(255, 214, 130);
        } else if (l.kind == 2) {
            st.font = Font::Serif;
            st.size = 26;
            st.top = st.bottom = Rgb(255, 252, 240);
        }
        st.maxWidth = CREDITS_WIDTH;
        if (l.kind != 3) {
            // a soft shade behind the letters, so they read over blossom and sky alike
            float w = std::min(TextWidth(st, l.text), CREDITS_WIDTH) / 2 + 16, hh = st.size * 0.62f;
            Ellipse(c, View{}, 320, y + step / 2, w, hh, Solid(Rgb(20, 10, 30, 0.42f)), 0, hh * 0.9f);
            Text(c, 320, y + step / 2, l.text, st);
        }
        y += step;
    }
}

}  // namespace gen
