// Card-sized art besides the faces: the back, the empty-pile mark, the shadows and the stock shine.
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/card_art.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;

// The card-shadow image is 90 x 90 and is stretched over a card's box plus a margin of 9 px each side.
constexpr int kShadowSide = 90;
// The back shadow covers at most the visible strip of a face-down card: a lane's largest closed step.
constexpr int kBackShadowHeight = (CardSize::height + 6) / 7;
// The glow stroke in make_hint_shine reaches 5.5 px outside the card, which leaves 10.5 px of this
// margin for its blur to fade.
constexpr int kShineMargin = 16;

void draw_shadow_core(cairo_t* cr) {
    // The core stops short of the image edges, by 6.5 px at the sides and 5.5 px above and below,
    // to give the blur in make_card_shadow room to spread.
    rounded_rect(cr, 6.5, 5.5, kShadowSide - 13, kShadowSide - 11, 7);
    set_colour(cr, hex(0x000000));
    cairo_fill(cr);
}

void draw_back_shadow(cairo_t* cr) {
    PatternPtr fade(cairo_pattern_create_linear(0, 0, 0, kBackShadowHeight));
    // Cairo blends linearly between stops, so nine of them trace the power curve. Alpha runs from
    // 0 at the top to 0.34 at the bottom, and is only about 0.11 halfway down.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        add_stop(fade.get(), t, hex(0x000000, 0.34 * std::pow(t, 1.6)));
    }
    cairo_rectangle(cr, 1, 0, kW - 2, kBackShadowHeight);
    cairo_set_source(cr, fade.get());
    cairo_fill(cr);
}

void draw_shine(cairo_t* cr, const Rgba& colour) {
    const double m = kShineMargin;
    cairo_save(cr);
    cairo_translate(cr, m, m);
    // The gradient line runs from the card's top-left to its bottom-right corner, so the bright
    // band at its middle crosses the card diagonally.
    PatternPtr band(cairo_pattern_create_linear(0, 0, kW, kH));
    add_stop(band.get(), 0.0, with_alpha(colour, 0.18));
    add_stop(band.get(), 0.38, with_alpha(colour, 0.25));
    add_stop(band.get(), 0.5, with_alpha(mix(colour, hex(0xffffff), 0.6), 0.75));
    add_stop(band.get(), 0.62, with_alpha(colour, 0.25));
    add_stop(band.get(), 1.0, with_alpha(colour, 0.18));
    draw_card_outline_path(cr, 0);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void draw_card_back(cairo_t* cr, const ThemeStyle& s) {
    // A theme without a back function leaves the cell transparent.
    if (s.table.back) s.table.back(cr, s);
}

void draw_placeholder_outline(cairo_t* cr, const ThemeStyle& s) {
    // The 3 px line is centred on a path 2 px inside the card, so its outer edge stays 0.5 px
    // within the cell and is not clipped.
    draw_card_outline_path(cr, 2);
    set_colour(cr, s.table.placeholder_fill);
    cairo_fill_preserve(cr);
    set_colour(cr, s.table.placeholder_line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_card_placeholder(cairo_t* cr, const ThemeStyle& s) {
    // A theme's own function replaces the whole mark, inner line included; it has to call
    // draw_placeholder_outline itself if it wants the plain shape beneath.
    if (s.table.placeholder) {
        s.table.placeholder(cr, s);
        return;
    }
    draw_placeholder_outline(cr, s);
    rounded_rect(cr, 9, 9, kW - 18, kH - 18, CardSize::corner_radius - 5);
    set_colour(cr, with_alpha(s.table.placeholder_line, s.table.placeholder_line.a / 3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

SpriteSheet make_card_back(const ThemeStyle& s) {
    SpriteSheet sheet(1, 1, CardSize::width, CardSize::height);
    sheet.draw_frames([&s](cairo_t* cr, int) { draw_card_back(cr, s); });
    return sheet;
}

SpriteSheet make_card_placeholder(const ThemeStyle& s) {
    SpriteSheet sheet(1, 1, CardSize::width, CardSize::height);
    sheet.draw_frames([&s](cairo_t* cr, int) { draw_card_placeholder(cr, s); });
    return sheet;
}

SpriteSheet make_card_shadow() {
    SpriteSheet shadow(1, 1, kShadowSide, kShadowSide);
    shadow.draw_frames([](cairo_t* cr, int) { draw_shadow_core(cr); });
    // Blurring works on finished pixels, so it has to follow draw_frames.
    blur_surface(shadow.surface(), 2.6);
    return shadow;
}

SpriteSheet make_card_back_shadow() {
    SpriteSheet back(1, 1, CardSize::width, kBackShadowHeight);
    back.draw_frames([](cairo_t* cr, int) { draw_back_shadow(cr); });
    return back;
}

void add_card_shadows(AssetWriter& out) {
    out.add_sprite(asset_names::kCardShadow, make_card_shadow());
    out.add_sprite(asset_names::kCardBackShadow, make_card_back_shadow(), Origin::bottom_centre);
}

SpriteSheet make_hint_shine(const ThemeStyle& s) {
    const int w = CardSize::width + 2 * kShineMargin;
    const int h = CardSize::height + 2 * kShineMargin;
    // The outer glow: the card's outline, stroked and blurred.
    SpriteSheet sheet(1, 1, w, h);
    const Rgba colour = s.table.shine;
    sheet.draw_frames([&colour](cairo_t* cr, int) {
        cairo_translate(cr, kShineMargin, kShineMargin);
        // The negative inset grows the outline by 2 px on each side, to 148 x 204 with a corner
        // radius of 13.
        draw_card_outline_path(cr, -2);
        set_colour(cr, with_alpha(colour, 0.95));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    // Only the glow is to be soft, so the blur runs before the shine is drawn over it.
    blur_surface(sheet.surface(), 4.5);
    // draw_frames has already destroyed its context, so the second layer needs a new one. It has
    // no offset yet, and draw_shine moves in by the margin itself.
    ContextPtr cr = make_context(sheet.surface());
    draw_shine(cr.get(), colour);
    // Completes pending drawing, as draw_frames does, before the sheet is handed on.
    cairo_surface_flush(sheet.surface());
    return sheet;
}

} // namespace kl::art
