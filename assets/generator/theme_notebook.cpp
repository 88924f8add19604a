// Notebook: cards of ruled paper drawn in ballpoint, blue for the black suits and red for the red;
// hand-written ranks, hatched suits, doodled courts; a blue exercise-book cover; a page of the
// notebook for the table, with its margin and doodles.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Draws ruled cards, scribbled aces, an exercise-book cover, a doodled page for the table, a
// dashed placeholder and lined bars, and collects them in a ThemeStyle set to sketch ink. The
// function ruled is shared by the cards, the label on the cover and the table; it draws from the
// origin, so callers clip or translate first where the page is not the whole surface. Loose
// outlines come from wobble_path, which has to be called after a path is built and before it is
// stroked.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kRule = hex(0x8ab4e0);
constexpr Rgba kMargin = hex(0xe05a5a);
constexpr Rgba kBlueInk = hex(0x1f3a9a);

// Ruled lines and a margin, as on an exercise book's page.
void ruled(cairo_t* cr, double w, double h, double step, double first, double margin_x, double line) {
    // Lines run from x = 0 to w, starting at first and stopping short of h. The margin drawn after
    // them reuses their width and changes only the colour.
    for (double y = first; y < h; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    set_colour(cr, with_alpha(kRule, 0.55));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_move_to(cr, margin_x, 0);
    cairo_line_to(cr, margin_x, h);
    set_colour(cr, with_alpha(kMargin, 0.55));
    cairo_stroke(cr);
}

void decorate(cairo_t* cr, const ThemeStyle&, int) {
    cairo_save(cr);
    // The clip keeps the rules inside the card's outline, as they would otherwise run to the edge
    // across the rounded corners. Here the margin stands on the right, 12 from the edge.
    draw_card_outline_path(cr, 1);
    cairo_clip(cr);
    ruled(cr, kW, kH, 14, 24, kW - 12, 0.9);
    cairo_restore(cr);
}

// A ring scribbled twice round the suit, and a few marks of a pen left idle.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 124;
    const Rgba& pen = suit_colour(s, suit);
    cairo_new_path(cr);
    // 4.15 pi is a little over two turns, so the ends of the scribble overlap instead of meeting.
    for (double t = 0; t <= 4.15 * M_PI; t += 0.1) {
        // The t * 0.6 term widens the ring by about 3.8 per turn, and since 1.7 is not a whole
        // number the wobble falls elsewhere on the second lap. Together they keep the laps from
        // lying on one another.
        const double r = 50 + 4 * std::sin(t * 1.7) + t * 0.6;
        const double x = cx + r * std::cos(t - 0.4), y = cy + r * 1.08 * std::sin(t - 0.4);
        if (t == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    set_colour(cr, with_alpha(pen, 0.7));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    star_path(cr, cx + 48, cy - 52, 7, 3, 5);
    set_colour(cr, with_alpha(pen, 0.75));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The suit is inked last, over the scribble; the spade is drawn larger, at 74 against 68.
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 74 : 68, false, true);
}

// A blue cover with a white label and a doodled spade.
void back(cairo_t* cr, const ThemeStyle& s) {
    card_edge(cr, hex(0x2a4a8a), hex(0x16284a));
    back_panel(cr, 4, 8, hex(0x3a62b0), hex(0x223e7a));
    // Drops any path left over from back_panel, which would otherwise be stroked along with the
    // grain.
    cairo_new_path(cr);
    // The cloth grain of the cover.
    for (double y = 6; y < kH - 4; y += 3) {
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, kW - 5, y);
    }
    set_colour(cr, hex(0xffffff, 0.05));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    rounded_rect(cr, 22, 56, kW - 44, 88, 6);
    set_colour(cr, hex(0xfdfdf6));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x16284a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The label's outline is built again because the stroke above emptied the path.
    rounded_rect(cr, 22, 56, kW - 44, 88, 6);
    cairo_clip(cr);
    // The origin moves to the label's corner only after the clip is set, since the rectangle was
    // given in card coordinates. The rules then fall at 14, 25 and so on to 80 within the label,
    // which is 70 to 136 on the card.
    cairo_translate(cr, 22, 56);
    ruled(cr, kW - 44, 88, 11, 14, 12, 0.8);
    cairo_restore(cr);
    // This function is handed no Ink, unlike ace, so it makes its own from the style. The spade's
    // y of 100 is the middle of the label, 56 + 44.
    Ink ink(cr, s);
    ink.set_pen(kBlueInk);
    suit_path(cr, Suit::spades, kW / 2, 100, 40);
    ink.fill(kBlueInk);
    // Doodled stars on the cover in white gel pen.
    for (const auto& p : {std::pair{30.0, 28.0}, std::pair{kW - 28, 36.0}, std::pair{36.0, kH - 28}, std::pair{kW - 34, kH - 34}}) {
        star_path(cr, p.first, p.second, 8, 3.5, 5);
        set_colour(cr, hex(0xffffff, 0.75));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr g(cairo_pattern_create_radial(w / 2, h * 0.4, 100, w / 2, h * 0.4, h * 0.8));
    add_stop(g.get(), 0, hex(0xf6f3e6));
    add_stop(g.get(), 1, hex(0xe2dcc6));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    ruled(cr, w, h, 44, 30, 150, 2.2);
    // Doodles in pencil and pen: spirals, stars, arrows and suits.
    scatter(w, h, 30, 181, [&](double x, double y, double scale, double turn, int n) {
        // Colour goes by n % 3 and shape by n % 4, so a pairing comes back only after twelve
        // values of n.
        const Rgba pen = n % 3 == 0 ? hex(0x1f3a9a, 0.3) : n % 3 == 1 ? hex(0xd42a2a, 0.25) : hex(0x5a5a60, 0.25);
        cairo_new_path(cr);
        switch (n % 4) {
        case 0:
            // The first cairo_line_to acts as a move because the path was just emptied. The spiral
            // makes three turns, its radius growing from 4 to about 4 + 60 * scale.
            for (double t = 0; t < 6 * M_PI; t += 0.15) {
                const double r = 4 + t * 3.2 * scale;
                cairo_line_to(cr, x + r * std::cos(t + turn), y + r * std::sin(t + turn));
            }
            break;
        case 1: star_path(cr, x, y, 40 * scale, 17 * scale, 5, turn); break;
        // n / 4 steps through the suits: n = 2, 6, 10 and 14 give the values 0, 1, 2 and 3, and 18
        // starts over.
        case 2: suit_path(cr, static_cast<Suit>(n % 4 == 2 ? (n / 4) % 4 : 0), x, y, 80 * scale); break;
        // An S-shaped arrow whose two barbs meet at its right end. It stays level, as turn is used
        // only in the wobble below.
        default:
            cairo_move_to(cr, x - 50 * scale, y);
            cairo_curve_to(cr, x - 10 * scale, y - 30 * scale, x + 10 * scale, y + 30 * scale, x + 50 * scale, y);
            cairo_move_to(cr, x + 36 * scale, y - 12 * scale);
            cairo_line_to(cr, x + 50 * scale, y);
            cairo_line_to(cr, x + 34 * scale, y + 10 * scale);
        }
        wobble_path(cr, 1.5, 60, turn);
        set_colour(cr, pen);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    vignette(cr, w, h, 0.18);
    ctx.reset();
    add_texture(surface, Texture{0.015, 0.012, 0.015, 200, 8, 183});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_card_outline_path(cr, 3);
    set_colour(cr, s.table.placeholder_fill);
    cairo_fill(cr);
    // The fill emptied the path, so the outline is made anew. Only this second copy is wobbled,
    // leaving the fill with a straight edge under the shaky dashes.
    draw_card_outline_path(cr, 3);
    const double dashes[] = {7, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    wobble_path(cr, 0.8, 30, 0.5);
    set_colour(cr, s.table.placeholder_line);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The context belongs to the caller, so dashing is switched off again.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Ruled lines across the bars.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool) {
    // The last rule stays more than 6 above the bottom: a height of 100 gives lines at 20, 42, 64
    // and 86. The unnamed bool is ignored, so its value makes no difference.
    for (double y = 20; y < height - 6; y += 22) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, width, y);
    }
    set_colour(cr, hex(0x8ab4e0, 0.08));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "notebook";
    FaceStyle& f = s.face;
    f.ink = InkMode::sketch;
    f.paper_top = hex(0xfefefa);
    f.paper_bottom = hex(0xf7f5ea);
    f.border = hex(0x9aa6b8);
    f.red = hex(0xd42a2a);
    f.black = kBlueInk;
    f.index_font = "Purisa";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.held = {Held::pencil, Held::rose, Held::sceptre};
    // Panels and frames all have zero alpha here, so their colours are fully transparent and
    // cannot hide the ruled paper.
    c.panel_top = hex(0xffffff, 0);
    c.panel_bottom = hex(0xffffff, 0);
    c.frame = hex(0, 0);
    c.frame_inner = hex(0, 0);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0x5a6a8a, 0.6);
    t.placeholder_fill = hex(0xffffff, 0.4);
    t.shine = hex(0xbfdcff);
    t.bar_dark = 0x101a2a;
    t.bar_accent = 0xc9d6ea;
    t.bar_texture = bar_texture;
    t.symbol_side = 52;
    t.symbol_rim = hex(0xffffff, 0.9);
    return s;
}

} // namespace

const ThemeStyle& notebook_theme() {
    // The first call builds the style; the reference stays valid until the program ends.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
