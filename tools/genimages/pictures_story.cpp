// The story pages, both endings and the staff roll.
//
// The story: old Jiji tells the young squirrels of Hazelnook, the great hazel
// tree, and of the Deep Winter that comes once in many years. Risuko decides
// to gather nuts for everyone through four years of seasons. The true ending
// is the winter feast in the full store and the spring that follows; the bad
// ending is the frozen forest.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art.h"
#include "drawings.h"

namespace gen {

namespace {
constexpr float PI = 3.14159265f;

void Landscape(Canvas& c, Season s, float groundY, int seed) {
    Sky(c, s, groundY);
    Hills(c, s, groundY - 30, seed);
    Ground(c, s, groundY, seed + 1);
}

void Kid(Canvas& c, float x, float y, float scale, bool front, bool left, float tail = 0, bool sad = false) {
    SquirrelPose p;
    p.tail = tail;
    p.sad = sad;
    View v{x, y, scale};
    v.flip = left;
    if (front)
        SquirrelFront(c, v, p);
    else
        SquirrelSide(c, v, p);
}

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

// The words of page 6 in the top band of frost, on a slim wooden strip that
// fits the 29 rows above Risuko's picture.
void FrostTopWords(Canvas& c, const std::string& text) {
    FrostTop(c);
    View v;
    Rect(c, v, 18, 2, c.w - 18.0f, 27, 8, Solid(Rgb(250, 230, 180, 0.9f)));
    Rect(c, v, 20, 4, c.w - 20.0f, 25, 6, Linear(0, 4, Rgb(66, 40, 22, 0.92f), 0, 25, Rgb(40, 22, 12, 0.94f)));
    TextStyle st;
    st.font = Font::Serif;
    st.size = 15;
    st.top = Rgb(255, 248, 228);
    st.bottom = Rgb(250, 226, 180);
    st.shadow = 1;
    st.shadowColor = Rgb(0, 0, 0, 0.6f);
    st.maxWidth = c.w - 60.0f;
    Text(c, c.w / 2.0f, 14.5f, text, st);
}

// The game letters "PRESS Z KEY" in light grey at the foot of the left edge
// (10, 460) over every story and ending page: a soft shadow there keeps it
// readable over snow and sky.
void PromptCorner(Canvas& c) {
    for (int y = 400; y < c.h; ++y)
        for (int x = 0; x < 200; ++x) {
            float dx = (x - 60) / 140.0f, dy = (y - 470) / 58.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1) c.Blend(x, y, Rgb(16, 12, 20), 0.5f * (1 - d * d));
        }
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
    // shelves
    for (float y : {150.0f, 260.0f}) {
        Rect(c, v, 30, y, 330, y + 12, 3, Solid(Rgb(70, 40, 18)));
        Rect(c, v, 32, y + 1, 328, y + 9, 2, Solid(Rgb(170, 112, 60)));
        if (full)
            for (int i = 0; i < 11; ++i) Nut(c, View{52.0f + i * 26, y - 13, 1}, 12);
        else
            Nut(c, View{60, y - 13, 1}, 12);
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
    bool top;
};

// Text panels of the story, in page order.
const Lines STORY_TEXT[] = {
    {"0102font", "Far in the north woods stands Hazelnook, the great hazel tree.", true},
    {"0104font", "Every autumn it gives its nuts to all the squirrels of the wood.", false},
    {"0202font", "One evening old Jiji, the eldest of the squirrels, gathered the young ones around him.", false},
    {"0204font", "\"Tell us about the long winter again!\" begged little Risuko.", false},
    {"0206font", "\"Listen well,\" said Jiji. \"Once in many years, a cold comes that is older than the wood...\"", false},
    {"0209font", "\"...the Deep Winter. Snow buries the wood, and the wind bites like ice.\"", false},
    {"0301font", "\"Only those who store enough nuts before it comes will live to see the spring.\"", true},
    {"0302font", "\"And the old signs say it is coming again, four winters from now.\"", false},
    {"0304font", "Four years remained, each with its spring, summer, autumn and winter.", false},
    {"0305font", "Nuts fall from the great tree, but ice falls with them, and it can crush a careless squirrel!", false},
    {"0402font", "Risuko made up her mind. \"I will gather the nuts for everyone!\"", false},
    {"0403font", "\"To see everyone through,\" said Jiji, \"the store must be worth 5,000,000 by the end of the fourth winter.\"", false},
    {"0502font", "Guide the squirrels to the nuts. Line up six blocks of ice in a row to break them.", false},
    {"0504font", "\"Be careful, little one,\" said Jiji. \"Squirrels who meet become friends, and friends gather more.\"", false},
    {"0503font", "\"Now go! Hazelnook is waiting for you.\"", false},
};

// Overlays of the true ending, f001..f020. The game shows f011 on page 8 (the
// feast) and again on page 12 (the tree at night), and no words on the
// sunrise and the icicles (pages 13 and 14); the words stand at the top of
// the page wherever the picture below has faces or the action at its foot.
const Lines TRUE_TEXT[21] = {
    {"", "", false},
    {"f001", "At last the Deep Winter came to the north woods.", false},
    {"f002", "Snow buried the wood, and the wind howled for days and nights.", false},
    {"f003", "But deep inside the great hazel tree, the store was full.", false},
    {"f004", "Thanks to Risuko, there were nuts enough for everyone.", true},
    {"f005", "\"You did well, little one,\" said Jiji, and his eyes shone.", true},
    {"f006", "Risuko smiled. \"We all did it together.\"", true},
    {"f007", "So the squirrels of Hazelnook held a great winter feast.", false},
    {"f008", "They sang and danced and ate until their cheeks were round.", true},
    {"f009", "Then, warm and happy, they curled up and slept the winter away.", true},
    {"f010", "Days passed. Weeks passed. Little by little, the wind grew quiet.", true},
    {"f011", "Outside, the snow kept falling, but inside the great tree it was warm.", true},
    {"f012", "One morning, the first green shoot pushed up through the snow.", true},
    {"f013", "Risuko peeked out of the hollow. \"Look! The snow is melting!\"", true},
    {"f014", "One by one, the squirrels came out into the sun.", false},
    {"f015", "Green grass showed through the snow, and the air smelled of spring.", false},
    {"f016", "The Deep Winter was over.", false},
    {"f017", "And Hazelnook, the great hazel tree, burst into bloom again.", false},
    {"f018", "\"Next autumn,\" said Jiji, \"you can teach the little ones.\"", true},
    {"f019", "Risuko laughed, and her tail swished with joy.", true},
    {"f020", "And so spring came again to the north woods.", true},
};
}  // namespace

// ---------------------------------------------------------------- story

void DrawStory(Canvas& c, const std::string& name) {
    for (const Lines& l : STORY_TEXT)
        if (name == l.name) {
            TextPanel(c, l.text, l.top);
            return;
        }
    // The wood and its tree (0101bg, 0103tree) are also Jiji's vision of the
    // Deep Winter: the game shows them with their colours inverted while he
    // tells of it. So they are an autumn evening painted for its negative: a
    // pale golden sky turns to a deep night blue, rust leaves to frost.
    if (name == "0101bg") {
        Landscape(c, Season::Autumn, 360, 11);
        Glow(c, 420, 300, 260, Rgb(255, 220, 150, 0.5f));
        for (int y = 0; y < 372; ++y)
            for (int x = 0; x < c.w; ++x)
                c.Blend(x, y, Mix(Rgb(255, 228, 176), Rgb(255, 196, 132), y / 372.0f), 0.62f * std::min(1.0f, (372 - y) / 30.0f));
        PromptCorner(c);
    } else if (name == "0103tree") {
        TreeStyle t;
        t.season = Season::Autumn;
        t.height = 330;
        t.trunk = 30;
        t.seed = 12;
        t.hollow = true;
        GreatTree(c, View{330, 372, 1}, t);
        const Color rust = Rgb(96, 40, 30);
        for (size_t i = 0; i < c.px.size(); i += 4) {  // premultiplied: the tint keeps each pixel's cover
            float a = c.px[i + 3];
            c.px[i] = c.px[i] * 0.5f + rust.r * a * 0.5f;
            c.px[i + 1] = c.px[i + 1] * 0.5f + rust.g * a * 0.5f;
            c.px[i + 2] = c.px[i + 2] * 0.5f + rust.b * a * 0.5f;
        }
    } else if (name == "0201jijiris") {
        FigurePose j;
        j.who = Who::Jiji;
        j.face = Face::Smile;
        Figure(c, View{120, 366, 0.78f}, j);
        Kid(c, 222, 330, 1.7f, false, true, 0.1f);
        Kid(c, 262, 318, 1.4f, true, false, -0.1f);
    } else if (name == "0203risuko") {
        FigurePose r;
        r.face = Face::Surprised;
        r.armsUp = true;
        Figure(c, View{500, 366, 0.8f}, r);
    } else if (name == "0205ris") {
        Kid(c, 386, 322, 1.6f, true, false, 0.15f);
        Kid(c, 176, 330, 1.5f, false, false, -0.1f);
        Kid(c, 300, 334, 1.4f, false, true, 0.1f);
    } else if (name == "0207ris") {
        // Jiji's memory: a thought cloud of the frozen wood.
        View v;
        Sdf cloud = Union(Union(Ellipse(330, 120, 150, 78), Circle(220, 96, 56)), Union(Circle(440, 96, 56), Circle(330, 60, 60)));
        Outlined(c, v, 150, 0, 510, 200, cloud, Solid(Rgb(236, 244, 255)), Rgb(90, 110, 150), 3);
        Disc(c, v, 190, 228, 14, Solid(Rgb(236, 244, 255)));
        Disc(c, v, 160, 262, 9, Solid(Rgb(236, 244, 255)));
        Canvas inner(640, 480);
        Sky(inner, Season::DeepWinter, 170);
        Hills(inner, Season::DeepWinter, 150, 13);
        TreeStyle t;
        t.season = Season::DeepWinter;
        t.frozen = true;
        t.height = 150;
        t.trunk = 14;
        t.seed = 14;
        GreatTree(inner, View{330, 190, 1}, t);
        Snowfall(inner, 160, 15, 1, 2.5f, 0.9f, 1.2f);
        FillShape(c, v, 180, 40, 480, 200, Grow(cloud, -14), [&inner](float x, float y) {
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
    } else if (name == "0303ris") {
        FigurePose r;
        r.face = Face::Worried;
        r.holdNut = true;
        Figure(c, View{500, 345, 0.86f}, r);
        PromptCorner(c);  // over the inverted wood of pages 13 and 14, whose own shadow there turns light
    } else if (name == "0401ris") {
        // At the roots of the great tree, the nearly empty store.
        Landscape(c, Season::Autumn, 370, 18);
        TreeStyle t;
        t.season = Season::Autumn;
        t.height = 520;
        t.trunk = 70;
        t.seed = 19;
        t.hollow = true;
        GreatTree(c, View{320, 400, 1}, t);
        View v;
        for (float x : {160.0f, 480.0f}) {
            Rect(c, v, x - 34, 360, x + 34, 404, 10, Solid(Rgb(90, 56, 24)));
            Rect(c, v, x - 30, 362, x + 30, 400, 8, Linear(0, 360, Rgb(200, 150, 80), 0, 400, Rgb(150, 100, 50)));
            for (int i = 0; i < 5; ++i) Line(c, v, x - 30, 368.0f + i * 7, x + 30, 368.0f + i * 7, 0.8f, 0.8f, Solid(Rgb(110, 70, 30, 0.6f)));
        }
        Nut(c, View{150, 356, 1}, 10);
        PromptCorner(c);
    } else if (name == "0404ris") {
        FigurePose r;
        r.face = Face::Determined;
        r.holdNut = true;
        Figure(c, View{470, 350, 0.9f}, r);
    } else if (name == "0501jiji") {
        FigurePose j;
        j.who = Who::Jiji;
        j.face = Face::Smile;
        Figure(c, View{150, 350, 0.82f}, j);
    }
}

// ---------------------------------------------------------------- true ending

void DrawEnding(Canvas& c, int k) {
    auto risuko = [&](float x, float y, float s, Face f, bool arms = false, bool nut = false) {
        FigurePose p;
        p.face = f;
        p.armsUp = arms;
        p.holdNut = nut;
        Figure(c, View{x, y, s}, p);
    };
    auto jiji = [&](float x, float y, float s, Face f) {
        FigurePose p;
        p.who = Who::Jiji;
        p.face = f;
        Figure(c, View{x, y, s}, p);
    };
    TreeStyle t;
    t.height = 400;
    t.trunk = 40;
    t.seed = 70 + k;
    switch (k) {
        case 1:  // snow falls on the wood
            Landscape(c, Season::DeepWinter, 360, 71);
            t.season = Season::DeepWinter;
            GreatTree(c, View{320, 380, 1}, t);
            Snowfall(c, 500, 72, 1.2f, 3.5f, 0.9f, 0.6f);
            break;
        case 2:  // blizzard night, the hollow glowing
            Landscape(c, Season::Night, 370, 73);
            t.season = Season::DeepWinter;
            t.hollow = true;
            GreatTree(c, View{320, 390, 1}, t);
            Glow(c, 320, 346, 90, Rgb(255, 200, 100, 0.6f), true);
            Snowfall(c, 700, 74, 1, 3, 0.85f, 3.0f);
            break;
        case 3: Hollow(c, true, true); break;
        case 4:
            Hollow(c, true, true);
            Kid(c, 120, 420, 2.2f, true, false);
            Kid(c, 200, 430, 2.0f, false, false);
            Kid(c, 460, 430, 2.0f, false, true);
            risuko(330, 470, 0.8f, Face::Happy, false, true);
            break;
        case 5:
            Hollow(c, true, true);
            jiji(320, 480, 1.05f, Face::Happy);
            break;
        case 6:
            Hollow(c, true, true);
            risuko(320, 480, 1.1f, Face::Happy);
            for (int i = 0; i < 5; ++i)  // round her head, below the words
                if (i != 2) Heart(c, View{170.0f + i * 75, 170.0f - (i % 2) * 30, 1}, 14, Rgb(236, 70, 96));
            break;
        case 7: Feast(c); break;
        case 8:  // singing behind the table, a little one dancing on it (the words cover the foot of the page)
            Feast(c, [&] {
                risuko(105, 372, 0.6f, Face::Happy, true);
                jiji(540, 372, 0.6f, Face::Happy);
            });
            Kid(c, 320, 300, 1.5f, true, false, 0.2f);
            break;
        case 9:  // never shown: a sleepy squirrel by the lantern
        case 10:
            Hollow(c, true, true);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) c.Blend(x, y, Rgb(20, 20, 50), 0.35f);
            risuko(260, 470, 0.7f, Face::Sleepy);
            if (k == 10) {
                jiji(430, 470, 0.62f, Face::Sleepy);
                Kid(c, 140, 446, 1.6f, true, false);
            }
            break;
        case 11:  // snow falling softly on the tree at night, its hollow warm and lit
            Landscape(c, Season::Night, 380, 75);
            t.season = Season::DeepWinter;
            t.hollow = true;
            GreatTree(c, View{330, 400, 1}, t);
            Glow(c, 330, 356, 80, Rgb(255, 200, 100, 0.65f), true);
            Snowfall(c, 260, 75, 1, 2.5f, 0.85f, 0.4f);
            break;
        case 12:  // dawn
            Landscape(c, Season::Winter, 370, 76);
            Glow(c, 320, 360, 420, Rgb(255, 180, 110, 0.65f));
            Disc(c, View{}, 320, 362, 44, Solid(Rgb(255, 226, 150)));
            t.season = Season::Winter;
            GreatTree(c, View{130, 400, 1}, t);
            break;
        case 13: {  // icicles dripping
            Landscape(c, Season::Winter, 380, 77);
            Glow(c, 320, 120, 300, Rgb(255, 240, 200, 0.5f));
            Rect(c, View{}, 0, 0, 640, 60, 0, Linear(0, 0, Rgb(110, 74, 40), 0, 60, Rgb(80, 50, 24)));
            Rng rng(78);
            for (int i = 0; i < 22; ++i) {
                float x = 14 + i * 29.0f, len = rng.Range(60, 180);
                Poly(c, View{}, {{x - 9, 56}, {x + 9, 56}, {x, 56 + len}}, Linear(x - 9, 0, Rgb(240, 250, 255, 0.95f), x + 9, 0, Rgb(150, 200, 240, 0.9f)));
                Ellipse(c, View{}, x, 66 + len, 3, 5, Solid(Rgb(200, 230, 255, 0.9f)));
            }
            break;
        }
        case 14: {  // the first sprout in the snow
            Landscape(c, Season::Winter, 330, 79);
            Glow(c, 320, 300, 260, Rgb(255, 240, 180, 0.5f));
            View v{320, 380, 3};
            Line(c, v, 0, 0, 0, -30, 1.5f, 1.2f, Solid(Rgb(70, 140, 50)));
            Leaf(c, v.Sub(-9, -30, 1), 10, pal::leaf, pal::leafDark);
            Leaf(c, v.Sub(9, -34, 1), 10, pal::leaf, pal::leafDark);
            break;
        }
        case 15:
            Hollow(c, true, false);
            risuko(330, 480, 1.05f, Face::Surprised);
            break;
        case 16: {  // the thaw: green patches in the melting snow, the tree still bare (it blooms on 017)
            Sky(c, Season::Spring, 300);
            Hills(c, Season::Winter, 270, 80);
            Ground(c, Season::Winter, 300, 81);
            Glow(c, 120, 60, 220, Rgb(255, 244, 200, 0.55f));
            Rng rng(81);
            for (int i = 0; i < 14; ++i) {
                float x = rng.Range(0, 640), y = rng.Range(312, 470), rx = rng.Range(30, 70);
                Ellipse(c, View{}, x, y, rx, rx * 0.28f, Solid(Rgb(104, 166, 76)), 0, 4);
                for (int k = 0; k < 3; ++k) {
                    View sprout{x + rng.Range(-rx * 0.6f, rx * 0.6f), y + rng.Range(-3, 3), rng.Range(1.6f, 2.4f)};
                    Line(c, sprout, 0, 0, 0, -10, 1.2f, 0.9f, Solid(Rgb(70, 140, 50)));
                    Leaf(c, sprout.Sub(-4, -10, 0.5f), 10, pal::leaf, pal::leafDark);
                    Leaf(c, sprout.Sub(4, -12, 0.5f), 10, pal::leaf, pal::leafDark);
                }
            }
            t.season = Season::Winter;
            GreatTree(c, View{530, 330, 1}, t);
            // the squirrels out in the sun, above where the words go
            for (int i = 0; i < 6; ++i)
                Kid(c, 60 + i * 66.0f + rng.Range(-10, 10), 300 + rng.Range(0, 18), rng.Range(1.3f, 1.6f), i % 3 == 1,
                    i % 2 == 0, 0.15f);
            break;
        }
        case 17:
            Landscape(c, Season::Spring, 380, 82);
            t.season = Season::Spring;
            t.height = 440;
            t.trunk = 44;
            GreatTree(c, View{320, 410, 1}, t);
            Snowfall(c, 0, 1, 1, 1, 0);
            {
                Rng rng(83);
                for (int i = 0; i < 40; ++i) Petal(c, View{rng.Range(0, 640), rng.Range(0, 360), 1}, rng.Range(4, 8));
            }
            break;
        case 18:
            Landscape(c, Season::Spring, 380, 84);
            t.season = Season::Spring;
            t.height = 460;
            GreatTree(c, View{320, 400, 1}, t);
            jiji(200, 470, 0.7f, Face::Happy);
            risuko(440, 470, 0.7f, Face::Smile);
            break;
        case 19: {
            Landscape(c, Season::Spring, 380, 85);
            t.season = Season::Spring;
            GreatTree(c, View{320, 400, 1}, t);
            risuko(320, 476, 0.75f, Face::Happy, true);
            Kid(c, 150, 440, 1.8f, true, false);
            Kid(c, 500, 446, 1.8f, false, true);
            jiji(80, 470, 0.5f, Face::Happy);
            Rng rng(86);
            for (int i = 0; i < 30; ++i) Petal(c, View{rng.Range(0, 640), rng.Range(0, 420), 1}, rng.Range(4, 8));
            break;
        }
        default: {  // 20: the great tree in bloom at sunset
            Landscape(c, Season::Spring, 390, 87);
            Glow(c, 320, 300, 360, Rgb(255, 200, 150, 0.6f));
            t.season = Season::Spring;
            t.height = 470;
            t.trunk = 48;
            GreatTree(c, View{320, 410, 1}, t);
            break;
        }
    }
    PromptCorner(c);
}

void DrawEndingText(Canvas& c, int k) { TextPanel(c, TRUE_TEXT[k].text, TRUE_TEXT[k].top); }

void DrawWebEnd(Canvas& c) {
    Landscape(c, Season::Spring, 360, 91);
    TreeStyle t;
    t.season = Season::Spring;
    t.height = 330;
    t.trunk = 30;
    t.seed = 92;
    GreatTree(c, View{320, 372, 1}, t);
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
                TreeStyle t;
                t.season = Season::DeepWinter;
                t.frozen = true;
                t.height = 300;
                t.trunk = 26;
                t.seed = 102;
                GreatTree(frame, View{480, 370, 1}, t);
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
                FrostTopWords(band, "Risuko went out alone into the storm to look for one more nut...");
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
            PromptCorner(c);
            break;
        }
        case 103: {
            Landscape(c, Season::DeepWinter, 350, 105);
            Snowfall(c, 300, 106, 1, 3, 0.8f);
            PromptCorner(c);
            TextPanel(c, "The Deep Winter came to the north woods.", true, 26);
            break;
        }
        case 104:
            FrostFrame(c, 16);
            FrostTop(c);
            PromptCorner(c);
            TextPanel(c, "Snow fell and fell, and the wind did not stop.", false);
            break;
        case 105: TextPanel(c, "Inside the great tree, the store was almost empty.", false); break;
        case 106:
            Kid(c, 360, 420, 2.0f, true, false, 0.2f, true);
            Kid(c, 420, 426, 1.8f, true, false, -0.2f, true);
            Kid(c, 300, 428, 1.7f, false, false, 0.1f, true);
            FrostFrame(c, 28);
            FrostTop(c);
            PromptCorner(c);
            break;
        case 107: TextPanel(c, "There were not enough nuts for everyone.", true); break;
        case 108: {  // frost creeping in round Risuko's picture, which stands 29 rows down
            // Nothing in the top rows: page 6's words show there from the
            // blizzard under this picture, and page 8 zooms out of this one.
            Canvas frost(640, 480 - 29);
            for (int y = 0; y < frost.h; ++y)
                for (int x = 0; x < frost.w; ++x) {
                    float dx = (x - 320) / 330.0f, dy = (y - 226) / 236.0f;
                    float d = std::sqrt(dx * dx + dy * dy);
                    float n = Fbm(x / 30.0f, (y + 29) / 30.0f, 107, 3);
                    float a = std::clamp((d - 0.75f) * 3 + (n - 0.5f) * 0.8f, 0.0f, 0.85f);
                    if (a > 0) frost.Blend(x, y, Mix(Rgb(230, 246, 255), Rgb(150, 200, 240), n), a);
                }
            FrostFrame(frost, 36);
            c.Draw(frost, 0, 29);
            // The blizzard ends one column short of the screen's right edge;
            // that column leaves the screen in page 8's first frame.
            for (int y = 0; y < 29; ++y)
                c.Blend(c.w - 1, y, Mix(Rgb(222, 234, 248), Rgb(120, 156, 200), Fbm(c.w / 7.0f, y / 7.0f, 132, 3)), 1);
            PromptCorner(c);
            break;
        }
        case 109:  // over Risuko alone in the night snow: the frost of page 6 stays
            FrostFrame(c, 36);
            FrostTop(c);
            PromptCorner(c);
            TextPanel(c, "But the cold was stronger than she was...", false);
            break;
        case 110:  // Risuko shivering in the snow, four frames (drawn at (3, 29))
            Frames(c, 4, 1, 640, 480, [](Canvas& cell, int f) {
                FigurePose p;
                p.face = Face::Sad;
                p.shiver = (f % 2) == 1;
                p.blush = false;
                p.tail = 0.08f * (f % 2 == 0 ? 1 : -1);
                View v{320.0f + ((f % 2) ? 2.0f : -2.0f), 400, 0.9f};
                // the night wood in the snow around her
                Landscape(cell, Season::Night, 380, 111);
                Snowfall(cell, 220, 111, 1, 2.5f, 0.8f, 1.2f);
                for (int y = 0; y < cell.h; ++y)
                    for (int x = 0; x < cell.w; ++x) cell.Blend(x, y, Rgb(10, 16, 40), 0.35f);
                Ellipse(cell, View{}, 320, 402, 90, 12, Solid(Rgb(20, 30, 60, 0.3f)), 0, 6);
                Figure(cell, v, p);
                Rng rng(110 + f);
                for (int i = 0; i < 18; ++i)
                    Disc(cell, View{}, 320 + rng.Range(-90, 90), rng.Range(150, 400), rng.Range(1.5f, 3), Solid(Rgb(255, 255, 255, 0.9f)));
            });
            break;
        default: {  // 112: the frozen forest
            Landscape(c, Season::DeepWinter, 340, 112);
            TreeStyle t;
            t.season = Season::DeepWinter;
            t.frozen = true;
            t.height = 380;
            t.trunk = 36;
            t.seed = 113;
            GreatTree(c, View{320, 370, 1}, t);
            Snowfall(c, 300, 114, 1, 3, 0.7f);
            Vignette(c, Rgb(10, 14, 30), 1.2f);
            PromptCorner(c);
            TextPanel(c, "And Hazelnook slept under the ice... Gather more nuts, and try again!", false);
            break;
        }
    }
}

// ---------------------------------------------------------------- staff roll

void DrawStaffTree(Canvas& c) {
    // Shown from the crown at the top down to the roots at the bottom.
    Sky(c, Season::Spring, static_cast<float>(c.h));
    float ground = c.h - 90.0f;
    Hills(c, Season::Spring, ground - 20, 121);
    Ground(c, Season::Spring, ground, 122);
    TreeStyle t;
    t.season = Season::Spring;
    t.height = 1150;
    t.trunk = 70;
    t.crown = 0.85f;
    t.seed = 123;
    t.hollow = true;
    GreatTree(c, View{320, ground + 20, 1}, t);
    FigurePose r;
    r.face = Face::Happy;
    r.armsUp = true;
    Figure(c, View{150, c.h - 20.0f, 0.5f}, r);
    FigurePose j;
    j.who = Who::Jiji;
    j.face = Face::Happy;
    Figure(c, View{500, c.h - 20.0f, 0.5f}, j);
    Kid(c, 240, c.h - 34.0f, 1.4f, true, false);
    Kid(c, 420, c.h - 34.0f, 1.4f, false, true);
}

namespace {
struct CreditLine {
    int kind;  // 0 title, 1 heading, 2 name, 3 gap
    const char* text;
};
const CreditLine CREDITS[] = {
    {0, "Hazelnook"},          {2, "a squirrel's tale of four winters"}, {3, ""}, {3, ""},
    {1, "Game design"},        {2, "The Hazelnook team"},               {3, ""},
    {1, "Programming"},        {2, "The Hazelnook team"},               {3, ""},
    {1, "Pictures"},           {2, "The Hazelnook team"},               {2, "drawn line by line by our own code"}, {3, ""},
    {1, "Music and sounds"},   {2, "The Hazelnook team"},               {3, ""},
    {1, "Story"},              {2, "The Hazelnook team"},               {3, ""},
    {1, "Squirrels"},          {2, "Risuko"},                          {2, "Jiji"},
    {2, "and all the little ones of the north woods"},                   {3, ""},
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
        if (l.kind != 3) Text(c, 320, y + step / 2, l.text, st);
        y += step;
    }
}

}  // namespace gen
