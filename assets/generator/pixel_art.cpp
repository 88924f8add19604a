/*
 * Draws playing-card faces as pixel art: shapes are set on a low-resolution cairo surface, one
 * pixel a cell, then enlarged with nearest-neighbour sampling. A card id yields the suit, number
 * and ink colour; the paper, rank, corner suits and the ace or pips share one 36 x 50 grid, shown
 * at 4 px a cell. Courts use two grids of their own, laid over the finished face, so they must
 * come after it. Rank glyphs and the smallest suits come from static tables of text rows, while
 * larger suits are sampled from the vector shape.
 */
#include "assets/generator/pixel_art.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

using Rows = std::vector<std::string_view>;

// Glyph rows must be equally long within a character, because the text methods take its advance
// from the first row alone. The views point at string literals, so they stay valid for the whole
// run.
const std::map<char, Rows>& glyphs() {
    static const std::map<char, Rows> kGlyphs = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
        {'0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    };
    return kGlyphs;
}

// Hand-drawn suits where a traced shape would lose them: 5 and 7 cells.
const Rows& small_suit(Suit suit, int n) {
    // The four entries stand in the numeric order of Suit, which indexes them directly; reordering
    // the enum would swap the symbols.
    static const Rows kFive[4] = {
        {"..#..", ".###.", "#####", ".###.", "..#.."},
        {".###.", ".###.", "#####", "#.#.#", "..#.."},
        {"##.##", "#####", "#####", ".###.", "..#.."},
        {"..#..", ".###.", "#####", "#####", "..#.."},
    };
    static const Rows kSeven[4] = {
        {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
        {"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."},
        {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."},
        {"...#...", "..###..", ".#####.", "#######", "##.#.##", "...#...", "..###.."},
    };
    // Any size other than 5 gets the 7-cell drawing, so the caller has to check n first.
    return (n == 5 ? kFive : kSeven)[static_cast<int>(suit)];
}

} // namespace

PixelGrid::PixelGrid(int columns, int rows)
    : m_columns(columns), m_rows(rows), m_surface(make_surface(columns, rows)), m_cr(make_context(m_surface.get())) {
    // Without this, curves and slanted edges would leave half-covered pixels, which the
    // enlargement would turn into blurry squares.
    cairo_set_antialias(m_cr.get(), CAIRO_ANTIALIAS_NONE);
}

void PixelGrid::cell(int x, int y, const Rgba& colour) { rect(x, y, 1, 1, colour); }

void PixelGrid::rect(int x, int y, int w, int h, const Rgba& colour) {
    cairo_rectangle(cr(), x, y, w, h);
    set_colour(cr(), colour);
    cairo_fill(cr());
}

// Flipping reverses the order of the rows but not the columns, which is enough for suits because
// they are symmetrical from left to right. Characters other than '#' and '+' leave the cell as it
// was, so a bitmap can lie over earlier drawing.
void PixelGrid::bitmap(int x, int y, const Rows& rows, const Rgba& colour, bool flipped, const Rgba& second) {
    const int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r) {
        const std::string_view row = rows[static_cast<size_t>(flipped ? n - 1 - r : r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[c] == '#') cell(x + c, y + r, colour);
            else if (row[c] == '+') cell(x + c, y + r, second);
        }
    }
}

void PixelGrid::suit(Suit s, int x, int y, int n, const Rgba& colour, bool flipped) {
    if (n == 5 || n == 7) {
        bitmap(x, y, small_suit(s, n), colour, flipped);
        return;
    }
    // Traced: a cell is inked when its centre lies inside the suit's shape.
    ContextPtr probe = make_context(m_surface.get());
    // The probe is a second context on the same surface, used for hit tests alone: its path stays
    // out of the drawing context, where each cell() call builds and fills a path of its own.
    cairo_new_path(probe.get());
    suit_path(probe.get(), s, n / 2.0, n / 2.0, n * 1.04);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Flipping mirrors the sampling row instead of the shape: with n = 9, row 0 samples y
            // = 8.5, the bottom row of the upright suit.
            const double py = flipped ? n - 0.5 - r : r + 0.5;
            if (cairo_in_fill(probe.get(), c + 0.5, py)) cell(x + c, y + r, colour);
        }
    }
}

// Each character advances by its width, one more cell when bold, and one cell of spacing; the last
// spacing is taken off. Bold "10" gives (3 + 1 + 1) + (5 + 1 + 1) - 1 = 11. Characters without a
// glyph are skipped, and an empty text gives 0.
int PixelGrid::text_width(std::string_view text, bool bold) {
    int width = 0;
    for (char ch : text) {
        auto it = glyphs().find(ch);
        if (it == glyphs().end()) continue;
        width += static_cast<int>(it->second.front().size()) + (bold ? 1 : 0) + 1;
    }
    return std::max(0, width - 1);
}

int PixelGrid::text(int x, int y, std::string_view text, const Rgba& colour, bool bold) {
    int at = x;
    for (char ch : text) {
        auto it = glyphs().find(ch);
        if (it == glyphs().end()) continue;
        bitmap(at, y, it->second, colour);
        // The second copy, one cell to the right, is what thickens the strokes; the advance below
        // makes room for it.
        if (bold) bitmap(at + 1, y, it->second, colour);
        at += static_cast<int>(it->second.front().size()) + (bold ? 1 : 0) + 1;
    }
    return at - x - 1;
}

// The straight edges stop two cells short of each corner and a single diagonal cell joins them,
// leaving three cells per corner untouched. Width and height need to exceed 4 for the edges to
// have any length.
void PixelGrid::frame(int x, int y, int w, int h, const Rgba& colour) {
    rect(x + 2, y, w - 4, 1, colour);
    rect(x + 2, y + h - 1, w - 4, 1, colour);
    rect(x, y + 2, 1, h - 4, colour);
    rect(x + w - 1, y + 2, 1, h - 4, colour);
    for (int dx : {1, w - 2})
        for (int dy : {1, h - 2}) cell(x + dx, y + dy, colour);
}

void PixelGrid::show(cairo_t* target, double x, double y, double side) const {
    // Cairo asks for a flush before a surface is read as a source, so that pending drawing is
    // included.
    cairo_surface_flush(m_surface.get());
    cairo_save(target);
    cairo_translate(target, x, y);
    cairo_scale(target, side, side);
    cairo_set_source_surface(target, m_surface.get(), 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source; cairo's
    // default filter would smooth the cell edges.
    cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_NEAREST);
    cairo_paint(target);
    cairo_restore(target);
}

namespace {

// The divisions below are whole-number ones, so the card's size should stay a multiple of this; a
// remainder would leave a strip uncovered at the right and bottom.
constexpr int kCell = 4;
constexpr int kColumns = CardSize::width / kCell;  // 36
constexpr int kRows = CardSize::height / kCell;    // 50

// Takes 1 to 13 and indexes the table without a check.
std::string rank_text(int number) {
    static constexpr const char* kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return kRanks[number - 1];
}

// The card: paper with stepped corners, a light bevel at its top and left and a shade at its bottom and
// right, inside a dark frame.
void draw_body(PixelGrid& g, const FaceStyle& f) {
    g.rect(1, 1, kColumns - 2, kRows - 2, f.paper_top);
    g.rect(2, 0, kColumns - 4, 1, f.paper_top);
    g.rect(2, kRows - 1, kColumns - 4, 1, f.paper_top);
    g.rect(0, 2, 1, kRows - 4, f.paper_top);
    g.rect(kColumns - 1, 2, 1, kRows - 4, f.paper_top);
    // The shade goes on row 47 and column 33, over the paper, leaving one line of plain paper
    // between it and the frame, which is drawn last.
    g.rect(2, kRows - 3, kColumns - 4, 1, f.paper_bottom);
    g.rect(kColumns - 3, 2, 1, kRows - 4, f.paper_bottom);
    g.frame(0, 0, kColumns, kRows, f.border);
}

// Pips are placed in a unit layout, column and row from -1 to 1, then scaled to cells around (18,
// 32.5), below the rank and corner suits. The default case is the ten.
void draw_pips(PixelGrid& g, int number, Suit suit, const Rgba& colour) {
    struct Pip {
        double column, row;
    };
    const double third = 1.0 / 3.0;
    std::vector<Pip> pips;
    switch (number) {
    case 2: pips = {{0, -1}, {0, 1}}; break;
    case 3: pips = {{0, -1}, {0, 0}, {0, 1}}; break;
    case 4: pips = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}; break;
    case 5: pips = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}; break;
    case 6: pips = {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}; break;
    case 7: pips = {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}; break;
    case 8: pips = {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}}; break;
    case 9: pips = {{-1, -1}, {1, -1}, {-1, -third}, {1, -third}, {0, 0}, {-1, third}, {1, third}, {-1, 1}, {1, 1}}; break;
    default:
        pips = {{-1, -1}, {1, -1}, {0, -2 * third}, {-1, -third}, {1, -third},
                {-1, third}, {1, third}, {0, 2 * third}, {-1, 1}, {1, 1}};
    }
    // Nine and ten have four rows in the side columns, so they take the smaller suit and a
    // slightly longer span.
    const int n = number >= 9 ? 5 : 7;
    const double span = number >= 9 ? 12.5 : 11.5;
    for (const Pip& p : pips) {
        // Subtracting half the suit turns a centre into a left edge. For a 7-cell pip in the left
        // column, 18 - 8 - 3.5 = 6.5 rounds to 7, so it fills cells 7 to 13 and the middle column
        // starts at 15.
        const int x = static_cast<int>(std::lround(18 + p.column * 8 - n / 2.0));
        const int y = static_cast<int>(std::lround(32.5 + p.row * span - n / 2.0));
        g.suit(suit, x, y, n, colour, p.row > 0.01);
    }
}

// Twinkles: a centre cell with four arms.
void twinkle(PixelGrid& g, int x, int y, const Rgba& colour) {
    g.cell(x, y, colour);
    g.cell(x - 1, y, with_alpha(colour, colour.a * 0.6));
    g.cell(x + 1, y, with_alpha(colour, colour.a * 0.6));
    g.cell(x, y - 1, with_alpha(colour, colour.a * 0.6));
    g.cell(x, y + 1, with_alpha(colour, colour.a * 0.6));
}

void draw_ace(PixelGrid& g, Suit suit, const Rgba& colour) {
    constexpr int n = 17;
    // The darker copy lies one cell lower and is drawn first, so it shows just as a rim under the
    // ace.
    g.suit(suit, 18 - n / 2, 32 - n / 2, n, mix(colour, hex(0x000000), 0.35));
    g.suit(suit, 18 - n / 2, 31 - n / 2, n, colour);
    g.cell(13, 27, hex(0xffffff, 0.8));
    g.cell(14, 26, hex(0xffffff, 0.8));
    twinkle(g, 7, 22, hex(0xf5c542));
    twinkle(g, 29, 42, hex(0xf5c542));
}

// The court figure drawn at one pixel a cell: the same figure as the other decks, as a game sprite.
void draw_court(cairo_t* cr, const ThemeStyle& s, int number, Suit suit, const Rgba& colour) {
    // This gives a 30 x 30 cell frame at cell (3, 17); the panel inside is one cell smaller on
    // each side.
    constexpr int kX = 3, kY = 17, kW = kColumns - 6, kH = kRows - kY - 3;
    PixelGrid panel(kW - 2, kH - 2);
    panel.rect(0, 0, kW - 2, kH - 2, s.court.panel_top);
    Ink ink(panel.cr(), s);
    // The figure keeps its design proportions at the panel's width; whatever passes the panel's
    // height is cut off by the surface.
    const double fw = kW - 2, fh = fw * court_design_height() / court_design_width();
    draw_court_figure(panel.cr(), ink, s, number, suit, 0, 0, fw, fh);
    panel.show(cr, (kX + 1) * kCell, (kY + 1) * kCell, kCell);
    // The frame has its own grid, transparent inside, so the panel beneath shows through.
    PixelGrid frame(kW, kH);
    frame.frame(0, 0, kW, kH, colour);
    frame.show(cr, kX * kCell, kY * kCell, kCell);
}

} // namespace

void draw_pixel_face(cairo_t* cr, const ThemeStyle& s, int card_id) {
    const Suit suit = suit_of_card(card_id);
    const int number = number_of_card(card_id);
    const Rgba& colour = suit_colour(s, suit);
    PixelGrid g(kColumns, kRows);
    draw_body(g, s.face);
    const std::string rank = rank_text(number);
    const int width = PixelGrid::text_width(rank, true);
    g.text(2, 2, rank, colour, true);
    // The small suit is centred under the rank: width 11 for "10" puts it at 2 + 3 = 5, width 6
    // for a single character at 2.
    g.suit(suit, 2 + (width - 5) / 2, 11, 5, colour);
    g.suit(suit, kColumns - 11, 2, 9, colour);
    if (number == 1) draw_ace(g, suit, colour);
    else if (number <= 10) draw_pips(g, number, suit, colour);
    g.show(cr, 0, 0, kCell);
    if (number > 10) draw_court(cr, s, number, suit, colour);
}

} // namespace kl::art
