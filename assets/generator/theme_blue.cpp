// Blue: cards of cool white edged in silver, suits in crimson and deep navy, each ace under a silver
// crescent among stars, courts in royal blues trimmed with silver; a navy back with a silver mandala;
// a royal-blue table patterned in silver damask.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kSilver = hex(0xb8c8e4);
constexpr Rgba kSilverDark = hex(0x7088b0);

// The inner radius of 0.42 r gives sturdier points than a sparkle would have, so the star still
// reads at a radius of 3.5.
void small_star(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    star_path(cr, x, y, r, r * 0.42, 5);
    set_colour(cr, colour);
    cairo_fill(cr);
}

// A silver double line inside the edge with a star at each corner.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    rounded_rect(cr, 4, 4, kW - 8, kH - 8, CardSize::corner_radius - 3);
    set_colour(cr, with_alpha(kSilverDark, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The second line sits 2.5 further in than the first, with a corner radius smaller by 2 so
    // that the two curves stay roughly parallel.
    rounded_rect(cr, 6.5, 6.5, kW - 13, kH - 13, CardSize::corner_radius - 5);
    set_colour(cr, with_alpha(kSilver, 0.6));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Ranks above 10 stop here: the courts keep the double line, while the other cards also get a
    // star in both lower corners.
    if (card_id % 13 + 1 > 10) return;
    small_star(cr, kW - 11, kH - 11, 4.5, kSilverDark);
    small_star(cr, 11, kH - 11, 4.5, kSilverDark);
}

// Leaves the crescent as the current path, ready for the caller to fill and stroke. Before
// turning, its opening faces right.
void crescent(cairo_t* cr, double cx, double cy, double r, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0.35 * M_PI, 1.65 * M_PI);
    // The inner edge runs backwards along a smaller circle shifted right by 0.42 r. At the far
    // left the outer edge is at -r and the inner at 0.42 r - 0.82 r = -0.4 r, so the crescent is
    // 0.6 r thick there, or 33.6 for r = 56.
    cairo_arc_negative(cr, r * 0.42, 0, r * 0.82, 1.62 * M_PI, 0.38 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    crescent(cr, cx, cy, 56, -0.5);
    PatternPtr g(cairo_pattern_create_linear(cx - 56, cy - 56, cx + 56, cy + 56));
    add_stop(g.get(), 0, hex(0xeef4ff));
    add_stop(g.get(), 1, kSilver);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, kSilverDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // With y pointing down, the angles from -0.3 to 1.9 lead from just above the right side
        // round to below the middle. Large and small stars alternate along the way.
        const double a = -0.3 + i * 0.55;
        small_star(cr, cx + 54 * std::cos(a), cy + 50 * std::sin(a), i % 2 ? 3.5 : 5, kSilverDark);
    }
    // The suit is nudged 6 to the right, away from the crescent's thick side.
    ink_suit(ink, suit, cx + 6, cy, suit == Suit::spades ? 66 : 60, false, true);
}

// A mandala of silver rings and petals on navy.
void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xeef2fa), kSilverDark);
    back_panel(cr, 6, 7, hex(0x2a4aa0), hex(0x0c1a4a));
    cairo_new_path(cr);
    rounded_rect(cr, 10.5, 10.5, kW - 21, kH - 21, 5);
    set_colour(cr, kSilver);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    const double cx = kW / 2, cy = kH / 2;
    for (int ring = 0; ring < 3; ++ring) {
        // The rings hold 8, 12 and 16 petals at radii 18, 32 and 46, and their plain circles lie
        // at 26, 40 and 54. Petals get smaller and fainter outwards.
        const int petals = 8 + ring * 4;
        const double r = 18 + ring * 14;
        for (int i = 0; i < petals; ++i) {
            // Each ring is turned 0.2 further than the one inside it, so the petals do not line up
            // in spokes.
            const double a = i * 2 * M_PI / petals + ring * 0.2;
            cairo_save(cr);
            cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            cairo_rotate(cr, a);
            ellipse_path(cr, 0, 0, 7 - ring, 3.2 - ring * 0.5);
            cairo_restore(cr);
        }
        // The petals are stroked before the circle is added to the path, because the circle is
        // drawn at a lower alpha.
        set_colour(cr, with_alpha(kSilver, 0.9 - ring * 0.2));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r + 8, 0, 2 * M_PI);
        set_colour(cr, with_alpha(kSilver, 0.35));
        cairo_stroke(cr);
    }
    small_star(cr, cx, cy, 9, hex(0xeef4ff));
    for (double x : {20.0, kW - 20})
        for (double y : {20.0, kH - 20}) small_star(cr, x, y, 4, kSilver);
}

// A damask motif: a pointed oval of scrolls with a four-petalled flower inside.
void damask(cairo_t* cr, double x, double y, double s) {
    // Adds the motif to the path already under way and paints nothing itself, so that background
    // can stroke the whole pattern together.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -60);
    cairo_curve_to(cr, 40, -30, 40, 30, 0, 60);
    cairo_curve_to(cr, -40, 30, -40, -30, 0, -60);
    cairo_close_path(cr);
    // The sign mirrors one scroll onto both sides of the vertical axis, from a shared start at (0,
    // 40).
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, 40);
        cairo_curve_to(cr, side * 30, 30, side * 34, 0, side * 16, -6);
        cairo_curve_to(cr, side * 6, -10, side * 8, -22, side * 18, -20);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        ellipse_path(cr, 10 * std::cos(a), 10 * std::sin(a) - 4, 7, 7);
    }
    // Undoing the scale here keeps the later line width in background units, whatever s is.
    cairo_restore(cr);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr g(cairo_pattern_create_radial(w / 2, h * 0.42, 60, w / 2, h * 0.42, h * 0.85));
    add_stop(g.get(), 0, hex(0x2a5cc8));
    add_stop(g.get(), 0.6, hex(0x1a3a8e));
    add_stop(g.get(), 1, hex(0x0a1a4a));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    const double cell = 220;
    cairo_new_path(cr);
    // Rows are 220 * 0.6 = 132 apart and odd ones start 110 further right, like bricks. The
    // pointed oval is 120 * 1.3 = 156 tall, so neighbouring rows reach into each other. Both loops
    // run up to a cell past the edge to leave no bare strip.
    for (int row = 0; row * cell * 0.6 < h + cell; ++row)
        for (double x = (row % 2) * cell / 2; x < w + cell; x += cell) damask(cr, x, row * cell * 0.6, 1.3);
    set_colour(cr, with_alpha(kSilver, 0.13));
    cairo_set_line_width(cr, 4);
    // A single stroke keeps the faint silver even where lines cross; separate strokes at 0.13
    // alpha would leave brighter spots at the crossings.
    cairo_stroke(cr);
    vignette(cr, w, h, 0.45);
    // The context is given up once the drawing is done, and the texture is then laid over the
    // finished surface.
    ctx.reset();
    add_texture(surface, Texture{0.02, 0.012, 0.01, 200, 10, 191});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    star_path(cr, kW / 2, kH / 2, 24, 10, 5);
    // Taking the colour from the style ties the star to placeholder_line, so changing that one
    // field recolours it.
    set_colour(cr, with_alpha(s.table.placeholder_line, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Silver tones come from the two shared constants where they match the painters, so the border,
// inner court frame and placeholder follow a change made there. Fields not assigned keep their
// defaults.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "blue";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xffffff);
    f.paper_bottom = hex(0xeaf0fb);
    f.border = kSilverDark;
    f.border_width = 1.3;
    f.red = hex(0xd0204a);
    f.black = hex(0x14286a);
    f.index_font = "DejaVu Serif";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.held = {Held::star_wand, Held::fan, Held::sceptre};
    c.robe = {0x3a6ad0, 0x1a3a8a, 0x5a4ac0, 0x1a2a5a};
    c.accent = {0xc8d4e8, 0x6a9ae8, 0xc8d4e8, 0x6a9ae8};
    c.hair_red = {0x5a3a2a, 0x2a2a4a, 0xe8eef8};
    c.hair_black = {0xd8c890, 0x3a2a1a, 0xe8eef8};
    c.gold_light = 0xf4f8ff;
    c.gold_dark = 0x8a9ab8;
    c.panel_top = hex(0xf2f6ff);
    c.panel_bottom = hex(0xd2def4);
    c.frame = hex(0, 0);
    c.frame_inner = kSilverDark;
    c.backdrop = hex(0x3a6ad0, 0.07);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = with_alpha(kSilver, 0.65);
    t.placeholder_fill = hex(0xffffff, 0.07);
    t.shine = hex(0xcfe0ff);
    t.bar_dark = 0x04132e;
    t.bar_accent = 0x9ac0ff;
    return s;
}

} // namespace

// The first call builds the style; the static then keeps it alive for as long as the program runs,
// so the reference stays valid.
const ThemeStyle& blue_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
