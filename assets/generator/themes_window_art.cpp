// Art of the themes window and the shop. The tiles and the header are white shapes whose alpha the theme
// art takes, framed by a light rim over a deep blue lip like the toolkit's windows; a chosen part glows
// gold; pointing white gloves mark the parts still to choose. The unlock button is the toolkit's raised
// pill in green (or grey when too dear) with a golden padlock that springs open now and then. Shop tiles
// are light blue panels with a red sticker and a golden button.
#include "assets/generator/themes_window_art.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ui_art.hpp"

namespace kl::art {

namespace {

using namespace asset_names;

// Paints the pictures of the themes window and the shop and adds them to the asset writer under
// their names. Each draw function works from the top left of its own surface in fixed coordinates,
// and add_themes_window_art at the end gives that surface its size, so the two must be changed
// together. The card shine and the padlock are animated: they get a frame number, turn it into a
// position from 0 to 1, and look at rest in the first and last frame. Coins, pills and the glove
// are shared shapes, recoloured or reused for several pictures.
constexpr Rgba kWhite = hex(0xffffff);
constexpr Rgba kNavy = hex(0x0a2258);
constexpr Rgba kRimLight = hex(0xe6f4ff);
constexpr Rgba kRimBlue = hex(0x8fcaff);
constexpr Rgba kLipBlue = hex(0x123a82);
// Sizes the sprite sheet and sets the pace in shine_pos; both must use the same count, or the
// sweep would end early or be cut off.
constexpr int kShineFrames = 12;
// Shared in the same way by draw_padlock and its sheet.
constexpr int kEmblemFrames = 18;

// A diagonal band of light at position t (nothing before 0 or past 1); clipped by the caller.
void shine_band(cairo_t* cr, double w, double h, double t, double alpha) {
    if (t <= 0 || t >= 1) return;
    // The top left corner of the band travels from -0.7w to 0.7w + 0.7h, so it enters from beyond
    // the left edge. For w = 100 and h = 140 that is -70 to 168.
    const double x = -w * 0.7 + t * (w * 1.4 + h * 0.7);
    // The slanted shape runs 2 pixels past the top and bottom, so its soft ends fall outside the
    // picture.
    cairo_move_to(cr, x, -2);
    cairo_line_to(cr, x + w * 0.4, -2);
    cairo_line_to(cr, x + w * 0.4 - h * 0.7, h + 2);
    cairo_line_to(cr, x - h * 0.7, h + 2);
    cairo_close_path(cr);
    // The gradient is level while the band is slanted, so it is set where the band lies at half
    // height.
    PatternPtr g(cairo_pattern_create_linear(x - h * 0.35, 0, x - h * 0.35 + w * 0.4, 0));
    // Strength follows a half sine: nothing at either end, full alpha at t = 0.5. The light fades
    // in and out instead of jumping.
    const double a = alpha * std::sin(t * M_PI);
    add_stop(g.get(), 0, with_alpha(kWhite, 0));
    add_stop(g.get(), 0.5, with_alpha(kWhite, a));
    add_stop(g.get(), 1, with_alpha(kWhite, 0));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// Frame 0 gives 0 and the last frame gives 1, and shine_band draws nothing for either. With 12
// frames, frames 1 to 10 show light. The count must be above 1, or a later frame would divide by
// zero.
double shine_pos(int frame, int frames) { return frame == 0 ? 0 : static_cast<double>(frame) / (frames - 1); }

// ---- Tiles and the header ------------------------------------------------------------------------

void draw_tile_plate(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 90, 90, 22);
    // fill_linear only sets the gradient as the source; the fill or stroke after it does the
    // painting.
    fill_linear(cr, 0, 90, {{0, hex(0x2c5fb8)}, {1, hex(0x17397a)}});
    cairo_fill(cr);
}

// The plate sits at x 5..95, y 0..90; the rim runs round it and a deeper lip lies under it.
void draw_tile_border(cairo_t* cr) {
    rounded_rect(cr, 0, 1, 100, 99, 26);
    set_colour(cr, kLipBlue);
    cairo_fill(cr);
    // Ends at 93 while the lip below goes on to 100, so 7 pixels of dark blue show under the rim.
    rounded_rect(cr, 0, 0, 100, 93, 26);
    fill_linear(cr, 0, 93, {{0, kRimLight}, {0.5, kRimBlue}, {1, hex(0x5aa2ee)}});
    cairo_fill(cr);
    // The plate's own place stays clear, with a fine dark line round it that frames the art.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Erases rim and lip alike, leaving a hole the size and shape of draw_tile_plate.
    rounded_rect(cr, 5, 0, 90, 90, 22);
    cairo_fill(cr);
    // Without going back to OVER, the strokes below would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Set in by half the line's width, so the stroke's outer side lies exactly on the edge of the
    // hole.
    rounded_rect(cr, 5.75, 0.75, 88.5, 88.5, 21.25);
    set_colour(cr, hex(0x06183f, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The lip's top edge catches the light.
    cairo_move_to(cr, 24, 96.5);
    // A 1-pixel line centred on 96.5 fills one row of pixels cleanly; on a whole number it would
    // smear over two.
    cairo_line_to(cr, 76, 96.5);
    set_colour(cr, hex(0x5f9ae8, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A golden ring where the border is, glowing a little inwards.
void draw_frame_glow(cairo_t* cr) {
    // The glow gets a surface of its own, because blurring the target directly would soften
    // everything on it. The inner block ends the drawing context before the blur starts.
    SurfacePtr soft = make_surface(100, 100);
    {
        ContextPtr s = make_context(soft.get());
        rounded_rect(s.get(), 3, 2, 94, 95, 25);
        set_colour(s.get(), hex(0xffe27a, 0.95));
        cairo_set_line_width(s.get(), 9);
        cairo_stroke(s.get());
    }
    blur_surface(soft.get(), 3);
    // The soft glow goes down first, so the sharp ring stands on top of it.
    cairo_set_source_surface(cr, soft.get(), 0, 0);
    cairo_paint(cr);
    rounded_rect(cr, 2.5, 1.5, 95, 96, 25);
    set_colour(cr, hex(0xffd23f));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A thin pale line along the middle of the 4-pixel gold one makes the ring look round.
    rounded_rect(cr, 2.5, 1.5, 95, 96, 25);
    set_colour(cr, hex(0xfff6c8, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Uses the same two blues as draw_tile_plate; change them together to keep the header and tiles
// alike.
void draw_header_plate(cairo_t* cr) {
    rounded_rect(cr, 0, 0, 90, 50, 20);
    fill_linear(cr, 0, 50, {{0, hex(0x2c5fb8)}, {1, hex(0x17397a)}});
    cairo_fill(cr);
}

// The header's rim over its 64-px shape, and an 8-px lip below it.
void draw_header_border(cairo_t* cr) {
    // The lip is drawn as a full shape down to 72, and the erasing below takes away all but its
    // part under the header.
    rounded_rect(cr, 0, 2, 90, 70, 22);
    set_colour(cr, kLipBlue);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Must match the 64-pixel shape of the header, or the art would show a gap or be covered by
    // the lip.
    rounded_rect(cr, 0, 0, 90, 64, 20);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // A 3-pixel stroke set in by 1.5 covers exactly the outer 3 pixels of the shape.
    rounded_rect(cr, 1.5, 1.5, 87, 61, 18.5);
    fill_linear(cr, 0, 64, {{0, kRimLight}, {1, kRimBlue}});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // This stroke starts 2.9 pixels in, just under the rim's inner side, so no light gap is left
    // between the two.
    rounded_rect(cr, 3.5, 3.5, 83, 57, 16.5);
    set_colour(cr, hex(0x06183f, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- Card glow and shine ------------------------------------------------------------------------

constexpr int kGlowMargin = 26;

// A plain shape 6 pixels larger than the card on each side; the blur is put on when the frame is
// added. Of the margin of 26, 20 pixels are left for the glow to fade in.
void draw_card_glow(cairo_t* cr) {
    rounded_rect(cr, kGlowMargin - 6, kGlowMargin - 6, CardSize::width + 12, CardSize::height + 12,
                 CardSize::corner_radius + 6);
    set_colour(cr, hex(0xffe06a, 0.95));
    cairo_fill(cr);
}

// The outline clip keeps the slanted band off the rounded corners, and the restore removes it
// again.
void draw_card_shine(cairo_t* cr, int frame) {
    cairo_save(cr);
    draw_card_outline_path(cr, 1);
    cairo_clip(cr);
    shine_band(cr, CardSize::width, CardSize::height, shine_pos(frame, kShineFrames), 0.7);
    cairo_restore(cr);
}

// ---- The pointing hand ----------------------------------------------------------------------------

constexpr int kFingerW = 84, kFingerH = 112;

// Only builds the path of three overlapping shapes; draw_finger uses it for both the shadow and
// the glove.
void glove_path(cairo_t* cr) {
    cairo_new_path(cr);
    rounded_rect(cr, 30, 6, 22, 62, 11);             // the index finger
    rounded_rect(cr, 20, 48, 52, 46, 17);            // the fist
    // Starts the thumb separately; otherwise cairo would draw a line from the fist to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 22, 66);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);            // the thumb
    // The squashed scale is undone before anything is stroked, so the thumb's outline is as thick
    // as the rest.
    cairo_restore(cr);
}

void draw_finger(cairo_t* cr) {
    cairo_save(cr);
    // Moves the same shape 3 right and 4 down for the shadow, then the restore puts the origin
    // back.
    cairo_translate(cr, 3, 4);
    glove_path(cr);
    set_colour(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    // The cuff.
    rounded_rect(cr, 22, 88, 48, 18, 6);
    // The cuff is painted before the glove, so the fist, which ends at 94, overlaps the cuff's top
    // at 88.
    fill_linear(cr, 88, 106, {{0, hex(0x4aa3ff)}, {1, hex(0x1d5fc4)}});
    cairo_fill_preserve(cr);
    set_colour(cr, kNavy);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glove_path(cr);
    // The finger, fist and thumb overlap; with the even-odd rule the shared areas would come out
    // as holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    set_colour(cr, kNavy);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Outline first, fill second: the white covers the inner half of the line and the places where
    // the shapes cross, leaving one clean contour 2.5 pixels wide.
    cairo_stroke_preserve(cr);
    fill_linear(cr, 6, 94, {{0, kWhite}, {1, hex(0xd5e6f8)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Folded fingers and a nail.
    set_colour(cr, hex(0x7f9cc2));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three short creases on the right of the fist, gathered into one path and stroked together.
    for (double y : {60.0, 71.0, 82.0}) {
        cairo_move_to(cr, 55, y);
        cairo_line_to(cr, 69, y);
    }
    cairo_stroke(cr);
    rounded_rect(cr, 35, 10, 12, 11, 5);
    set_colour(cr, hex(0xc9dbf2));
    cairo_fill(cr);
}

// ---- Shop button of the header ---------------------------------------------------------------------

void draw_shop_button(cairo_t* cr) {
    draw_raised_pill(cr, 72, 72, 20, hex(0xffc74a), hex(0xf0901c), hex(0xa85808));
    // A white shopping bag with its handle and a gold coin on it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // With y pointing down, going from pi to 2 pi passes over the top, which makes the handle's
    // arch. Its ends meet the top of the bag at y = 27.
    cairo_arc(cr, 36, 27, 9, M_PI, 2 * M_PI);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 27);
    cairo_line_to(cr, 52, 27);
    cairo_line_to(cr, 55, 54);
    cairo_line_to(cr, 17, 54);
    cairo_close_path(cr);
    set_colour(cr, kWhite);
    cairo_fill(cr);
    cairo_arc(cr, 36, 41, 8, 0, 2 * M_PI);
    // The gradient spans just the coin, from 41 - 8 to 41 + 8.
    fill_linear(cr, 33, 49, {{0, kCoinGoldLight}, {1, kCoinGoldDark}});
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// ---- Coins and the padlock ----------------------------------------------------------------------------

void draw_plain_coin(cairo_t* cr, double side, const Rgba& light, const Rgba& mid, const Rgba& dark, const Rgba& edge) {
    // The 3 pixels kept free hold the outer half of the edge stroke. At a side of 120 that half is
    // 2.4; above a side of 150 it would be cut off.
    const double c = side / 2, r = side / 2 - 3;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    fill_linear(cr, c - r, c + r, {{0, light}, {0.45, mid}, {1, dark}});
    cairo_fill_preserve(cr);
    set_colour(cr, edge);
    cairo_set_line_width(cr, side * 0.04);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r * 0.72, 0, 2 * M_PI);
    // The gradient is turned round, dark above and light below, so this ring looks pressed into
    // the coin.
    fill_linear(cr, c - r, c + r, {{0, dark}, {1, light}});
    cairo_fill(cr);
    // The flat face leaves a ring of 0.08 r of that gradient showing.
    cairo_arc(cr, c, c, r * 0.64, 0, 2 * M_PI);
    set_colour(cr, mid);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between 0.42 r and 0.18 r, which makes a five-pointed star with its
        // first tip straight up.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.18 : 0.42) * r;
        // The path is empty after the fill, so the first line_to only sets the starting point.
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    set_colour(cr, with_alpha(light, 0.95));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Size of one padlock frame, used only for its sheet; the drawing has its own fixed coordinates.
constexpr int kEmblemW = 150, kEmblemH = 150;

// Frame n: the shackle rises and drops back, the lock gives a little hop, and sparkles flash. The lock
// stands in the left half: the right half of the emblem lies over the button's coin.
void draw_padlock(cairo_t* cr, int frame) {
    // Divides by the frame count less one, so the last frame reaches exactly 1 and ends in the
    // same pose as frame 0; the animation can repeat without a jump.
    const double t = frame == 0 ? 0 : static_cast<double>(frame) / (kEmblemFrames - 1);
    // Up to 16 pixels and back in a half sine, highest midway.
    const double lift = std::sin(t * M_PI) * 16;
    // A full sine that dies down: about 3 pixels up at t = 0.25, then 1 pixel down at 0.75, and
    // still at the end.
    const double hop = std::sin(t * M_PI * 2) * (1 - t) * 4;
    const double cx = 50;
    cairo_save(cr);
    cairo_translate(cr, 0, -hop);
    // The shackle.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, 84);
    // The left leg keeps its foot at 84 inside the body while its top rises with the arch.
    cairo_line_to(cr, cx - 22, 58 - lift);
    cairo_arc(cr, cx, 58 - lift, 22, M_PI, 2 * M_PI);
    // The right foot rises with the lift. At rest it ends at 84, hidden behind the body whose top
    // is at 74; at full lift it ends at 68, so the lock looks open.
    cairo_line_to(cr, cx + 22, 84 - lift);
    set_colour(cr, hex(0x5d4a2c));
    cairo_set_line_width(cr, 15);
    // The path is kept and stroked again 9 wide, so the dark line of 15 shows 3 pixels on either
    // side of the steel.
    cairo_stroke_preserve(cr);
    fill_linear(cr, 30, 84, {{0, hex(0xf4f6fa)}, {1, hex(0x9aa4b4)}});
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The body.
    rounded_rect(cr, cx - 37, 74, 74, 60, 14);
    // Painted after the shackle, so it hides the feet of both legs.
    set_colour(cr, kCoinGoldEdge);
    cairo_fill(cr);
    rounded_rect(cr, cx - 34, 76, 68, 55, 12);
    fill_linear(cr, 76, 131, {{0, kCoinGoldLight}, {0.45, kCoinGold}, {1, kCoinGoldDark}});
    cairo_fill(cr);
    rounded_rect(cr, cx - 29, 79, 58, 18, 8);
    set_colour(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
    // The keyhole.
    cairo_arc(cr, cx, 100, 7.5, 0, 2 * M_PI);
    // A fresh start point keeps the slot apart from the circle; both are filled at once as one
    // keyhole.
    cairo_move_to(cr, cx - 4, 103);
    cairo_line_to(cr, cx + 4, 103);
    cairo_line_to(cr, cx + 6, 120);
    cairo_line_to(cr, cx - 6, 120);
    cairo_close_path(cr);
    set_colour(cr, hex(0x5a3504));
    cairo_fill(cr);
    // Ends the hop's shift, so the sparkles stay in place while the lock moves.
    cairo_restore(cr);
    // Sparkles at the top of the rise.
    if (t > 0.25 && t < 0.8) {
        // Grows from 0 to 1 and back within the window, so the sparkles do not pop in or out. With
        // 18 frames they show in frames 5 to 13.
        const double s = std::sin((t - 0.25) / 0.55 * M_PI);
        for (const auto& [x, y, r] : {std::tuple{14.0, 40.0, 11.0}, std::tuple{92.0, 26.0, 13.0}, std::tuple{120.0, 58.0, 9.0}}) {
            const double rr = r * s;
            cairo_move_to(cr, x, y - rr);
            // Both control points sit 2 pixels from the centre, which pulls the sides inwards and
            // leaves four sharp points.
            cairo_curve_to(cr, x + 2, y - 2, x + 2, y - 2, x + rr, y);
            cairo_curve_to(cr, x + 2, y + 2, x + 2, y + 2, x, y + rr);
            cairo_curve_to(cr, x - 2, y + 2, x - 2, y + 2, x - rr, y);
            cairo_curve_to(cr, x - 2, y - 2, x - 2, y - 2, x, y - rr);
            set_colour(cr, hex(0xfffbe0));
            cairo_fill(cr);
        }
    }
}

// ---- Shop tiles ----------------------------------------------------------------------------------------

constexpr int kShopTileW = 402, kShopPlateH = 400;

// The dark shape reaches 400 and the blue panel stops at 394, so a 6-pixel shadow shows along the
// bottom.
void draw_shop_plate(cairo_t* cr) {
    rounded_rect(cr, 0, 4, kShopTileW, kShopPlateH - 4, 34);
    set_colour(cr, hex(0x0a2258, 0.5));
    cairo_fill(cr);
    rounded_rect(cr, 0, 0, kShopTileW, kShopPlateH - 6, 34);
    fill_linear(cr, 0, kShopPlateH, {{0, hex(0x6cc0ff)}, {0.5, hex(0x3a8ee8)}, {1, hex(0x2266c8)}});
    cairo_fill(cr);
    // Light behind the icon and a white rim.
    cairo_save(cr);
    rounded_rect(cr, 0, 0, kShopTileW, kShopPlateH - 6, 34);
    // The paint below covers the whole clip area, so without this clip the light could spill over
    // the rounded corners.
    cairo_clip(cr);
    fill_radial(cr, kShopTileW / 2.0, 120, 190, {{0, hex(0xffffff, 0.45)}, {1, hex(0xffffff, 0)}});
    cairo_paint(cr);
    cairo_restore(cr);
    // Set in by half of its 5 pixels, so the rim ends flush with the panel at 402 and 394.
    rounded_rect(cr, 2.5, 2.5, kShopTileW - 5, kShopPlateH - 11, 32);
    set_colour(cr, hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The shadow reaches 62 and the red body 58, both within the 64 pixels of the frame. The path is
// kept after the fill so the white line follows the same edge.
void draw_sticker(cairo_t* cr) {
    rounded_rect(cr, 2, 5, 276, 57, 24);
    set_colour(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, 276, 56, 24);
    fill_linear(cr, 2, 58, {{0, hex(0xff6b6b)}, {1, hex(0xc4202e)}});
    cairo_fill_preserve(cr);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_shop_button_body(cairo_t* cr) {
    draw_raised_pill(cr, 200, 100, 30, hex(0xffe066), hex(0xf7b318), hex(0xb5700a));
}

// Dots grow and darken round the circle, which suggests turning in a single still picture: radius
// 3 to 6.15, alpha 0.2 to 0.92. The largest reaches 28.15 from the centre, inside the half size of
// 32.
void draw_spinner(cairo_t* cr) {
    constexpr int kDots = 10;
    for (int i = 0; i < kDots; ++i) {
        const double a = i * 2 * M_PI / kDots;
        cairo_arc(cr, 32 + std::cos(a) * 22, 32 + std::sin(a) * 22, 3 + 3.5 * i / kDots, 0, 2 * M_PI);
        set_colour(cr, with_alpha(hex(0x0d2f6b), 0.2 + 0.8 * i / kDots));
        cairo_fill(cr);
    }
}

// Takes the coin's centre, while draw_plain_coin works from its top left corner, hence the shift
// by half a side.
void coin_at(cairo_t* cr, double x, double y, double side) {
    cairo_save(cr);
    cairo_translate(cr, x - side / 2, y - side / 2);
    draw_plain_coin(cr, side, kCoinGoldLight, kCoinGold, kCoinGoldDark, kCoinGoldEdge);
    cairo_restore(cr);
}

void draw_coin_pile(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Comes before the scale, so each step up is a full 16 pixels; after it, the step would
        // shrink to 7.2.
        cairo_translate(cr, 0, -i * 16);
        cairo_scale(cr, 1, 0.45);
        // Dividing by 0.45 cancels the squash for the position only: the coins stay flat, with
        // centres at 150, 134, 118 and 102. Later ones cover those below.
        coin_at(cr, 70, (150 / 0.45), 84);
        cairo_restore(cr);
    }
    // Two upright coins come last and so stand in front of the stack.
    coin_at(cr, 132, 110, 86);
    coin_at(cr, 96, 62, 92);
}

// A red video screen with its play mark, coins tumbling out of it.
void draw_video_offer(cairo_t* cr, double w, double h) {
    // The picture is laid out on 210 by 180 and scaled to the size asked for; 70 by 60 gives a
    // third both ways. Other proportions would stretch it.
    const double sx = w / 210, sy = h / 180;
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    // These two coins go down before the screen and are partly hidden by it; the third comes last
    // and lies in front.
    coin_at(cr, 40, 136, 64);
    coin_at(cr, 170, 146, 56);
    rounded_rect(cr, 30, 22, 150, 110, 26);
    set_colour(cr, hex(0x000000, 0.28));
    cairo_fill(cr);
    rounded_rect(cr, 30, 16, 150, 110, 26);
    fill_linear(cr, 16, 126, {{0, hex(0xff6b6b)}, {1, hex(0xc4202e)}});
    cairo_fill_preserve(cr);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, 90, 46);
    cairo_line_to(cr, 130, 71);
    cairo_line_to(cr, 90, 96);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 8);
    // The stroke with round joins, in the same white as the fill, rounds the triangle's corners
    // and makes it 4 units larger all round.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    coin_at(cr, 150, 122, 70);
    cairo_restore(cr);
}

} // namespace

// Sizes given here must fit the coordinates in the draw functions, since a surface cuts off what
// lies outside. For the two sheets, all frames are drawn before the sheet goes to the writer.
void add_themes_window_art(AssetWriter& out) {
    add_single_frame(out, kThemeItemBg, 90, 90, draw_tile_plate);
    add_single_frame(out, kThemeItemBgBorder, 100, 100, draw_tile_border);
    add_single_frame(out, kThemesFrameGlow, 100, 100, draw_frame_glow);
    add_single_frame(out, kThemeItemPreviewBg, 90, 50, draw_header_plate);
    add_single_frame(out, kThemePreviewBorder, 90, 72, draw_header_border);
    // The margin is added on both sides, so the card's place starts at (26, 26) in this picture.
    add_blurred_frame(out, kThemesCardGlow, CardSize::width + 2 * kGlowMargin, CardSize::height + 2 * kGlowMargin, 8,
                draw_card_glow);
    SpriteSheet shine(kShineFrames, kShineFrames, CardSize::width, CardSize::height);
    shine.draw_frames(draw_card_shine);
    out.add_sprite(kThemesCardShine, shine);
    add_single_frame(out, kThemeSelectFinger, kFingerW, kFingerH, draw_finger);
    // The same glove is stored under a second name.
    add_single_frame(out, kThemeFinger, kFingerW, kFingerH, draw_finger);
    add_single_frame(out, kButtonThemesShop, 72, 72, draw_shop_button);
    add_single_frame(out, kButtonUnlockGreen, 240, 120, [](cairo_t* cr) {
        draw_raised_pill(cr, 240, 120, 40, hex(0x8fe868), hex(0x34ad3c), hex(0x1d6e26));
    });
    // Same size and corners as the green pill, so one can take the other's place without moving
    // anything.
    add_single_frame(out, kButtonUnlockGray, 240, 120, [](cairo_t* cr) {
        draw_raised_pill(cr, 240, 120, 40, hex(0xd5dae2), hex(0x9ea7b4), hex(0x646c78));
    });
    add_single_frame(out, kCoinGray, 120, 120, [](cairo_t* cr) {
        draw_plain_coin(cr, 120, hex(0xf0f2f5), hex(0xbfc5ce), hex(0x8a929e), hex(0x5d6470));
    });
    SpriteSheet emblem(kEmblemFrames, 6, kEmblemW, kEmblemH);
    emblem.draw_frames(draw_padlock);
    out.add_sprite(kUnlockEmblem, emblem);
    add_single_frame(out, kShopItemBg, kShopTileW, kShopPlateH, draw_shop_plate);
    add_single_frame(out, kShopItemSticker, 280, 64, draw_sticker);
    add_single_frame(out, kShopItemButton, 200, 100, draw_shop_button_body);
    add_single_frame(out, kShopItemSpinner, 64, 64, draw_spinner);
    add_single_frame(out, kShopIconCoins, 210, 180, draw_coin_pile);
    add_single_frame(out, kThemesIconFreeCoins, 70, 60, [](cairo_t* cr) { draw_video_offer(cr, 70, 60); });
}

} // namespace kl::art
