/*
 * Paints the table's sprites with cairo, either returning them as a SpriteSheet or handing them to
 * an AssetWriter. A theme can plug in its own background and symbol painters; without a symbol
 * painter, draw_symbol supplies the four suits. The markers and helper sprites take no theme and
 * are drawn in white.
 */
#include "assets/generator/table_art.hpp"

#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr int kMarkerSide = 96;

// The arms run from 21 to 75 in the 96-unit cell, and the round caps of the 12-wide line add 6 at
// both ends, so the mark spans 15 to 81.
void draw_marker_x(cairo_t* cr) {
    const double c = kMarkerSide / 2.0, r = 27;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    set_colour(cr, hex(0xffffff));
    cairo_move_to(cr, c - r, c - r);
    cairo_line_to(cr, c + r, c + r);
    cairo_move_to(cr, c + r, c - r);
    cairo_line_to(cr, c - r, c + r);
    cairo_stroke(cr);
}

void draw_marker_o(cairo_t* cr) {
    const double c = kMarkerSide / 2.0;
    cairo_set_line_width(cr, 11);
    set_colour(cr, hex(0xffffff));
    cairo_arc(cr, c, c, 31, 0, 2 * M_PI);
    cairo_stroke(cr);
}

// A rim in the theme's rim colour keeps the dark suits visible on its table.
void draw_symbol(cairo_t* cr, const ThemeStyle& style, int suit_index, double side) {
    // The frame number becomes the suit by a plain cast, so the order of frames in the sheet is
    // the order of the Suit enumerators.
    const Suit suit = static_cast<Suit>(suit_index);
    const double c = side / 2.0, size = side * 0.8;
    cairo_new_path(cr);
    suit_path(cr, suit, c, c, size);
    set_colour(cr, style.table.symbol_rim);
    // The stroke straddles the outline: half of it, side * 0.05, lies outside and forms the rim.
    // The suit is inked afterwards to cover the inner half, so the rim has to come first.
    cairo_set_line_width(cr, side * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Ink ink(cr, style);
    ink_suit(ink, suit, c, c, size, false, true);
}

void draw_glow(cairo_t* cr, double side) {
    const double c = side / 2;
    PatternPtr g(cairo_pattern_create_radial(c, c, 0, c, c, c));
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        // The bell curve alone would still be about 0.011 at the edge; the factor 1 - t brings it
        // to exactly 0 there, so no disc shows. Halfway out the alpha is about 0.16.
        add_stop(g.get(), t, hex(0xffffff, std::exp(-4.5 * t * t) * (1 - t)));
    }
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

} // namespace

SpriteSheet make_background(const ThemeStyle& style) {
    SpriteSheet sheet(1, 1, kBackgroundWidth, kBackgroundHeight, CAIRO_FORMAT_RGB24);
    if (style.table.background) style.table.background(sheet.surface(), style);
    cairo_surface_flush(sheet.surface());
    return sheet;
}

SpriteSheet make_card_symbols(const ThemeStyle& style) {
    const int side = style.table.symbol_side;
    SpriteSheet sheet(4, 4, side, side);
    sheet.draw_frames([&](cairo_t* cr, int n) {
        if (style.table.symbol) style.table.symbol(cr, style, n, side);
        else draw_symbol(cr, style, n, side);
    });
    if (style.face.ink == InkMode::neon) {
        // Neon symbols glow like the deck's pips: a blurred copy under the sharp one.
        SurfacePtr glow = make_surface(4 * side, side);
        // The blur needs its own copy of the strip, since blurring the sheet itself would lose the
        // sharp symbols.
        ContextPtr g = make_context(glow.get());
        cairo_set_source_surface(g.get(), sheet.surface(), 0, 0);
        cairo_paint(g.get());
        blur_surface(glow.get(), side * 0.07);
        ContextPtr cr = make_context(sheet.surface());
        // DEST_OVER paints beneath what is already there, so the glow fills in around the finished
        // symbols without veiling them.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_surface(cr.get(), glow.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_surface_flush(sheet.surface());
    }
    return sheet;
}

void add_vegas_markers(AssetWriter& out) {
    add_single_frame(out, asset_names::kVegasMarkerX, kMarkerSide, kMarkerSide, draw_marker_x);
    add_single_frame(out, asset_names::kVegasMarkerO, kMarkerSide, kMarkerSide, draw_marker_o);
}

void add_engine_helpers(AssetWriter& out) {
    add_single_frame(out, asset_names::kPixel, 4, 4, [](cairo_t* cr) {
        set_colour(cr, hex(0xffffff));
        cairo_paint(cr);
    });
    add_single_frame(out, asset_names::kGlow, 128, 128, [](cairo_t* cr) { draw_glow(cr, 128); });
}

} // namespace kl::art
