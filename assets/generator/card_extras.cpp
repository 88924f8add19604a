// Card-sized art besides the faces: the back, the empty-pile mark, the shadows and the stock shine.
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr Rgba kBackBlueTop = hex(0x2f6cc4);
constexpr Rgba kBackBlueBottom = hex(0x17408c);
constexpr Rgba kBackGold = hex(0xe7c25a);

// The card-shadow image is 90 x 90 and is stretched over a card's box plus a margin of 9 px each side.
constexpr int kShadowSide = 90;
// The back shadow covers at most the visible strip of a face-down card: a lane's largest closed step.
constexpr int kBackShadowHeight = (CardSize::height + 6) / 7;
constexpr int kShineMargin = 16;

void draw_lattice(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double step = 11;
    cairo_set_line_width(cr, 1);
    set_colour(cr, hex(0xffffff, 0.13));
    for (double d = -(y1 - y0); d < x1 - x0; d += step) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d + (y1 - y0), y1);
        cairo_move_to(cr, x1 - d, y0);
        cairo_line_to(cr, x1 - d - (y1 - y0), y1);
    }
    cairo_stroke(cr);
    // A small diamond in every other cell, for a woven look.
    int row = 0;
    for (double y = y0; y <= y1; y += step / 2, ++row) {
        const double shift = (row % 2) * step / 2;
        for (double x = x0 + shift; x <= x1; x += step) {
            cairo_move_to(cr, x, y - 1.8);
            cairo_line_to(cr, x + 1.8, y);
            cairo_line_to(cr, x, y + 1.8);
            cairo_line_to(cr, x - 1.8, y);
            cairo_close_path(cr);
        }
    }
    set_colour(cr, hex(0xffffff, 0.16));
    cairo_fill(cr);
}

void draw_star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void draw_back_medallion(cairo_t* cr) {
    const double cx = kW / 2, cy = kH / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 1.22);
    cairo_arc(cr, 0, 0, 33, 0, 2 * M_PI);
    cairo_restore(cr);
    PatternPtr disc(cairo_pattern_create_radial(cx, cy - 10, 2, cx, cy, 44));
    add_stop(disc.get(), 0, hex(0x3b7fdb));
    add_stop(disc.get(), 1, hex(0x0f2f6e));
    cairo_set_source(cr, disc.get());
    cairo_fill_preserve(cr);
    set_colour(cr, kBackGold);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);

    draw_star(cr, cx, cy, 27, 9, 8);
    PatternPtr star(cairo_pattern_create_linear(cx, cy - 27, cx, cy + 27));
    add_stop(star.get(), 0, hex(0xfff3c4));
    add_stop(star.get(), 1, hex(0xd5a73a));
    cairo_set_source(cr, star.get());
    cairo_fill(cr);
    draw_star(cr, cx, cy, 16, 6, 4);
    set_colour(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    set_colour(cr, hex(0xc62a32));
    cairo_fill(cr);
}

// Small suit marks in the four corners of the inner frame.
void draw_back_corners(cairo_t* cr) {
    const double inset = 22;
    const Suit suits[4] = {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};
    const double xs[2] = {inset, kW - inset};
    const double ys[2] = {inset, kH - inset};
    for (int i = 0; i < 4; ++i) fill_suit(cr, suits[i], xs[i % 2], ys[i / 2], 12, hex(0xffffff, 0.55));
}

void draw_shadow_core(cairo_t* cr) {
    rounded_rect(cr, 6.5, 5.5, kShadowSide - 13, kShadowSide - 11, 7);
    set_colour(cr, hex(0x000000));
    cairo_fill(cr);
}

void draw_back_shadow(cairo_t* cr) {
    PatternPtr fade(cairo_pattern_create_linear(0, 0, 0, kBackShadowHeight));
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        add_stop(fade.get(), t, hex(0x000000, 0.34 * std::pow(t, 1.6)));
    }
    cairo_rectangle(cr, 1, 0, kW - 2, kBackShadowHeight);
    cairo_set_source(cr, fade.get());
    cairo_fill(cr);
}

void draw_shine(cairo_t* cr) {
    const double m = kShineMargin;
    cairo_save(cr);
    cairo_translate(cr, m, m);
    PatternPtr band(cairo_pattern_create_linear(0, 0, kW, kH));
    add_stop(band.get(), 0.0, hex(0xffffff, 0.18));
    add_stop(band.get(), 0.38, hex(0xffffff, 0.25));
    add_stop(band.get(), 0.5, hex(0xffffff, 0.75));
    add_stop(band.get(), 0.62, hex(0xffffff, 0.25));
    add_stop(band.get(), 1.0, hex(0xffffff, 0.18));
    draw_card_outline_path(cr, 0);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void draw_card_back(cairo_t* cr) {
    draw_card_outline_path(cr, 0.5);
    set_colour(cr, hex(0xfbfbf9));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x9da3ad));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    const double inset = 6;
    rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, CardSize::corner_radius - 4);
    PatternPtr blue(cairo_pattern_create_radial(kW / 2, kH / 2, 10, kW / 2, kH / 2, kH * 0.62));
    add_stop(blue.get(), 0, kBackBlueTop);
    add_stop(blue.get(), 1, kBackBlueBottom);
    cairo_set_source(cr, blue.get());
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    draw_lattice(cr, inset, inset, kW - inset, kH - inset);
    cairo_restore(cr);

    rounded_rect(cr, 11, 11, kW - 22, kH - 22, 5);
    set_colour(cr, hex(0xffffff, 0.6));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    rounded_rect(cr, 14.5, 14.5, kW - 29, kH - 29, 3);
    set_colour(cr, with_alpha(kBackGold, 0.7));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    draw_back_corners(cr);
    draw_back_medallion(cr);
}

void add_card_back(AssetWriter& out) {
    add_single_frame(out, asset_names::kCardbackMain, CardSize::width, CardSize::height, draw_card_back);
}

void draw_card_placeholder(cairo_t* cr) {
    draw_card_outline_path(cr, 2);
    set_colour(cr, hex(0xffffff, 0.10));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xffffff, 0.42));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rounded_rect(cr, 9, 9, kW - 18, kH - 18, CardSize::corner_radius - 5);
    set_colour(cr, hex(0xffffff, 0.14));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void add_card_placeholder(AssetWriter& out) {
    add_single_frame(out, asset_names::kCardPlaceholderMain, CardSize::width, CardSize::height,
                     draw_card_placeholder);
}

SpriteSheet make_card_shadow() {
    SpriteSheet shadow(1, 1, kShadowSide, kShadowSide);
    shadow.draw_frames([](cairo_t* cr, int) { draw_shadow_core(cr); });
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

void add_hint_shine(AssetWriter& out) {
    const int w = CardSize::width + 2 * kShineMargin;
    const int h = CardSize::height + 2 * kShineMargin;
    // The outer glow: the card's outline, stroked and blurred.
    SpriteSheet sheet(1, 1, w, h);
    sheet.draw_frames([](cairo_t* cr, int) {
        cairo_translate(cr, kShineMargin, kShineMargin);
        draw_card_outline_path(cr, -2);
        set_colour(cr, hex(0xffffff, 0.95));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    blur_surface(sheet.surface(), 4.5);
    ContextPtr cr = make_context(sheet.surface());
    draw_shine(cr.get());
    cairo_surface_flush(sheet.surface());
    out.add_sprite(asset_names::kHintShineMain, sheet);
}

} // namespace kl::art
