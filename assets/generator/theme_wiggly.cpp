// Wiggly: a cartoon deck where every line wobbles. Bold dark outlines round candy colours, aces on a
// zigzag burst, wobbling jesters of courts; a back of wavy candy stripes; the table rippling in
// stripes of pink, yellow, mint and lilac.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"
#include "assets/generator/table_art.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

namespace {

// Draws the cartoon deck by laying plain cairo paths, bending them with wobble_path and stroking
// or filling the result in candy colours. wobbly_stroke serves the outlines of the face, the back
// and the empty place, while wavy_bands paints the stripes of both the back and the table at
// different sizes. make_style ties these functions and the palette into a ThemeStyle, which
// wiggly_theme builds once and shares. The helpers act on the context's current path and line
// settings, so callers must lay the path, and any dash, beforehand.
constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kLine = hex(0x2b1d3a);
// Users of this list wrap their index with % 5, so a change in its length must be made there too.
constexpr unsigned kCandy[] = {0xff8ab8, 0xffd84a, 0x6ee0c0, 0xb89aff, 0x7ac8ff};

// Bends and strokes the path the caller has laid, then leaves it empty. Cap and dash are left as
// the caller set them, which placeholder relies on; the round join stays on afterwards.
void wobbly_stroke(cairo_t* cr, const Rgba& colour, double width, double amplitude, double wavelength) {
    wobble_path(cr, amplitude, wavelength, 1.3);
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A wobbling outline round the card and a squiggle at its foot.
void decorate(cairo_t* cr, const ThemeStyle&, int card_id) {
    rounded_rect(cr, 3.5, 3.5, kW - 7, kH - 7, CardSize::corner_radius - 3);
    // The id picks the colour, so it must not be negative: a negative remainder would index before
    // the array.
    wobbly_stroke(cr, hex(kCandy[card_id % 5]), 2.4, 1.2, 30);
    // Thirteen ids make a suit, and the top three values get no squiggle: id 22 gives 10 and draws
    // one, id 23 gives 11 and stops here.
    if (card_id % 13 + 1 > 10) return;
    cairo_move_to(cr, kW - 38, kH - 12);
    // A zigzag 27 wide in six steps, odd points 4 above the base line and even ones 2 below it.
    for (int i = 1; i <= 6; ++i) cairo_line_to(cr, kW - 38 + i * 4.5, kH - 12 + (i % 2 ? -4 : 2));
    // Two places further round the palette, so the squiggle never has the outline's colour.
    set_colour(cr, hex(kCandy[(card_id + 2) % 5]));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The ace: a zigzag burst of candy colour behind a big wobbling suit.
void ace(cairo_t* cr, Ink& ink, const ThemeStyle&, Suit suit) {
    const double cx = kW / 2, cy = 124;
    // The outer burst's valleys lie at 44, just where the tips of the paler burst reach, so a ring
    // of the stronger yellow shows all round.
    star_path(cr, cx, cy, 60, 44, 14, 0.1);
    ink.fill(hex(0xffe07a));
    star_path(cr, cx, cy, 44, 34, 10);
    ink.fill(hex(0xfff4c0));
    ink_suit(ink, suit, cx, cy, suit == Suit::spades ? 66 : 60, false, true);
}

// Waves of candy colour, each band outlined.
void wavy_bands(cairo_t* cr, double w, double h, double band, double amplitude, double wavelength, double line,
                double tilt) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, tilt);
    // Half the diagonal reaches the corners at any tilt, and one band more covers the waves at the
    // rim as long as the amplitude is below the band's height. An area of 300 by 400 with bands of
    // 18 gives 250 + 18 = 268.
    const double reach = std::hypot(w, h) / 2 + band;
    int n = 0;
    for (double y = -reach; y < reach; y += band, ++n) {
        cairo_move_to(cr, -reach, y);
        // Out along the top edge, then back along the bottom with the same sine, so a band keeps
        // its height and its lower edge is exactly the next one's upper edge.
        for (double x = -reach; x <= reach; x += 6) cairo_line_to(cr, x, y + amplitude * std::sin(x * 2 * M_PI / wavelength));
        for (double x = reach; x >= -reach; x -= 6)
            cairo_line_to(cr, x, y + band + amplitude * std::sin(x * 2 * M_PI / wavelength));
        cairo_close_path(cr);
        set_colour(cr, hex(kCandy[n % 5]));
        // Each fill covers the lower half of the previous band's outline; the stroke that follows
        // draws the shared edge again.
        cairo_fill_preserve(cr);
        set_colour(cr, with_alpha(kLine, 0.8));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void back(cairo_t* cr, const ThemeStyle&) {
    card_edge(cr, hex(0xffffff), kLine);
    cairo_save(cr);
    back_panel_path(cr, 6, 8);
    cairo_clip(cr);
    wavy_bands(cr, kW, kH, 18, 5, 48, 1.6, -0.5);
    // Ends the clip before the outline, which would otherwise lose its outer half.
    cairo_restore(cr);
    // Clipping used up the path, so the panel is laid again.
    back_panel_path(cr, 6, 8);
    wobbly_stroke(cr, kLine, 2.4, 1, 28);
    cairo_arc(cr, kW / 2, kH / 2, 32, 0, 2 * M_PI);
    // The circle is wobbled before it is filled, so fill and outline share one bent shape.
    wobble_path(cr, 1.6, 40, 0.3);
    fill_outlined(cr, hex(0xffffff), kLine, 2.4);
    star_path(cr, kW / 2, kH / 2, 24, 11, 5);
    wobble_path(cr, 1.2, 30, 0.9);
    fill_outlined(cr, hex(0xffd84a), kLine, 2.2);
}

void background(cairo_surface_t* surface, const ThemeStyle&) {
    ContextPtr ctx = make_context(surface);
    cairo_t* cr = ctx.get();
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    wavy_bands(cr, w, h, 150, 34, 520, 5, -0.35);
    // Soften the stripes so the cards stand out, and scatter squiggles.
    cairo_rectangle(cr, 0, 0, w, h);
    // Goes over the stripes but under the squiggles, which keep their own strength.
    set_colour(cr, hex(0xffffff, 0.28));
    cairo_fill(cr);
    scatter(w, h, 40, 171, [&](double x, double y, double scale, double turn, int n) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        cairo_move_to(cr, -40 * scale, 0);
        // Points zigzag by 10 either side of the middle line while x runs from -40 to 40, all
        // times scale.
        for (int i = 1; i <= 8; ++i) cairo_line_to(cr, (-40 + i * 10) * scale, (i % 2 ? -10 : 10) * scale);
        // The turned path survives the restore, since cairo stores points already transformed.
        cairo_restore(cr);
        // Odd squiggles are white and fairly strong, even ones dark and faint.
        set_colour(cr, hex(n % 2 ? 0xffffff : 0x2b1d3a, n % 2 ? 0.55 : 0.18));
        cairo_set_line_width(cr, 7 * scale);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    // The context is released before the texture is added to the surface.
    ctx.reset();
    add_texture(surface, Texture{0.015, 0.01, 0.01, 220, 12, 173});
}

void placeholder(cairo_t* cr, const ThemeStyle& s) {
    draw_card_outline_path(cr, 3);
    set_colour(cr, s.table.placeholder_fill);
    cairo_fill(cr);
    // The fill cleared the outline, so it is laid once more for the dashes.
    draw_card_outline_path(cr, 3);
    const double dashes[] = {9, 7};
    cairo_set_dash(cr, dashes, 2, 0);
    // Round caps add half the width of 4 at both ends, so dashes of 9 and gaps of 7 look like 13
    // and 3.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    wobbly_stroke(cr, s.table.placeholder_line, 4, 1.5, 36);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A wobbling line along the bars' inner edge.
void bar_texture(cairo_t* cr, const ThemeStyle&, double width, double height, bool top) {
    // The inner edge is the bottom of the top bar and the top of the other one.
    const double y = top ? height - 14 : 12;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= width; x += 8) cairo_line_to(cr, x, y + 4 * std::sin(x / 30));
    set_colour(cr, hex(0xffd84a, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The figure of the courts is not set, so it keeps its default. placeholder_line is set because
// placeholder strokes with it.
ThemeStyle make_style() {
    ThemeStyle s;
    s.id = "wiggly";
    FaceStyle& f = s.face;
    f.ink = InkMode::cartoon;
    f.paper_top = hex(0xfffef6);
    f.paper_bottom = hex(0xfff3d8);
    f.border = kLine;
    f.border_width = 2;
    f.red = hex(0xff3050);
    f.black = hex(0x2e2a8a);
    f.index_font = "DejaVu Sans";
    f.decorate = decorate;
    f.ace = ace;
    CourtStyle& c = s.court;
    c.held = {Held::star_wand, Held::fan, Held::sceptre};
    c.robe = {0xff6a3d, 0x3ad07a, 0xff4f8a, 0x4a7aff};
    c.accent = {0xffd23f, 0x3ad0e0, 0xffd23f, 0xff8ab8};
    c.hair_red = {0xff8a2a, 0xffd84a, 0xffffff};
    c.hair_black = {0x6a3aff, 0x2ac0a0, 0xffffff};
    c.skin = 0xffd6b8;
    c.gold_light = 0xffe84a;
    c.gold_dark = 0xf0a800;
    c.panel_top = hex(0xfff6c8);
    c.panel_bottom = hex(0xffe08a);
    // Zero alpha makes this frame colour fully transparent.
    c.frame = hex(0, 0);
    c.frame_inner = hex(0xffffff);
    c.backdrop = hex(0xff8ab8, 0.18);
    TableStyle& t = s.table;
    t.back = back;
    t.background = background;
    t.placeholder = placeholder;
    t.placeholder_line = hex(0xffffff, 0.9);
    t.placeholder_fill = hex(0xffffff, 0.25);
    t.shine = hex(0xfff2a0);
    t.bar_dark = 0x2b1d3a;
    t.bar_accent = 0xffd84a;
    t.bar_texture = bar_texture;
    return s;
}

} // namespace

// The style is made on the first call and lives until the program ends, so callers may keep the
// reference.
const ThemeStyle& wiggly_theme() {
    static const ThemeStyle style = make_style();
    return style;
}

} // namespace kl::art
