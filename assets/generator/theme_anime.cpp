// Anime: bright cards in pink and indigo with slanted ranks and sparkles, aces bursting with speed
// lines, wide-eyed heroes with vivid hair for courts; a magenta back with a cherry blossom; petals
// drifting through a pastel sky.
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
constexpr Rgba kSakura = hex(0xffb7d5);
constexpr Rgba kLavender = hex(0xb8a0e0);

// The inner radius is 22% of the outer, which gives four thin spikes: r = 9 leaves a waist of
// 1.98. The fill consumes the path, so the caller must not have an unfinished one open.
void sparkle(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    star_path(cr, x, y, r, r * 0.22, 4);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    rounded_rect(cr, 4, 4, kW - 8, kH - 8, CardSize::corner_radius - 3);
    set_colour(cr, with_alpha(kLavender, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // card_id % 13 + 1 is the rank. Card 22 gives 10 and gets its sparkles; card 23 gives 11 and
    // stops here with just the border, leaving the corner of the court cards free.
    if (card_id % 13 + 1 > 10) return;
    sparkle(cr, kW - 16, kH - 18, 9, hex(0xff6fae, 0.85));
    sparkle(cr, kW - 27, kH - 11, 4.5, hex(0x5ac8f0, 0.85));
}

// Speed lines burst out from behind the suit, with sparkles round it.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 124;
    const Rgba& c = suit_colour(s, suit);
    for (int i = 0; i < 28; ++i) {
        // Rays are 2 * pi / 28, about 0.224 radians, apart. Turning the odd ones by a further 0.05
        // makes the gaps alternate between about 0.274 and 0.174, so the burst looks hand-drawn
        // rather than mechanical.
        const double a = i * 2 * M_PI / 28 + (i % 2) * 0.05;
        const double r0 = 34, r1 = i % 3 == 0 ? 64 : 54;
        // A ray is a thin triangle with its base on the circle of radius 34, about 2 units wide,
        // and its tip at r1. It is closed as its own subpath, and the whole burst is filled once
        // after the loop.
        cairo_move_to(cr, cx + r0 * std::cos(a - 0.03), cy + r0 * std::sin(a - 0.03));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_line_to(cr, cx + r0 * std::cos(a + 0.03), cy + r0 * std::sin(a + 0.03));
        cairo_close_path(cr);
    }
    set_colour(cr, with_alpha(c, 0.25));
    cairo_fill(cr);
    // The suit goes over the pale rays and the sparkles over the suit, so this order decides what
    // stays visible.
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 74 : 68, false, true);
    sparkle(cr, cx + 30, cy - 30, 9, hex(0xffffff));
    sparkle(cr, cx - 42, cy + 30, 7, with_alpha(c, 0.8));
    sparkle(cr, cx + 44, cy + 22, 5, hex(0x5ac8f0));
}

// Works from the bottom up: card edge, gradient panel, scattered pattern clipped to the panel,
// white frame, then the large blossom and its sparkles.
void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xffffff), hex(0xc8a8e8));
    back_panel_path(cr, 6, 9);
    PatternPtr g(cairo_pattern_create_linear(0, 0, kW, kH));
    add_stop(g.get(), 0, hex(0xff5aa8));
    add_stop(g.get(), 1, hex(0x7a4ae0));
    cairo_set_source(cr, g.get());
    // The panel's path is kept after the fill because the clip below uses the same shape. The save
    // and restore around the pattern end that clip before the frame and blossom are drawn.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    scatter(kW, kH, 18, 151, [&](double x, double y, double scale, double turn, int n) {
        if (n % 3 == 0) sparkle(cr, x, y, 5 * scale, hex(0xffffff, 0.6));
        else {
            blossom_path(cr, x, y, 7 * scale, turn);
            set_colour(cr, hex(0xffd6e8, 0.5));
            cairo_fill(cr);
        }
    });
    cairo_restore(cr);
    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 6);
    set_colour(cr, hex(0xffffff, 0.85));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    blossom_path(cr, kW / 2, kH / 2, 34, 0);
    PatternPtr petal(cairo_pattern_create_radial(kW / 2, kH / 2, 2, kW / 2, kH / 2, 34));
    add_stop(petal.get(), 0, hex(0xff8ac0));
    add_stop(petal.get(), 0.5, hex(0xffd0e6));
    add_stop(petal.get(), 1, hex(0xffffff));
    cairo_set_source(cr, petal.get());
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xd04a90));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Five stamens, the first pointing straight up. The arc continues from the line's end, so
    // stalk and tip form one subpath, while the move back to the centre keeps a tip from being
    // joined to the next stalk.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_move_to(cr, kW / 2, kH / 2);
        cairo_line_to(cr, kW / 2 + 12 * std::cos(a), kH / 2 + 12 * std::sin(a));
        cairo_arc(cr, kW / 2 + 12 * std::cos(a), kH / 2 + 12 * std::sin(a), 1.6, 0, 2 * M_PI);
    }
    set_colour(cr, hex(0xd04a90));
    cairo_stroke(cr);
    sparkle(cr, kW / 2 + 32, kH / 2 - 40, 8, hex(0xffffff));
    sparkle(cr, kW / 2 - 34, kH / 2 + 42, 6, hex(0xffffff));
}

// Five overlapping circles, placed and sized in units of s: with s = 90 the second one sits 99
// right and 18 down with radius 67.5.
void cloud(cairo_t* cr, double x, double y, double s) {
    const double puffs[][3] = {{0, 0, 1}, {1.1, 0.2, 0.75}, {-1.1, 0.25, 0.7}, {0.5, -0.5, 0.75}, {-0.5, -0.4, 0.65}};
    for (const auto& p : puffs) {
        // Without a new subpath, cairo would draw a straight line from the end of the previous
        // circle to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    set_colour(cr, hex(0xffffff, 0.5));
    // One fill covers the joined circles at an even half opacity; filling them one by one would
    // make the overlaps denser.
    cairo_fill(cr);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, h));
    add_stop(sky.get(), 0, hex(0x8a7ae8));
    add_stop(sky.get(), 0.45, hex(0xe59ad8));
    add_stop(sky.get(), 1, hex(0xffc2d8));
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    scatter(w, h, 10, 157, [&](double x, double y, double scale, double, int) { cloud(cr, x, y, 90 * scale); });
    // Drifting petals and twinkles.
    scatter(w, h, 90, 159, [&](double x, double y, double scale, double turn, int n) {
        if (n % 4 == 0) {
            sparkle(cr, x, y, 14 * scale, hex(0xffffff, 0.7));
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        cairo_scale(cr, scale, scale);
        cairo_move_to(cr, 0, -16);
        cairo_curve_to(cr, 14, -10, 12, 10, 0, 16);
        // The curve stops at (-3, -16), short of the starting point. The line to (0, -12) and the
        // closing edge then cut the small notch in the petal's tip.
        cairo_curve_to(cr, -12, 10, -14, -10, -3, -16);
        cairo_line_to(cr, 0, -12);
        cairo_close_path(cr);
        // Restoring brings back the transform but keeps the path, which already holds the moved,
        // turned and scaled petal. The fill can therefore follow in plain background units.
        cairo_restore(cr);
        // The index picks one of three tints, mixed 0, 0.3 or 0.6 of the way from pink to white.
        set_colour(cr, with_alpha(mix(kSakura, hex(0xffffff), 0.3 * (n % 3)), 0.75));
        cairo_fill(cr);
    });
    // Drawing through the context ends here, before add_texture works on the surface itself.
    ctx.reset();
    add_texture(surface, Texture{0.015, 0.01, 0.008, 220, 12, 161});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    star_path(cr, kW / 2, kH / 2, 30, 7, 4);
    set_colour(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
}

// Fills in what sets this theme apart and hooks up its painters; fields not assigned here keep the
// defaults of ThemeStyle. The painters are plain functions without state, so they get the style
// passed in where they need it.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "anime";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xffffff);
    f.paper_bottom = hex(0xf4eeff);
    f.border = hex(0xb8a0e0);
    f.border_width = 1.4;
    f.red = hex(0xf0307a);
    f.black = hex(0x35306e);
    f.index_font = "Noto Sans Display";
    f.index_italic = true;
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.figure = Figure::anime;
    c.held = {Held::star_wand, Held::fan, Held::sceptre};
    c.robe = {0xff6fa8, 0x4ac0e0, 0xe0407a, 0x6a5ad8};
    c.accent = {0x3aa0ff, 0xff5aa0, 0x8a4aff, 0x2ad0a0};
    c.hair_red = {0xff8a3a, 0xff7ab8, 0xd6d8ff};
    c.hair_black = {0x3a6aff, 0x8a5aff, 0xc8ccd8};
    c.skin = 0xffe2d2;
    c.gold_light = 0xfff08a;
    c.gold_dark = 0xe0a020;
    c.panel_top = hex(0xfff0fa);
    c.panel_bottom = hex(0xe6dcff);
    // Zero alpha makes the outer frame invisible, so that just the inner one shows.
    c.frame = hex(0, 0);
    c.frame_inner = hex(0xffb0d8);
    c.backdrop = hex(0xb8a0e0, 0.12);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xffffff, 0.7);
    t.placeholder_fill = hex(0xffffff, 0.14);
    t.shine = hex(0xffd0f0);
    t.bar_dark = 0x2a0a3a;
    t.bar_accent = 0xff9ad5;
    return s;
}

} // namespace

// The style is built on the first call and lives until the program ends, so callers may keep the
// reference. Later calls return the same object.
const ThemeStyle& anime_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
