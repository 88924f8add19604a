// Autumn: warm cream cards with a fallen maple leaf, suits in burnt orange and bark brown, aces on a
// great leaf, courts in russet and amber with autumn boughs; a back strewn with leaves; leaves falling
// through a copper dusk.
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
// The callers pick a tone with % 6, so a change in the number of entries has to be matched there.
constexpr unsigned kLeafTones[] = {0xe8590c, 0xf59f00, 0xc92a2a, 0xd9822b, 0x8a4a1a, 0xf2c14e};

// Paints a whole leaf centred near (x, y): a gradient body, a darker outline, then the veins. The
// alpha given scales all three, with outline and veins fainter than the body, so a pale leaf keeps
// its proportions.
void leaf(cairo_t* cr, double x, double y, double size, double turn, unsigned tone, double alpha) {
    maple_leaf_path(cr, x, y, size, turn);
    PatternPtr g(cairo_pattern_create_linear(x - size / 2, y - size / 2, x + size / 2, y + size / 2));
    add_stop(g.get(), 0, with_alpha(mix(hex(tone), hex(0xffffff), 0.2), alpha));
    add_stop(g.get(), 1, with_alpha(mix(hex(tone), hex(0x3a1a08), 0.25), alpha));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, with_alpha(mix(hex(tone), hex(0x2a1004), 0.5), alpha * 0.8));
    // Small leaves would get a hairline: size 24 works out at 0.48 and is raised to 0.6, while
    // size 128 gets 2.56. The veins are stroked at the same width.
    cairo_set_line_width(cr, std::max(0.6, size * 0.02));
    cairo_stroke(cr);
    // The veins, from the stalk's end out to each lobe's tip.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size, size);
    // Angles count from straight up, in radians, and lengths are fractions of the leaf's size. The
    // first vein runs from (0, 0.12) to (0, -0.38); the pair at 2.0 and -2.0 points outward and
    // slightly down.
    for (const auto& [a, length] : {std::pair{0.0, 0.5}, {0.95, 0.44}, {-0.95, 0.44}, {2.0, 0.22}, {-2.0, 0.22}}) {
        cairo_move_to(cr, 0, 0.12);
        cairo_line_to(cr, length * std::sin(a), 0.12 - length * std::cos(a));
    }
    // The scale must be undone before the stroke, or the pen would grow by the leaf's size as
    // well. The path keeps its scaled shape.
    cairo_restore(cr);
    set_colour(cr, with_alpha(mix(hex(tone), hex(0x2a1004), 0.4), alpha * 0.6));
    cairo_stroke(cr);
}

// A faint fallen leaf at the lower right of the number cards.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    // Remainders 10 to 12 give ranks 11 to 13, the courts, which carry no leaf.
    if (card_id % 13 + 1 > 10) return;
    leaf(cr, kW - 17, kH - 18, 24, -0.5, kLeafTones[card_id % 6], 0.8);
}

void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    // Amber stands behind the red suits and orange behind the others, at 0.3 alpha so that the
    // suit inked on top stays easy to read.
    leaf(cr, cx, cy + 4, 128, 0, suit == Suit::hearts || suit == Suit::diamonds ? 0xf59f00 : 0xe8590c, 0.3);
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 64 : 58, false, true);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xfdf1dc), hex(0xb07a3a));
    back_panel_path(cr, 6, 7);
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, kH));
    add_stop(g.get(), 0, hex(0xb8561a));
    add_stop(g.get(), 1, hex(0x6a2a0c));
    cairo_set_source(cr, g.get());
    // Keeping the path lets the clip reuse the panel's shape, so leaves that cross its edge are
    // cut off there.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    scatter(kW, kH, 22, 91, [&](double x, double y, double scale, double turn, int n) {
        leaf(cr, x, y, 30 * scale, turn, kLeafTones[n % 6], 0.85);
    });
    cairo_restore(cr);
    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 5);
    set_colour(cr, hex(0xfdf1dc, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The plain disc hides the busy pattern under the emblem, so it has to come after the
    // scattered leaves and before the central one.
    disc(cr, kW / 2, kH / 2, 34, hex(0xfdf1dc), hex(0x8a4a1a), 1.5);
    leaf(cr, kW / 2, kH / 2 + 2, 52, 0, 0xe8590c, 1);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    // The inner circle is centred at 0.3 of the height and the outer at 0.4, which pushes the
    // brightest part above the middle and stretches the fade downwards.
    PatternPtr g(cairo_pattern_create_radial(w * 0.5, h * 0.3, 60, w * 0.5, h * 0.4, h * 0.85));
    add_stop(g.get(), 0, hex(0xc8621e));
    add_stop(g.get(), 0.55, hex(0x8a3a12));
    add_stop(g.get(), 1, hex(0x40180a));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // Far leaves faint and small, near ones larger and clearer.
    scatter(w, h, 70, 97, [&](double x, double y, double scale, double turn, int n) {
        leaf(cr, x, y, 70 * scale, turn, kLeafTones[n % 6], 0.18);
    });
    scatter(w, h, 26, 98, [&](double x, double y, double scale, double turn, int n) {
        // Starting two tones further on gives near and far leaves of the same index different
        // colours.
        leaf(cr, x, y, 150 * scale, turn, kLeafTones[(n + 2) % 6], 0.32);
    });
    // Coming after both layers of leaves, the vignette applies to them as well as to the sky.
    vignette(cr, w, h, 0.4);
    ctx.reset();
    add_texture(surface, Texture{0.03, 0.015, 0.012, 170, 12, 99});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_placeholder_outline(cr, s);
    // Just the outline is drawn, in the placeholder's own line colour at lower alpha, so the leaf
    // stays fainter than the border.
    maple_leaf_path(cr, kW / 2, kH / 2, 70, 0);
    set_colour(cr, with_alpha(s.table.placeholder_line, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Sets the colours and painters of this theme over the defaults of a fresh ThemeStyle. Among them,
// symbol_rim is the pale edge that draw_symbol strokes round the burst symbols.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "autumn";
    FaceStyle& f = s.face;
    f.paper_top = hex(0xfdf6e8);
    f.paper_bottom = hex(0xf3e2c2);
    f.border = hex(0xb07a3a);
    f.border_width = 1.3;
    f.red = hex(0xc2410c);
    f.black = hex(0x3d2614);
    f.index_font = "Norasi";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.held = {Held::leaf, Held::fan, Held::sceptre};
    c.robe = {0xc2410c, 0x5a6b2a, 0x9a2a1a, 0x4a3322};
    c.accent = {0xf5a623, 0xd9822b, 0xf5a623, 0xd9822b};
    c.hair_red = {0xa0401a, 0xc8501e, 0xefe8dc};
    c.hair_black = {0x5a3418, 0x3a2010, 0xe6ded2};
    c.gold_light = 0xf7c85a;
    c.gold_dark = 0xa8701a;
    c.panel_top = hex(0xfdf0d8);
    c.panel_bottom = hex(0xf4d2a0);
    c.frame = hex(0, 0);
    c.frame_inner = hex(0xc98a3a);
    c.backdrop = hex(0xe8590c, 0.07);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xfff0d0, 0.55);
    t.placeholder_fill = hex(0xfff0d0, 0.08);
    t.shine = hex(0xffd08a);
    t.bar_dark = 0x2a1004;
    t.bar_accent = 0xff9440;
    t.symbol_rim = hex(0xfff3dc);
    return s;
}

} // namespace

// Built once, on first use, and shared by later callers through the reference.
const ThemeStyle& autumn_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
