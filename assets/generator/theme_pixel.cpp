// Pixel: an 8-bit game's cards. Everything sits on a grid of square cells with hard edges: blocky
// ranks, hand-set suits, court figures as sprites; a checkered back with a gem; a night of pixel stars
// over stepped mountains.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/pixel_art.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

constexpr int kCell = 4;
// Integer division counts whole cells only: a side that is not a multiple of kCell would leave a
// strip at the right or bottom that the grid does not cover.
constexpr int kColumns = CardSize::width / kCell;
constexpr int kRows = CardSize::height / kCell;
constexpr Rgba kInkDark = hex(0x1e1a3a);
constexpr Rgba kGold = hex(0xf5c542);

void back(cairo_t* cr, const ThemeStyle&) {
    // The grid collects the whole picture first. Nothing reaches the cairo context until show() at
    // the end, so the order of calls decides which cells end up on top.
    PixelGrid g(kColumns, kRows);
    // Three overlapping rectangles step the corners: row 0 starts at column 2, row 1 at column 1,
    // and row 2 at column 0, so each corner lacks three cells of paper.
    g.rect(1, 1, kColumns - 2, kRows - 2, hex(0xf7f1de));
    g.rect(2, 0, kColumns - 4, kRows, hex(0xf7f1de));
    g.rect(0, 2, kColumns, kRows - 4, hex(0xf7f1de));
    // Halving x and y as integers makes checks of 2 x 2 cells. Cell (3, 3) gives 1 + 1 = 2, even
    // and dark; cell (4, 3) gives 2 + 1 = 3, odd and light. Starting at 3 keeps the checks inside
    // the frame drawn at 2.
    for (int y = 3; y < kRows - 3; ++y)
        for (int x = 3; x < kColumns - 3; ++x) g.cell(x, y, ((x / 2 + y / 2) % 2) ? hex(0x5a3ad6) : hex(0x4a2ab8));
    g.frame(2, 2, kColumns - 4, kRows - 4, hex(0x9a8aff));
    g.frame(0, 0, kColumns, kRows, kInkDark);
    // The gem: a cut diamond with light and dark facets.
    static const std::vector<std::string_view> kGem = {
        "....#######....", "...#+++++++#...", "..#+++#+#+++#..", ".#+++#+++#+++#.", "###############",
        ".#++#+++++#++#.", "..#+#+++++#+#..", "...#+#+++#+#...", "....#+#+#+#....", ".....#+++#.....",
        "......#+#......", ".......#.......",
    };
    // The gem's ground is 16 x 15 cells, and its frame lies one cell outside it. The bitmap is 15
    // x 12 and starts at row 19, which leaves two free rows above it and one below.
    g.rect(10, 17, 16, 15, hex(0x2a1a7a));
    g.frame(9, 16, 18, 17, hex(0x9a8aff));
    g.bitmap(10, 19, kGem, hex(0xe8fcff), false, hex(0x3fd0f0));
    // A 5-cell suit at kColumns - 10 ends 5 cells from the right edge, matching the left one. The
    // remainder keeps the suit index within 0 to 3; the top left corner gets 10 % 4 = 2.
    for (int x : {5, kColumns - 10})
        for (int y : {5, kRows - 10}) g.suit(static_cast<Suit>((x + y) % 4), x, y, 5, hex(0xc0b4ff));
    g.show(cr, 0, 0, kCell);
}

// A night of stars over two ranges of stepped mountains, in cells of 8 px.
void background(cairo_surface_t* surface, const ThemeStyle&) {
    constexpr int kSide = 8;
    const int w = kBackgroundWidth / kSide, h = kBackgroundHeight / kSide;
    PixelGrid g(w, h);
    // Bands of night sky, lighter towards the horizon, with a dithered row between bands.
    const unsigned bands[] = {0x120c30, 0x181040, 0x1e1450, 0x261a62, 0x30207a, 0x3c2890};
    // Evaluated left to right in integers: with h = 100 this is 66, then 11 rows a band. The rows
    // lost to rounding are filled by the rectangle after the loop.
    const int band_h = h * 2 / 3 / 6;
    for (int b = 0; b < 6; ++b) {
        g.rect(0, b * band_h, w, band_h + 1, hex(bands[b]));
        // Every other cell of a band's top row takes the colour of the band above. The start
        // shifts by b % 2, so neighbouring seams are not aligned. Band 0 has no predecessor and is
        // skipped.
        if (b > 0)
            for (int x = 0; x < w; x += 2) g.cell(x + (b % 2), b * band_h, hex(bands[b - 1]));
    }
    g.rect(0, 6 * band_h, w, h, hex(bands[5]));
    Noise noise(113);
    // All stars draw from one noise sequence, in the order x, y, brightness. An extra call in this
    // loop would move every later star. The factor 0.62 keeps them in the upper sky.
    for (int i = 0; i < 260; ++i) {
        const int x = static_cast<int>(noise.unit() * w), y = static_cast<int>(noise.unit() * h * 0.62);
        const double bright = 0.35 + 0.65 * noise.unit();
        g.cell(x, y, hex(0xffffff, bright));
        // Every 17th star, 16 of the 260, gets four half-bright arms. A star in column 0 has an
        // arm at x = -1, so cell() has to cope with coordinates just outside the grid.
        if (i % 17 == 0) {
            for (int d : {-1, 1}) {
                g.cell(x + d, y, hex(0xffffff, bright * 0.5));
                g.cell(x, y + d, hex(0xffffff, bright * 0.5));
            }
        }
    }
    // The moon.
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            if (dx * dx + dy * dy <= 49 && (dx + 3) * (dx + 3) + (dy - 2) * (dy - 2) > 30) g.cell(w * 3 / 4 + dx, 22 + dy, hex(0xfff2b0));
    // Two ranges of mountains, the nearer darker.
    const struct {
        // Rows count downwards: base is the row of the valley floor, height the rise of a peak
        // above it, and period the number of columns from peak to peak.
        int base, height, period;
        // The nearer range uses its own colour for snow, so its caps do not show.
        unsigned colour, snow;
    } ranges[] = {{h * 2 / 3, 34, 37, 0x2a1e5a, 0x6a5ab0}, {h * 3 / 4, 40, 29, 0x160f36, 0x160f36}};
    for (const auto& r : ranges) {
        for (int x = 0; x < w; ++x) {
            // A triangle wave, 0 at a peak and 1 in a valley. For period 37 and x = 0 it is |13.69
            // - 18.5| / 18.5 = 0.26, so a height of 34 rises 25 rows. Each fifth column sits one
            // row lower to roughen the slope.
            const double wave = std::abs(std::fmod(x + r.period * 0.37, r.period) - r.period / 2.0) / (r.period / 2.0);
            const int top = r.base - static_cast<int>((1 - wave) * r.height) + (x % 5 == 0 ? 1 : 0);
            g.rect(x, top, 1, h - top, hex(r.colour));
            if (wave < 0.25) g.rect(x, top, 1, 2, hex(r.snow));
        }
    }
    g.rect(0, h * 5 / 6, w, h, hex(0x0e0a24));
    ContextPtr cr = make_context(surface);
    g.show(cr.get(), 0, 0, kSide);
}

void placeholder(cairo_t* cr, const ThemeStyle&) {
    PixelGrid g(kColumns, kRows);
    // Skipping each cell with x % 3 == 2 gives dashes of two cells and gaps of one. Starting at 2
    // leaves the corners open.
    for (int x = 2; x < kColumns - 2; ++x)
        if (x % 3 != 2) {
            g.cell(x, 0, hex(0xffffff, 0.55));
            g.cell(x, kRows - 1, hex(0xffffff, 0.55));
        }
    for (int y = 2; y < kRows - 2; ++y)
        if (y % 3 != 2) {
            g.cell(0, y, hex(0xffffff, 0.55));
            g.cell(kColumns - 1, y, hex(0xffffff, 0.55));
        }
    g.rect(1, 1, kColumns - 2, kRows - 2, hex(0xffffff, 0.06));
    g.rect(kColumns / 2 - 1, kRows / 2 - 5, 2, 10, hex(0xffffff, 0.2));
    g.rect(kColumns / 2 - 5, kRows / 2 - 1, 10, 2, hex(0xffffff, 0.2));
    g.show(cr, 0, 0, kCell);
}

// Ten cells across, each suit in a dark rim.
void symbol(cairo_t* cr, const ThemeStyle& s, int suit_index, double side) {
    const Suit suit = static_cast<Suit>(suit_index);
    constexpr int n = 10;
    // One spare cell on every side holds the rim.
    PixelGrid g(n + 2, n + 2);
    // Nine copies shifted by up to one cell spread the dark shape outwards. The coloured suit then
    // covers the middle, and what remains visible is the rim.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) g.suit(suit, 1 + dx, 1 + dy, n, kInkDark);
    g.suit(suit, 1, 1, n, suit_colour(s, suit));
    g.cell(3, 3, hex(0xffffff, 0.8));
    // The 12 cells fill the side exactly, but their size need not be whole: a side of 50 gives
    // about 4.17.
    g.show(cr, 0, 0, side / (n + 2));
}

// A strip of blocks along the bars' inner edge.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool top) {
    // In the top bar the 8 px blocks end 8 px above its lower edge; in the bottom bar they start 4
    // px below its upper edge.
    const double y = top ? height - 16 : 4;
    for (double x = 0; x < width; x += 16) cairo_rectangle(cr, x, y, 8, 8);
    set_colour(cr, hex(0x8ef0ff, 0.08));
    cairo_fill(cr);
}

// Fields not set here keep their defaults from the struct, so the decorate and ace hooks stay
// null.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "pixel";
    FaceStyle& f = s.face;
    f.ink = InkMode::pixel;
    f.paper_top = hex(0xf7f1de);
    f.paper_bottom = hex(0xd8cfb4);
    f.border = kInkDark;
    f.red = hex(0xe5322d);
    f.black = hex(0x23234a);
    CourtStyle& c = s.court;
    c.robe = {0xe5322d, 0x2a9d4a, 0xd6336c, 0x3a5adf};
    c.accent = {0xf5c542, 0xf5c542, 0x3a5adf, 0xe5322d};
    c.hair_red = {0xa0522d, 0xf08a24, 0xf4f4f4};
    c.hair_black = {0x3a2a1a, 0x5a2a8a, 0xf4f4f4};
    c.skin = 0xffcc99;
    c.gold_light = 0xffe066;
    c.gold_dark = 0xd49a00;
    c.panel_top = hex(0xaee4ff);
    c.panel_bottom = hex(0xaee4ff);
    // Alpha 0 hides the outer frame line, leaving just the inner gold one.
    c.frame = hex(0, 0);
    c.frame_inner = kGold;
    c.backdrop = hex(0xffffff, 0.001);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.shine = hex(0x9af0ff);
    t.bar_dark = 0x14082a;
    t.bar_accent = 0x8ef0ff;
    t.bar_texture = bar_texture;
    t.symbol = symbol;
    return s;
}

} // namespace

const ThemeStyle& pixel_theme() {
    // Built on the first call and kept until the program ends, so the address stored in
    // theme_styles() stays valid.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
