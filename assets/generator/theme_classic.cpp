// Classic: the printed deck of a card room. White cards, serif ranks, double-ended courts in red, blue
// and yellow, a grand ace of spades; the red lattice back; a charcoal table with a gold fan pattern.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Draws the aces, lattice back, fan-patterned table and placeholder of the classic deck, and
// bundles them with its colours in a ThemeStyle. make_style stores the functions as callbacks, and
// classic_theme builds the style once and returns it by reference. The drawing relies on cairo's
// current path, colour and clip carrying over from one call to the next, so layers must be painted
// from back to front and each clip undone before the next layer.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kGold = hex(0xc9a24a);
constexpr Rgba kBackRed = hex(0xb3121f);

// The ace of spades carries the deck's flourish: a large spade in a scrolled frame. The others show
// a plain suit of middling size.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 124;
    if (suit != Suit::spades) {
        ink_suit(ink, suit, cx, cy, 58);
        return;
    }
    // Each scroll starts below the spade at cy + 46, swings outwards and up, and curls in to end
    // at (cx + side * 36, cy - 18). The two sides are mirror images and share one stroke.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy + 46);
        cairo_curve_to(cr, cx + side * 40, cy + 52, cx + side * 58, cy + 20, cx + side * 52, cy - 12);
        cairo_curve_to(cr, cx + side * 48, cy - 34, cx + side * 30, cy - 40, cx + side * 26, cy - 24);
        cairo_curve_to(cr, cx + side * 24, cy - 14, cx + side * 34, cy - 10, cx + side * 36, cy - 18);
    }
    set_colour(cr, s.face.black);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // The balls sit exactly on the scrolls' ends, so the two must move together. Filling inside
    // the loop empties the path, which keeps the second arc from being joined to the first by a
    // line. The colour is still the black set for the scrolls.
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * 36, cy - 18, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The spade is inked after the scrolls so that it lies over them, and the disc and star follow
    // on top of it.
    ink_suit(ink, suit, cx, cy, 96, false, true);
    disc(cr, cx, cy - 4, 9, hex(0xffffff), kBackRed, 1.5);
    star_path(cr, cx, cy - 4, 6, 2.5, 4);
    set_colour(cr, kBackRed);
    cairo_fill(cr);
}

// Red lattice on white, within a white border: the back every card room knows.
void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xffffff), hex(0x9a9a9a));
    back_panel_path(cr, 8, 5);
    set_colour(cr, kBackRed);
    // The panel's path is kept after the red fill to serve as the clip for the lattice.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Each pass adds one line falling to the right and one rising, both at 45 degrees. Starting at
    // -kH is what fills the left side: a line from (-kH, 0) only reaches x = 0 at the bottom edge.
    // The clip cuts away the overshoot.
    for (double d = -kH; d < kW + kH; d += 7) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, kH);
        cairo_line_to(cr, d + kH, 0);
    }
    set_colour(cr, hex(0xffffff, 0.55));
    cairo_set_line_width(cr, 1.1);
    // Stroking both directions at once keeps the crossings no whiter than the lines.
    cairo_stroke(cr);
    cairo_restore(cr);
    rounded_rect(cr, 12, 12, kW - 24, kH - 24, 3);
    set_colour(cr, hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A rosette in the middle.
    disc(cr, kW / 2, kH / 2, 20, kBackRed, hex(0xffffff), 2);
    // The dots' centres lie 11 from the middle and about 8.4 apart, so dots of radius 4 stay just
    // clear of each other. They reach out to 15, inside the disc of 20.
    for (int i = 0; i < 8; ++i) ellipse_path(cr, kW / 2 + 11 * std::cos(i * M_PI / 4), kH / 2 + 11 * std::sin(i * M_PI / 4), 4, 4);
    set_colour(cr, hex(0xffffff));
    cairo_fill(cr);
}

// Charcoal with rows of gold fans, as on a card room's wallpaper.
void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr g(cairo_pattern_create_radial(w / 2, h * 0.45, 80, w / 2, h * 0.45, h * 0.8));
    add_stop(g.get(), 0, hex(0x34343e));
    add_stop(g.get(), 1, hex(0x141418));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    const double r = 64;
    // Rows are 32 apart and run on past the bottom edge, because a fan rises up to 64 above its
    // base line and can still show from below.
    for (int row = 0; row * r * 0.5 < h + r; ++row) {
        // Fans in a row stand 128 apart and just touch. Even rows begin at x = -64 and odd rows at
        // 0, which sets each fan between two of the next row.
        for (double x = (row % 2) * r - r; x < w + r; x += 2 * r) {
            const double y = row * r * 0.5;
            for (int ring = 0; ring < 4; ++ring) {
                // Without a new sub-path, cairo would draw a straight line from the end of one
                // ring to the start of the next.
                cairo_new_sub_path(cr);
                // Going from 0 to M_PI in the negative direction passes over the top, since y
                // grows downwards; cairo_arc would give the lower half. The radii are 64, 49, 34
                // and 19.
                cairo_arc_negative(cr, x, y, r - ring * 15, 0, M_PI);
            }
            set_colour(cr, with_alpha(kGold, 0.09));
            cairo_set_line_width(cr, 2.2);
            // Each fan is stroked by itself, so the faint gold builds up where fans of
            // neighbouring rows cross.
            cairo_stroke(cr);
        }
    }
    vignette(cr, w, h, 0.5);
    // Releases the context once the vignette is done, before the texture is laid on the surface.
    ctx.reset();
    add_texture(surface, Texture{0.025, 0.015, 0.012, 200, 10, 81});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    rounded_rect(cr, 10, 10, kW - 20, kH - 20, 4);
    set_colour(cr, with_alpha(kGold, 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "classic";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xffffff);
    f.paper_bottom = hex(0xfbfbf8);
    f.border = hex(0x8a8a8a);
    f.border_width = 1;
    f.red = hex(0xd40f1e);
    f.black = hex(0x111111);
    f.index_font = "Noto Serif";
    f.ace = ace;
    CourtStyle& c = s.court;
    c.double_ended = true;
    c.robe = {0xc8102e, 0x1f3f9a, 0xc8102e, 0x1f3f9a};
    // The accents are the robe colours swapped, so each red robe is trimmed in blue and each blue
    // one in red.
    c.accent = {0x1f3f9a, 0xc8102e, 0x1f3f9a, 0xc8102e};
    c.hair_red = {0xf2c200, 0x8a5a20, 0xf5f2ea};
    c.hair_black = {0x1a1a1a, 0x2a1a10, 0xf5f2ea};
    c.skin = 0xfbe2c8;
    c.gold_light = 0xfbd84a;
    c.gold_dark = 0xd49a00;
    c.panel_top = hex(0xffffff);
    c.panel_bottom = hex(0xffffff);
    c.frame = hex(0x111111);
    c.frame_inner = hex(0xf2c200, 0.8);
    c.backdrop = hex(0xf2c200, 0.1);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = with_alpha(kGold, 0.55);
    t.placeholder_fill = hex(0xffffff, 0.05);
    t.shine = hex(0xfff0c0);
    t.bar_dark = 0x101014;
    t.bar_accent = 0xd9c27c;
    return s;
}

} // namespace

const ThemeStyle& classic_theme() {
    // Initialised on the first call only; later calls return the same object.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
