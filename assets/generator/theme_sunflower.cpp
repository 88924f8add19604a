// Sunflower: warm cream cards edged in golden yellow, suits in poppy red and earth brown, each ace at
// the heart of a sunflower; a cornflower-blue back with a sunflower; a field of sunflowers under a summer sky.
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
constexpr Rgba kGolden = hex(0xf2b705);
constexpr Rgba kCream = hex(0xfffbee);

// A golden band inside the edge, and a small sunflower at the lower right of the number cards.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    // The line is 2.2 wide and centred 3.5 units inside the edge, so the band covers 2.4 to 4.6.
    rounded_rect(cr, 3.5, 3.5, kW - 7, kH - 7, CardSize::corner_radius - 3);
    set_colour(cr, with_alpha(kGolden, 0.75));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Court cards, numbers 11 to 13, keep just the band. The ace counts as 1 and gets the flower
    // too.
    if (card_id % 13 + 1 > 10) return;
    paint_sunflower(cr, kW - 16, kH - 16, 9, 0.2);
}

void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    paint_sunflower(cr, cx, cy, 60, 0.1);
    // The cream disc covers the flower's heart and gives the suit a plain ground. It is 54 across,
    // which leaves room for a suit of 36 or 40.
    disc(cr, cx, cy, 27, kCream, hex(0x8a5a24), 1.5);
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 40 : 36, false, true);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xfff6d6), hex(0xc99a2a));
    back_panel(cr, 6, 7, hex(0x5a9be6), hex(0x1f4f9a));
    cairo_save(cr);
    // Clips to the panel outline that back_panel() leaves as the current path, so no path call may
    // come before this.
    cairo_clip(cr);
    // Polka dots in a half-drop, like a summer dress.
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Without a new sub-path, cairo would join each dot to the one before it with a
            // straight line.
            cairo_new_sub_path(cr);
            // The shift of 6.5 on odd rows is half the column step of 13.
            cairo_arc(cr, 4 + col * 13 + (row % 2) * 6.5, 4 + row * 9, 1.6, 0, 2 * M_PI);
        }
    }
    set_colour(cr, hex(0xffffff, 0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 5);
    set_colour(cr, kGolden);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    paint_sunflower(cr, kW / 2, kH / 2, 40, 0.3);
    // The turn depends on x alone, so the two flowers on one side share it: 2.4 radians on the
    // left.
    for (double x : {24.0, kW - 24})
        for (double y : {24.0, kH - 24}) paint_sunflower(cr, x, y, 8, x * 0.1);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    // Each puff is an offset and a radius in units of s. Together they reach from 1.65 s left of
    // the centre to 1.7 s right of it.
    const double puffs[][3] = {{0, 0, 1}, {0.9, 0.15, 0.8}, {-0.9, 0.2, 0.75}, {0.4, -0.45, 0.8}, {-0.4, -0.35, 0.7}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    // A single fill merges the overlapping puffs; filling them one by one would make the overlaps
    // more opaque.
    set_colour(cr, hex(0xffffff, 0.55));
    cairo_fill(cr);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, h * 0.6));
    add_stop(sky.get(), 0, hex(0x3f8fd8));
    add_stop(sky.get(), 1, hex(0xa8dcf5));
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // Clouds are placed in the top 0.4 of the height and moved down by 60 px. They come before the
    // hills, which cover any that hang too low.
    scatter(w, h * 0.4, 9, 41, [&](double x, double y, double scale, double, int) { cloud(cr, x, y + 60, 70 * scale); });
    // Green hills at the horizon, then the field.
    const double horizon = h * 0.5;
    cairo_move_to(cr, 0, horizon);
    // Two sines of different length keep the ridge from looking regular. It strays at most 48 px
    // from the horizon, up or down.
    for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, horizon - 30 * std::sin(x / 260) - 18 * std::sin(x / 97));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    PatternPtr field(cairo_pattern_create_linear(0, horizon - 40, 0, h));
    add_stop(field.get(), 0, hex(0x6aa53a));
    add_stop(field.get(), 1, hex(0x2f6a1e));
    cairo_set_source(cr, field.get());
    cairo_fill(cr);
    // Rows of sunflowers, smaller towards the horizon.
    Noise noise(7);
    // Rows go from far to near so that nearer flowers cover farther ones. Row 0 has y = horizon +
    // 20 and r = 16; row 8 has y = h + 80 and r = 126, so its centres lie below the picture, give
    // or take the jitter.
    for (int row = 0; row < 9; ++row) {
        const double t = row / 8.0;
        const double y = horizon + 20 + t * t * (h - horizon + 60);
        const double r = 16 + t * t * 110;
        // A random start between -r and 0 staggers the rows, and running on to w + r avoids a bare
        // right edge. Heads are 2.1 radii apart.
        for (double x = -r + noise.unit() * r; x < w + r; x += r * 2.1) {
            const double fy = y + noise.signed_unit() * r * 0.3;
            // Stem and a leaf.
            cairo_move_to(cr, x, fy);
            // The stem runs 2.5 radii down from the flower's centre. The head is painted last and
            // hides its upper end.
            cairo_line_to(cr, x + r * 0.05, fy + r * 2.5);
            set_colour(cr, hex(0x2f6a1e));
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            ellipse_path(cr, x + r * 0.35, fy + r * 1.2, r * 0.4, r * 0.18);
            set_colour(cr, hex(0x3f8a28));
            cairo_fill(cr);
            paint_sunflower(cr, x, fy, r, noise.unit() * 3);
        }
    }
    vignette(cr, w, h, 0.25);
    // Ends the use of cr, which ctx owns, before the grain goes onto the surface.
    ctx.reset();
    add_texture(surface, Texture{0.02, 0.012, 0.01, 220, 12, 51});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    // Twelve circles, one every 30 degrees on a ring of radius 22, stand for petals and are
    // stroked together.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        ellipse_path(cr, kW / 2 + 22 * std::cos(a), kH / 2 + 22 * std::sin(a), 5, 5);
    }
    set_colour(cr, with_alpha(s.table.placeholder_line, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "sunflower";
    FaceStyle& f = s.face;
    f.paper_top = kCream;
    f.paper_bottom = hex(0xf8edd0);
    f.border = hex(0xc99a2a);
    f.border_width = 1.3;
    f.red = hex(0xd63a16);
    f.black = hex(0x3b2412);
    f.index_font = "Noto Sans";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    // Jack and queen both carry a sunflower; the king has the sceptre.
    c.held = {Held::sunflower, Held::sunflower, Held::sceptre};
    c.robe = {0xe07a1f, 0x3f7a2a, 0xc8401a, 0x3b4a8a};
    c.accent = {0xffd23f, 0xf2a300, 0x3f7a2a, 0xffd23f};
    c.hair_red = {0x9a5a20, 0xe0a040, 0xf2eee4};
    c.hair_black = {0x4a2c16, 0x6a3a1a, 0xe8e4da};
    c.gold_light = 0xffe27a;
    c.gold_dark = 0xc08a10;
    c.panel_top = hex(0xfff7dc);
    c.panel_bottom = hex(0xfbe0a0);
    // A fully transparent outer line leaves the golden inner one as the panel's single frame.
    c.frame = hex(0, 0);
    c.frame_inner = kGolden;
    c.backdrop = hex(0xf2b705, 0.12);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xffffff, 0.6);
    t.placeholder_fill = hex(0xfff3b0, 0.12);
    t.shine = hex(0xfff2a0);
    t.bar_dark = 0x2a1c02;
    t.bar_accent = 0xffd23f;
    // The symbol hook and the rim colour keep their defaults, so the symbols are the deck's shaded
    // suits in a white rim.
    t.symbol_side = 54;
    return s;
}

} // namespace

const ThemeStyle& sunflower_theme() {
    // The first call runs make_style(), and C++ guarantees that this happens once even if several
    // threads arrive together.
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
