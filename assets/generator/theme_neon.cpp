// Neon: night-dark cards whose suits, ranks and figures are glowing tubes, pink for the red suits and
// cyan for the black; a back of nested neon frames; a dark brick wall lit by signs.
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
constexpr Rgba kPink = hex(0xff3b7a);
constexpr Rgba kCyan = hex(0x2ee6ff);
constexpr Rgba kViolet = hex(0xa45cff);
constexpr Rgba kYellow = hex(0xffe14d);

// A faint tube along the card's edge, in the colour of the suit.
void decorate(cairo_t* cr, const ThemeStyle& s, int card_id) {
    const Rgba& c = suit_colour(s, static_cast<Suit>(card_id / 13));
    rounded_rect(cr, 4.5, 4.5, kW - 9, kH - 9, CardSize::corner_radius - 3.5);
    neon_stroke(cr, with_alpha(c, 0.55), 1.2);
}

// The ace: a large tube suit round a solid one, ringed with marquee bulbs.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double cx = kW / 2, cy = 124;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_arc(cr, cx + 56 * std::cos(a), cy + 56 * std::sin(a), 2.2, 0, 2 * M_PI);
        set_colour(cr, with_alpha(kYellow, i % 2 ? 0.55 : 1));
        cairo_fill(cr);
    }
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 88 : 82);
    cairo_new_path(cr);
    suit_path(cr, suit, cx, cy, 40);
    set_colour(cr, mix(suit_colour(s, suit), hex(0xffffff), 0.3));
    cairo_fill(cr);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0x0c0a1e), hex(0x3a2e70));
    back_panel(cr, 5, 8, hex(0x1e1648), hex(0x0a0818));
    cairo_new_path(cr);
    // A faint grid, as of a lit floor.
    cairo_save(cr);
    back_panel_path(cr, 5, 8);
    cairo_clip(cr);
    for (double x = 5; x < kW; x += 12) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kH);
    }
    for (double y = 4; y < kH; y += 12) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    set_colour(cr, with_alpha(kViolet, 0.12));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    rounded_rect(cr, 10, 10, kW - 20, kH - 20, 6);
    neon_stroke(cr, kPink, 1.6);
    // Nested diamonds in the middle, cyan in pink, with a star at the heart.
    for (int i = 0; i < 3; ++i) {
        const double rx = 44 - i * 13, ry = 64 - i * 19;
        cairo_move_to(cr, kW / 2, kH / 2 - ry);
        cairo_line_to(cr, kW / 2 + rx, kH / 2);
        cairo_line_to(cr, kW / 2, kH / 2 + ry);
        cairo_line_to(cr, kW / 2 - rx, kH / 2);
        cairo_close_path(cr);
        neon_stroke(cr, i % 2 ? kPink : kCyan, 1.5);
    }
    star_path(cr, kW / 2, kH / 2, 9, 4, 4);
    neon_stroke(cr, kYellow, 1.3);
    for (double y : {22.0, kH - 22}) {
        for (double x : {22.0, kW - 22}) {
            cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
            neon_stroke(cr, kCyan, 1.2);
        }
    }
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, h));
    add_stop(g.get(), 0, hex(0x0a0820));
    add_stop(g.get(), 1, hex(0x130c2e));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // A brick wall, barely lit.
    const double bw = 96, bh = 44;
    for (int row = 0; row * bh < h; ++row) {
        for (double x = (row % 2) * bw / 2 - bw; x < w; x += bw) rounded_rect(cr, x + 3, row * bh + 3, bw - 6, bh - 6, 4);
    }
    set_colour(cr, hex(0x1c1640, 0.8));
    cairo_fill(cr);
    // Coloured light spilling from the signs.
    const struct {
        double x, y, r;
        Rgba c;
    } lights[] = {{w * 0.2, h * 0.18, 700, kPink}, {w * 0.85, h * 0.7, 800, kCyan}, {w * 0.3, h * 0.85, 600, kViolet}};
    for (const auto& l : lights) {
        PatternPtr glow(cairo_pattern_create_radial(l.x, l.y, 0, l.x, l.y, l.r));
        add_stop(glow.get(), 0, with_alpha(l.c, 0.22));
        add_stop(glow.get(), 1, with_alpha(l.c, 0));
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
    // Signs: a heart and a spade in tubes, and sparks.
    // Low enough to stand clear of the lanes, high enough for a landscape room's crop to keep them.
    suit_path(cr, Suit::hearts, w * 0.25, h * 0.68, 280);
    neon_stroke(cr, with_alpha(kPink, 0.6), 9);
    suit_path(cr, Suit::spades, w * 0.75, h * 0.72, 250);
    neon_stroke(cr, with_alpha(kCyan, 0.6), 9);
    star_path(cr, w * 0.52, h * 0.6, 60, 18, 4);
    neon_stroke(cr, with_alpha(kYellow, 0.5), 6);
    scatter(w, h, 40, 17, [&](double x, double y, double scale, double, int n) {
        cairo_arc(cr, x, y, 3 * scale, 0, 2 * M_PI);
        neon_stroke(cr, with_alpha(n % 3 == 0 ? kPink : n % 3 == 1 ? kCyan : kViolet, 0.5), 2);
    });
    vignette(cr, w, h, 0.5);
    ctx.reset();
    add_texture(surface, Texture{0.02, 0.012, 0.01, 200, 10, 33});
}

void placeholder(cairo_t* cr, const ThemeStyle&) {
    draw_card_outline_path(cr, 4);
    set_colour(cr, hex(0x2ee6ff, 0.06));
    cairo_fill_preserve(cr);
    const double dashes[] = {10, 7};
    cairo_set_dash(cr, dashes, 2, 0);
    neon_stroke(cr, with_alpha(kCyan, 0.7), 1.6);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A glowing strip along the bars' inner edge.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool top) {
    const double y = top ? height - 12 : 12;
    PatternPtr g(cairo_pattern_create_linear(0, top ? height - 40 : 40, 0, y));
    add_stop(g.get(), 0, with_alpha(kPink, 0));
    add_stop(g.get(), 1, with_alpha(kPink, 0.18));
    cairo_rectangle(cr, 0, top ? height - 40 : 0, width, 40);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "neon";
    FaceStyle& f = s.face;
    f.ink = InkMode::neon;
    f.paper_top = hex(0x1a1436);
    f.paper_bottom = hex(0x0c0a1e);
    f.border = hex(0x4a3c8a);
    f.red = kPink;
    f.black = kCyan;
    f.index_font = "DejaVu Sans";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.robe = {0xff3b7a, 0x2ee6ff, 0xff5fd2, 0x7a7bff};
    c.accent = {0xffe14d, 0x5cff8a, 0xffe14d, 0x5cff8a};
    c.hair_red = {0xffa040, 0xff7ab8, 0xf0f0ff};
    c.hair_black = {0x5cff8a, 0xa45cff, 0xf0f0ff};
    c.skin = 0xffd0e8;
    c.gold_light = 0xffe14d;
    c.gold_dark = 0xffa020;
    c.panel_top = hex(0x161034);
    c.panel_bottom = hex(0x0a0818);
    c.frame = hex(0, 0);
    c.frame_inner = with_alpha(kYellow, 0.6);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.shine = hex(0x7af6ff);
    t.bar_dark = 0x12021f;
    t.bar_accent = 0xff3fd8;
    t.bar_texture = bar_texture;
    t.symbol_side = 62;
    t.symbol_rim = hex(0x0a0818, 0.9);
    return s;
}

} // namespace

const ThemeStyle& neon_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
