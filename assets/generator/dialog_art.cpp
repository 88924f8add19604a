// Art of the game dialogs: coins with their shine, trophies, badges, icons, buttons and boxes, and the
// parts and keyed tracks of the celebration sequences (ribbons, the king with his hands, the gift, the
// shines), written as sprites and sequences.json.
#include "assets/generator/dialog_art.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/ui_art.hpp"

namespace kl::art {

namespace {

using namespace asset_names;

constexpr Rgba kBlueLight = hex(0x5fb4ff);
constexpr Rgba kBlue = hex(0x2a7de1);
constexpr Rgba kBlueDark = hex(0x164a9a);
constexpr Rgba kNavy = hex(0x0d2f6b);
// draw_ribbon_band takes this pair as face and shade for the highscore badge and the red sequence
// ribbon, so a change here alters both.
constexpr Rgba kRed = hex(0xe23b45);
constexpr Rgba kRedDark = hex(0x9c1c2a);
constexpr Rgba kGreen = hex(0x63d457);
constexpr Rgba kGreenDark = hex(0x2f8f2c);
constexpr Rgba kWhite = hex(0xffffff);

// Used both as the size of the sprite and as the box the ribbon is drawn in, which keeps the two
// equal.
constexpr int kBadgeWidth = 180, kBadgeHeight = 54;
// Where each ribbon's title stands below its sequence's origin: the ribbon's face is centred there.
constexpr double kEndTitleLine = 82, kChallengeTitleLine = 90;
// Frames 0 and 11 map to positions 0 and 1, where no band is drawn, so the light is visible in
// frames 1 to 10 and the animation can repeat without a visible seam.
constexpr int kShineFrames = 12;

// A diagonal band of light crossing a shape, at position t (0 before it, 1 past it); clipped by the caller.
void shine_band(cairo_t* cr, double w, double h, double t, double alpha) {
    // At both ends nothing is drawn, which is how callers get a plain picture: they pass frame 0.
    if (t <= 0 || t >= 1) return;
    // The band's top left corner travels from -0.6w to 1.6w. On a 120-pixel coin it starts at -72,
    // is at 60 halfway and ends at 192. There the slanted left edge meets x = 120 at the coin's
    // lower border, so the band has just left.
    const double x = -w * 0.6 + t * w * 2.2;
    cairo_save(cr);
    // The band reaches from -0.2h to 1.2h, so its short ends stay outside the shape and only the
    // slanted sides can show.
    cairo_move_to(cr, x, -h * 0.2);
    cairo_line_to(cr, x + w * 0.22, -h * 0.2);
    cairo_line_to(cr, x + w * 0.22 - h * 0.7, h * 1.2);
    cairo_line_to(cr, x - h * 0.7, h * 1.2);
    cairo_close_path(cr);
    // The sine makes the light swell and fade: it has the full alpha halfway across and none at
    // the ends.
    set_colour(cr, with_alpha(kWhite, alpha * std::sin(t * M_PI)));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Spreads the frames evenly over 0 to 1 with both ends included: frame 6 gives 6/11, about 0.545,
// and frame 11 gives 1.
double shine_pos(int frame) { return frame == 0 ? 0 : static_cast<double>(frame) / (kShineFrames - 1); }

// ---- Coins ---------------------------------------------------------------------------------------

void coin_path(cairo_t* cr, double c, double r) { cairo_arc(cr, c, c, r, 0, 2 * M_PI); }

// Paints from the outside in: the disc with its edge, a rim, the inner face, the star, and the
// moving light on top.
void draw_coin(cairo_t* cr, double side, int frame) {
    // The inset of 3 leaves room for the outer half of the edge line, which is 0.02 of the side:
    // 2.4 pixels at 120. This holds for sides below 150; a larger coin would have its edge cut off
    // by the sprite.
    const double c = side / 2, r = side / 2 - 3;
    coin_path(cr, c, r);
    fill_linear(cr, c - r, c + r, {{0, kCoinGoldLight}, {0.45, kCoinGold}, {1, kCoinGoldDark}});
    // The path is preserved because the stroke below follows the same circle; a plain fill would
    // clear it.
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, side * 0.04);
    cairo_stroke(cr);
    coin_path(cr, c, r * 0.74);
    // The gradient runs opposite to that of the disc, dark to light, which makes the rim look
    // sunken.
    fill_linear(cr, c - r, c + r, {{0, kCoinGoldDark}, {1, kCoinGoldLight}});
    cairo_fill(cr);
    coin_path(cr, c, r * 0.66);
    fill_linear(cr, c - r, c + r, {{0, kCoinGold}, {1, hex(0xe9a91c)}});
    cairo_fill(cr);
    // A star stamped in the middle.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and turns 36 degrees per step, alternating between the tips and the
        // notches. With r = 57 the tips lie at about 23.9 and the notches at about 10.3.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.18 : 0.42) * r;
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    set_colour(cr, hex(0xfff6c8, 0.95));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xb86e0a, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The clip must sit between save and restore: a Cairo clip can only shrink, so without the
    // restore later drawing would stay confined to this disc.
    cairo_save(cr);
    coin_path(cr, c, r);
    cairo_clip(cr);
    shine_band(cr, side, side, shine_pos(frame), 0.75);
    cairo_restore(cr);
}

void add_coins(AssetWriter& out) {
    constexpr int kSide = 120;
    SpriteSheet coin(kShineFrames, kShineFrames, kSide, kSide);
    // kSide is a compile-time constant used by value, so the lambda can use it without capturing
    // it. A size known only at run time would need a capture.
    coin.draw_frames([](cairo_t* cr, int n) { draw_coin(cr, kSide, n); });
    out.add_sprite(kDialogCoin, coin);
    // Repeats the centre and the inset of 3 from draw_coin, so the white disc covers the same
    // circle. Change the inset in both places.
    add_single_frame(out, kDialogCoinWhite, kSide, kSide, [](cairo_t* cr) {
        coin_path(cr, kSide / 2.0, kSide / 2.0 - 3);
        set_colour(cr, kWhite);
        cairo_fill(cr);
    });
    add_single_frame(out, kDialogCoinShine, kSide, kSide, [](cairo_t* cr) {
        // The last stop is fully transparent at half the side, so painting the whole square leaves
        // no visible border.
        fill_radial(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0, {{0, hex(0xffffff, 0.9)}, {0.5, hex(0xfff3b0, 0.5)}, {1, hex(0xffe066, 0)}});
        cairo_paint(cr);
    });
}

// ---- Trophies, stars and badges --------------------------------------------------------------------

void trophy_path(cairo_t* cr, double w, double h) {
    // Only traces the outline and drops any path begun before; filling, stroking or clipping is up
    // to the caller. It goes from the left rim across to the right, down the stem and foot, and
    // back up in mirror image.
    const double cx = w / 2;
    cairo_new_path(cr);
    // Cup.
    cairo_move_to(cr, cx - w * 0.32, h * 0.1);
    cairo_line_to(cr, cx + w * 0.32, h * 0.1);
    cairo_curve_to(cr, cx + w * 0.32, h * 0.45, cx + w * 0.18, h * 0.56, cx + w * 0.07, h * 0.6);
    cairo_line_to(cr, cx + w * 0.07, h * 0.72);
    cairo_line_to(cr, cx + w * 0.22, h * 0.8);
    cairo_line_to(cr, cx + w * 0.22, h * 0.92);
    cairo_line_to(cr, cx - w * 0.22, h * 0.92);
    cairo_line_to(cr, cx - w * 0.22, h * 0.8);
    cairo_line_to(cr, cx - w * 0.07, h * 0.72);
    cairo_line_to(cr, cx - w * 0.07, h * 0.6);
    cairo_curve_to(cr, cx - w * 0.18, h * 0.56, cx - w * 0.32, h * 0.45, cx - w * 0.32, h * 0.1);
    cairo_close_path(cr);
}

// Strokes with whatever colour is current, so the caller must set it first. Both handles stay
// inside the sprite: at w = 96 the left one reaches to about x = 1.4, its line width included.
void trophy_handles(cairo_t* cr, double w, double h) {
    cairo_set_line_width(cr, w * 0.07);
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // Cairo's angles grow clockwise on screen, so the left handle runs from 90 to 270 degrees
        // and bulges left, and the right one from -90 to 90 and bulges right.
        cairo_arc(cr, w / 2 + s * w * 0.33, h * 0.25, w * 0.12, s < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                  s < 0 ? M_PI * 1.5 : M_PI * 0.5);
        cairo_stroke(cr);
    }
}

// Draws either the full golden cup or a flat silhouette. If both flags are set, faint decides the
// colour. The silhouettes return before the light is drawn, so frame has no effect on them.
void draw_trophy(cairo_t* cr, double w, double h, int frame, bool white, bool faint) {
    if (white || faint) {
        set_colour(cr, faint ? hex(0x0a2a5c) : kWhite);
        trophy_handles(cr, w, h);
        trophy_path(cr, w, h);
        cairo_fill(cr);
        return;
    }
    set_colour(cr, kCoinGoldDark);
    // The handles come before the cup so that its body covers their inner ends.
    trophy_handles(cr, w, h);
    trophy_path(cr, w, h);
    // This gradient runs from left to right, which gives the cup its roundness; the pattern is
    // built by hand for that. Cairo takes its own reference in cairo_set_source, and PatternPtr
    // gives up this one when the function ends.
    PatternPtr g(cairo_pattern_create_linear(w * 0.2, 0, w * 0.8, 0));
    add_stop(g.get(), 0, kCoinGoldDark);
    add_stop(g.get(), 0.35, kCoinGoldLight);
    add_stop(g.get(), 0.6, kCoinGold);
    add_stop(g.get(), 1, kCoinGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The star on the cup.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.3);
    // The stroke above has emptied the path, so the first line_to starts a new one, as a move_to
    // would.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 0.05 : 0.12) * w;
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    set_colour(cr, hex(0xfffbe0));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The outline is traced again because filling and stroking have used up the earlier path, and
    // the clip needs it.
    trophy_path(cr, w, h);
    cairo_clip(cr);
    shine_band(cr, w, h, shine_pos(frame), 0.8);
    cairo_restore(cr);
}

// The cup stands in the upper part of its sprite: drawn centred on its row, it rises above the row's
// line and keeps below the record badge of its own row and above the badge of the row below.
void add_trophies(AssetWriter& out) {
    // kCup is passed as the height, so the cup is drawn in the upper 76 pixels of a 124-pixel
    // sprite and the rest stays empty. Its foot ends at 0.92 * 76, about 70. Changing kH moves the
    // cup against the sprite's middle.
    constexpr int kW = 96, kH = 124, kCup = 76;
    SpriteSheet trophy(kShineFrames, kShineFrames, kW, kH);
    trophy.draw_frames([](cairo_t* cr, int n) { draw_trophy(cr, kW, kCup, n, false, false); });
    out.add_sprite(kDialogTrophy, trophy);
    SpriteSheet white(kShineFrames, kShineFrames, kW, kH);
    // All frames show the same silhouette. The sheet still has as many frames as the golden one,
    // so a frame number valid for one is valid for the other.
    white.draw_frames([](cairo_t* cr, int) { draw_trophy(cr, kW, kCup, 0, true, false); });
    out.add_sprite(kDialogTrophyWhite, white);
    add_single_frame(out, kDialogTrophyPlaceholder, kW, kH, [](cairo_t* cr) { draw_trophy(cr, kW, kCup, 0, false, true); });
}

// The ratio of the two radii sets the look: 0.46 to 0.21 gives the sharp big star, 114 to 88 the
// blunt one behind the x2 text.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void draw_big_star(cairo_t* cr, double side, int frame) {
    const double c = side / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A five-pointed star reaches further up than down: at side 130 the tip is 59.8 above its
    // centre but the lower points are just 48.4 below. Moving it down by 4 evens out the margins,
    // to about 9 and 13 before the outline.
    star_path(cr, c, c + 4, side * 0.46, side * 0.21);
    set_colour(cr, hex(0xb8650a));
    cairo_set_line_width(cr, side * 0.06);
    // The outline is stroked before the fill, so the fill covers its inner half and about 3.9 of
    // its 7.8 pixels remain visible around the star.
    cairo_stroke_preserve(cr);
    fill_linear(cr, 0, side, {{0, kCoinGoldLight}, {0.5, kCoinGold}, {1, hex(0xf09a12)}});
    cairo_fill(cr);
    star_path(cr, c, c - side * 0.02, side * 0.3, side * 0.14);
    set_colour(cr, hex(0xffffff, 0.25));
    cairo_fill(cr);
    cairo_save(cr);
    // Must repeat the star of the body exactly, so that the light stays on its face and leaves the
    // outline alone.
    star_path(cr, c, c + 4, side * 0.46, side * 0.21);
    cairo_clip(cr);
    shine_band(cr, side, side, shine_pos(frame), 0.8);
    cairo_restore(cr);
}

void add_stars(AssetWriter& out) {
    constexpr int kSide = 130;
    SpriteSheet star(kShineFrames, kShineFrames, kSide, kSide);
    star.draw_frames([](cairo_t* cr, int n) { draw_big_star(cr, kSide, n); });
    out.add_sprite(kDialogStar, star);
    // The swirl behind the stars: soft rays turning around a glow.
    add_single_frame(out, kDialogSwirl, 520, 520, [](cairo_t* cr) {
        const double c = 260;
        // All sixteen wedges are collected in one path and filled once below. Each spans 0.12 of
        // the 0.39 radians between neighbours, so less than a third of the circle is lit.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 2 * M_PI / 16;
            cairo_move_to(cr, c, c);
            cairo_arc(cr, c, c, 255, a, a + 0.12);
            cairo_close_path(cr);
        }
        fill_radial(cr, c, c, 255, {{0, hex(0xfff6b0, 0.9)}, {0.6, hex(0xffd75e, 0.35)}, {1, hex(0xffd75e, 0)}});
        cairo_fill(cr);
        // A second, smaller glow lies over the inner ends of the rays and hides the point where
        // they meet. It is transparent from radius 160 outwards.
        fill_radial(cr, c, c, 160, {{0, hex(0xffffff, 0.8)}, {1, hex(0xfff0a0, 0)}});
        cairo_paint(cr);
    });
}

// A ribbon: a band arched a little upward over two tails. Its face is centred on the sprite's middle,
// where the game puts a ribbon's text, and takes two thirds of its height there.
void draw_ribbon_band(cairo_t* cr, double w, double h, const Rgba& face, const Rgba& dark, double tail) {
    // At its middle a cubic curve lies a quarter of the way from the control height to the end
    // height: 0.75 * 0.14 + 0.25 * 0.2 = 0.155 at the top and 0.75 * 0.82 + 0.25 * 0.88 = 0.835 at
    // the bottom. To move the visible face, change the end values along with these.
    constexpr double kFaceTopMid = 0.14, kFaceBottomMid = 0.82; // control points: the face is 0.16 to 0.84 in the middle
    constexpr double kFaceTopEnd = 0.2, kFaceBottomEnd = 0.88;
    // Tails behind the band, hanging a little lower.
    for (int s : {-1, 1}) {
        const double x0 = s < 0 ? 0 : w, xi = s < 0 ? tail : w - tail;
        cairo_move_to(cr, xi, h * 0.36);
        cairo_line_to(cr, x0, h * 0.36);
        // The point is pulled inwards by 0.35 of the tail, halfway down its end, which cuts the
        // notch. Subtracting s times that distance works for both sides, because s is -1 on the
        // left.
        cairo_line_to(cr, x0 - s * tail * 0.35, h * 0.67);
        cairo_line_to(cr, x0, h * 0.98);
        cairo_line_to(cr, xi, h * 0.98);
        cairo_close_path(cr);
        set_colour(cr, dark);
        cairo_fill(cr);
    }
    // The face's inset keeps the same proportion to the tail at any size. With tail equal to
    // kRibbonTail it is exactly kRibbonFaceInset, and the small badge with its tail of 22 scales
    // it down.
    const double l = tail * (kRibbonFaceInset / kRibbonTail), r = w - l;
    cairo_move_to(cr, l, h * kFaceTopEnd);
    cairo_curve_to(cr, w * 0.35, h * kFaceTopMid, w * 0.65, h * kFaceTopMid, r, h * kFaceTopEnd);
    cairo_line_to(cr, r, h * kFaceBottomEnd);
    cairo_curve_to(cr, w * 0.65, h * kFaceBottomMid, w * 0.35, h * kFaceBottomMid, l, h * kFaceBottomEnd);
    cairo_close_path(cr);
    fill_linear(cr, h * 0.15, h * 0.88, {{0, mix(face, kWhite, 0.25)}, {0.5, face}, {1, dark}});
    cairo_fill_preserve(cr);
    set_colour(cr, with_alpha(dark, 0.9));
    // The line grows with the ribbon but never gets thinner than 1.5: a height of 54 would give
    // 0.9, which would look faint.
    cairo_set_line_width(cr, std::max(1.5, h / 60));
    cairo_stroke(cr);
    // The highlight repeats the curve of the top edge, 0.07 of the height lower and 8 pixels in
    // from each side, so it must follow any change to that edge.
    cairo_move_to(cr, l + 8, h * (kFaceTopEnd + 0.07));
    cairo_curve_to(cr, w * 0.35, h * (kFaceTopMid + 0.07), w * 0.65, h * (kFaceTopMid + 0.07), r - 8, h * (kFaceTopEnd + 0.07));
    set_colour(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, std::max(1.5, h / 60));
    cairo_stroke(cr);
}

void add_badges(AssetWriter& out) {
    // Slim enough, at the badge's scale and tilt, to rise between its own trophy and the one above.
    add_single_frame(out, kDialogHighscoreRibbon, kBadgeWidth, kBadgeHeight, [](cairo_t* cr) {
        // Takes the same drawing as the big ribbons, with a tail of 22 to suit the small size.
        draw_ribbon_band(cr, kBadgeWidth, kBadgeHeight, kRed, kRedDark, 22);
    });
    add_single_frame(out, kDialogTwoXBadge, 240, 240, [](cairo_t* cr) {
        star_path(cr, 120, 120, 114, 88);
        fill_linear(cr, 0, 240, {{0, hex(0xff6b6b)}, {1, kRedDark}});
        cairo_fill_preserve(cr);
        set_colour(cr, kWhite);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        draw_text_centred(cr, "x2", "DejaVu Sans", Weight::bold, 100, 120, 76, kWhite);
    });
    // The double-coins picture and its frame in the end-game coin box.
    add_single_frame(out, kDialogShopDoubleCoins, 190, 150, [](cairo_t* cr) {
        // Each coin has its own save and restore. Without them the second translation would add to
        // the first and put that coin at (82, 44).
        cairo_save(cr);
        cairo_translate(cr, 20, 30);
        // Frame 0 keeps the moving light out of this still picture.
        draw_coin(cr, 100, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 62, 14);
        draw_coin(cr, 110, 0);
        cairo_restore(cr);
        rounded_rect(cr, 96, 88, 88, 54, 22);
        fill_linear(cr, 88, 142, {{0, hex(0xff5a5a)}, {1, kRedDark}});
        cairo_fill_preserve(cr);
        set_colour(cr, kWhite);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        draw_text_centred(cr, "x2", "DejaVu Sans", Weight::bold, 34, 140, 99, kWhite);
    });
    add_single_frame(out, kDialogVideo2x, 200, 150, [](cairo_t* cr) {
        fill_radial(cr, 100, 75, 95, {{0, hex(0xffffff, 0.18)}, {1, hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
}

// ---- Icons ---------------------------------------------------------------------------------------

void add_icons(AssetWriter& out) {
    constexpr int kSide = 96;
    // New deal: a fanned pair of cards with a plus.
    add_single_frame(out, kDialogIconNewDeal, kSide, kSide, [](cairo_t* cr) {
        // The bluish card leaning left is drawn first, and the white one leaning right lies over
        // it. Both turn around the point (48, 52), which lies inside each card near its middle.
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 48, 52);
            cairo_rotate(cr, (i ? 0.22 : -0.22));
            rounded_rect(cr, -22, -32, 44, 62, 7);
            set_colour(cr, i ? kWhite : hex(0xd9e7ff));
            cairo_fill_preserve(cr);
            set_colour(cr, kNavy);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_arc(cr, 70, 24, 17, 0, 2 * M_PI);
        set_colour(cr, kGreen);
        cairo_fill_preserve(cr);
        set_colour(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // White is still the current colour from the outline. The two bars go into one path and
        // are both centred on (70, 24); they run in the same direction, so their overlap is filled
        // and not cut out.
        cairo_rectangle(cr, 62, 21.5, 16, 5);
        cairo_rectangle(cr, 67.5, 16, 5, 16);
        cairo_fill(cr);
    });
    // Replay: a circular arrow.
    add_single_frame(out, kDialogIconReplay, kSide, kSide, [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The arc sweeps from -63 to 261 degrees and leaves a gap of 36 degrees at the top. It
        // starts near (61, 25), inside the triangle below, so the arrowhead covers that end.
        cairo_arc(cr, 48, 50, 28, -M_PI * 0.35, M_PI * 1.45);
        set_colour(cr, kWhite);
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        cairo_move_to(cr, 58, 8);
        cairo_line_to(cr, 82, 28);
        cairo_line_to(cr, 52, 38);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    // The day prize: a calendar leaf.
    add_single_frame(out, kDialogIconDay, 200, 200, [](cairo_t* cr) {
        rounded_rect(cr, 20, 34, 160, 150, 24);
        set_colour(cr, kWhite);
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x9fb3d6));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_save(cr);
        // Clipping to the leaf gives the red header the leaf's rounded upper corners. The clip
        // ends before the two rings are drawn, because they stick out above the leaf.
        rounded_rect(cr, 20, 34, 160, 150, 24);
        cairo_clip(cr);
        cairo_rectangle(cr, 20, 34, 160, 46);
        fill_linear(cr, 34, 80, {{0, hex(0xff6b6b)}, {1, kRed}});
        cairo_fill(cr);
        cairo_restore(cr);
        for (int x : {62, 138}) {
            rounded_rect(cr, x - 8, 16, 16, 40, 8);
            set_colour(cr, kNavy);
            cairo_fill(cr);
        }
        draw_text_centred(cr, "+1", "DejaVu Sans", Weight::bold, 70, 100, 96, kNavy);
    });
}

// ---- Sequence parts ------------------------------------------------------------------------------

void draw_crown(cairo_t* cr, double cx, double base_y, double w, double h) {
    // Works upwards from the base line: the middle point rises to the full height, the outer ones
    // to 0.55 of it, and the dips go down to 0.25. All sizes but the line width follow w and h.
    cairo_move_to(cr, cx - w / 2, base_y);
    cairo_line_to(cr, cx - w / 2, base_y - h * 0.55);
    cairo_line_to(cr, cx - w * 0.25, base_y - h * 0.25);
    cairo_line_to(cr, cx, base_y - h);
    cairo_line_to(cr, cx + w * 0.25, base_y - h * 0.25);
    cairo_line_to(cr, cx + w / 2, base_y - h * 0.55);
    cairo_line_to(cr, cx + w / 2, base_y);
    cairo_close_path(cr);
    fill_linear(cr, base_y - h, base_y, {{0, kCoinGoldLight}, {1, kCoinGoldDark}});
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double dx : {-0.25, 0.0, 0.25}) {
        cairo_arc(cr, cx + dx * w, base_y - h * 0.15, w * 0.05, 0, 2 * M_PI);
        set_colour(cr, dx == 0 ? kRed : hex(0x2fb6ff));
        cairo_fill(cr);
    }
}

// The king: a friendly bust in red and gold, from the chest up; drawn behind the window's top edge.
void draw_king(cairo_t* cr) {
    // The coordinates are fixed for a sprite of 420 by 400, and cx is half that width; a different
    // sprite size needs new numbers. Parts are painted from back to front: robe, collar, face,
    // beard, features, crown.
    const double cx = 210;
    // Robe with ermine collar.
    cairo_move_to(cr, 40, 400);
    cairo_curve_to(cr, 50, 300, 110, 262, cx, 258);
    cairo_curve_to(cr, 310, 262, 370, 300, 380, 400);
    cairo_close_path(cr);
    fill_linear(cr, 250, 400, {{0, hex(0xd63a3a)}, {1, hex(0x8e1622)}});
    cairo_fill(cr);
    cairo_move_to(cr, 96, 300);
    cairo_curve_to(cr, 140, 330, 280, 330, 324, 300);
    cairo_curve_to(cr, 300, 274, 120, 274, 96, 300);
    set_colour(cr, hex(0xfbfbff));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Every second spot sits 6 pixels lower, so the row looks scattered and not ruled.
        cairo_arc(cr, 120 + i * 36, 300 + (i % 2) * 6, 4, 0, 2 * M_PI);
        set_colour(cr, hex(0x222222));
        cairo_fill(cr);
    }
    // Beard and face.
    cairo_arc(cr, cx, 190, 78, 0, 2 * M_PI);
    fill_radial(cr, cx - 20, 170, 90, {{0, hex(0xffe0c4)}, {1, hex(0xf2b892)}});
    cairo_fill(cr);
    // The lower curve forms the beard and the upper one leaves the face free, so the beard must be
    // painted after the face it partly covers.
    cairo_move_to(cr, cx - 80, 190);
    cairo_curve_to(cr, cx - 80, 290, cx + 80, 290, cx + 80, 190);
    cairo_curve_to(cr, cx + 50, 235, cx - 50, 235, cx - 80, 190);
    set_colour(cr, hex(0xf4f1ea));
    cairo_fill(cr);
    // Moustache, eyes, cheeks and smile.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx, 214);
        cairo_curve_to(cr, cx + s * 20, 200, cx + s * 46, 204, cx + s * 54, 222);
        cairo_curve_to(cr, cx + s * 36, 216, cx + s * 18, 222, cx, 222);
        set_colour(cr, hex(0xe7e2d8));
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 28, 176, 8, 0, 2 * M_PI);
        set_colour(cr, hex(0x2a1d18));
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 25, 173, 2.5, 0, 2 * M_PI);
        set_colour(cr, kWhite);
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 46, 198, 12, 0, 2 * M_PI);
        set_colour(cr, hex(0xff8a8a, 0.45));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, 196, 11, 0, 2 * M_PI);
    set_colour(cr, hex(0xf0a07c));
    cairo_fill(cr);
    // Angles grow clockwise on screen, so the arc from 27 to 153 degrees is the lower part of the
    // circle and curves as a smile.
    cairo_arc(cr, cx, 226, 16, 0.15 * M_PI, 0.85 * M_PI);
    set_colour(cr, hex(0x7a2a2a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The crown's base at 128 lies below the top of the head at 190 - 78 = 112, so they overlap by
    // 16 pixels and no gap shows.
    draw_crown(cr, cx, 128, 150, 92);
}

void draw_hand(cairo_t* cr, double side, bool left) {
    cairo_save(cr);
    // The hand is drawn with its thumb on the left. Moving the origin to the right edge and
    // flipping x mirrors it, so x becomes side - x, and the thumb's edge at 10.4 of 130 lands at
    // 119.6.
    if (left) {
        cairo_translate(cr, side, 0);
        cairo_scale(cr, -1, 1);
    }
    // A gloved hand with a red cuff, fingers up.
    rounded_rect(cr, side * 0.22, side * 0.66, side * 0.56, side * 0.3, 12);
    set_colour(cr, kRedDark);
    cairo_fill(cr);
    rounded_rect(cr, side * 0.2, side * 0.62, side * 0.6, side * 0.1, 6);
    set_colour(cr, hex(0xfbfbff));
    cairo_fill(cr);
    rounded_rect(cr, side * 0.24, side * 0.3, side * 0.52, side * 0.36, 22);
    set_colour(cr, hex(0xfdfdfd));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xb9c4d6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The fingers start at 0.26, 0.425 and 0.59 of the side and end at 0.74, within the palm's
    // 0.24 to 0.76. They reach down to 0.4 and so overlap the palm, which starts at 0.3. Their
    // outlines use the line width set for the palm.
    for (int i = 0; i < 3; ++i) {
        rounded_rect(cr, side * (0.26 + i * 0.165), side * 0.1, side * 0.15, side * 0.3, side * 0.07);
        set_colour(cr, hex(0xfdfdfd));
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0xb9c4d6));
        cairo_stroke(cr);
    }
    rounded_rect(cr, side * 0.08, side * 0.36, side * 0.22, side * 0.14, side * 0.07);
    set_colour(cr, hex(0xfdfdfd));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xb9c4d6));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_gift_box(cairo_t* cr, double w, double h, const Rgba& paper, const Rgba& ribbon) {
    rounded_rect(cr, w * 0.08, h * 0.1, w * 0.84, h * 0.86, 14);
    fill_linear(cr, 0, h, {{0, mix(paper, kWhite, 0.2)}, {1, mix(paper, hex(0x000000), 0.25)}});
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.44, h * 0.1, w * 0.12, h * 0.86);
    set_colour(cr, ribbon);
    cairo_fill(cr);
    // A dark strip along the top edge reads as the shadow of the lid.
    cairo_rectangle(cr, w * 0.08, h * 0.1, w * 0.84, h * 0.08);
    set_colour(cr, hex(0x000000, 0.18));
    cairo_fill(cr);
}

void draw_gift_lid(cairo_t* cr, double w, double h, const Rgba& paper, const Rgba& ribbon) {
    // The lid fills the lower part of its sprite and leaves the upper 0.45 for the bow. It is
    // wider in proportion than the box, 0.96 against 0.84, so it overhangs on both sides.
    rounded_rect(cr, w * 0.02, h * 0.45, w * 0.96, h * 0.5, 12);
    fill_linear(cr, h * 0.45, h, {{0, mix(paper, kWhite, 0.3)}, {1, paper}});
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.44, h * 0.45, w * 0.12, h * 0.5);
    set_colour(cr, ribbon);
    cairo_fill(cr);
    // The bow.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_curve_to(cr, w / 2 + s * w * 0.1, h * 0.0, w / 2 + s * w * 0.34, h * 0.02, w / 2 + s * w * 0.3, h * 0.3);
        cairo_curve_to(cr, w / 2 + s * w * 0.28, h * 0.44, w / 2 + s * w * 0.1, h * 0.46, w / 2, h * 0.45);
        fill_linear(cr, 0, h * 0.45, {{0, mix(ribbon, kWhite, 0.35)}, {1, ribbon}});
        cairo_fill(cr);
    }
    // The knot is drawn last, over the point where both loops begin.
    cairo_arc(cr, w / 2, h * 0.43, w * 0.06, 0, 2 * M_PI);
    set_colour(cr, mix(ribbon, hex(0x000000), 0.15));
    cairo_fill(cr);
}

void draw_rays(cairo_t* cr, double side, int rays, const Rgba& colour) {
    const double c = side / 2;
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        cairo_move_to(cr, c, c);
        // Each ray covers 0.9 of half the step between rays: with 18 rays that is 9 of every 20
        // degrees. The wedges never overlap, and the first is centred on angle 0.
        cairo_arc(cr, c, c, c, a - M_PI / rays * 0.45, a + M_PI / rays * 0.45);
        cairo_close_path(cr);
    }
    fill_radial(cr, c, c, c, {{0, with_alpha(colour, 0.95)}, {0.5, with_alpha(colour, 0.45)}, {1, with_alpha(colour, 0)}});
    cairo_fill(cr);
}

void draw_sparkle(cairo_t* cr, double side) {
    const double c = side / 2;
    cairo_move_to(cr, c, 0);
    // Both control points of each side lie near the centre, which pulls the sides in and leaves
    // four thin points. The offset of 4 is in pixels, so a larger sparkle gets slimmer in
    // proportion.
    cairo_curve_to(cr, c + 4, c - 4, c + 4, c - 4, side, c);
    cairo_curve_to(cr, c + 4, c + 4, c + 4, c + 4, c, side);
    cairo_curve_to(cr, c - 4, c + 4, c - 4, c + 4, 0, c);
    cairo_curve_to(cr, c - 4, c - 4, c - 4, c - 4, c, 0);
    set_colour(cr, hex(0xfffbe6));
    cairo_fill(cr);
}

struct GiftColours {
    Rgba paper, ribbon;
};
// The position in this table is the number appended to the box and lid names. A fourth pair also
// needs the loops in add_sequence_parts and sequences_json raised from 3.
const GiftColours kGiftColours[] = {{hex(0x7a4cd8), hex(0xffd54a)}, {hex(0x28b463), hex(0xff5a78)}, {hex(0xe23b45), hex(0xffd54a)}};

void add_sequence_parts(AssetWriter& out) {
    add_single_frame(out, kSeqRibbonRed, kRibbonRedWidth, kRibbonHeight, [](cairo_t* cr) {
        draw_ribbon_band(cr, kRibbonRedWidth, kRibbonHeight, kRed, kRedDark, kRibbonTail);
    });
    add_single_frame(out, kSeqRibbonGold, kRibbonGoldWidth, kRibbonHeight, [](cairo_t* cr) {
        draw_ribbon_band(cr, kRibbonGoldWidth, kRibbonHeight, hex(0xf2a81d), hex(0xa55a05), kRibbonTail);
    });
    add_single_frame(out, kSeqKing, 420, 400, draw_king);
    add_single_frame(out, kSeqHandLeft, 130, 130, [](cairo_t* cr) { draw_hand(cr, 130, true); });
    add_single_frame(out, kSeqHandRight, 130, 130, [](cairo_t* cr) { draw_hand(cr, 130, false); });
    for (int n = 0; n < 3; ++n) {
        // The colours are copied and then captured by value, so each lambda holds its own pair.
        const GiftColours c = kGiftColours[n];
        // gift_sequence builds these sprite names again from the same prefix and number, so both
        // places must change together.
        add_single_frame(out, std::string(kSeqGiftBox) + std::to_string(n), 240, 200,
                         [c](cairo_t* cr) { draw_gift_box(cr, 240, 200, c.paper, c.ribbon); });
        add_single_frame(out, std::string(kSeqGiftLid) + std::to_string(n), 260, 130,
                         [c](cairo_t* cr) { draw_gift_lid(cr, 260, 130, c.paper, c.ribbon); });
    }
    add_single_frame(out, kSeqRays, 900, 900, [](cairo_t* cr) { draw_rays(cr, 900, 18, hex(0xfff1a6)); });
    add_single_frame(out, kSeqSparkle, 64, 64, [](cairo_t* cr) { draw_sparkle(cr, 64); });
    add_single_frame(out, kSeqGlow, 256, 256, [](cairo_t* cr) {
        fill_radial(cr, 128, 128, 128, {{0, hex(0xffffff, 1)}, {0.4, hex(0xfff3b0, 0.6)}, {1, hex(0xffe066, 0)}});
        cairo_paint(cr);
    });
}

// ---- Sequences -----------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;
using Keys = std::vector<std::vector<double>>; // [frame, value] or [frame, value, smooth]

// Leaves out properties that aren't given; x, for example, is absent from most tracks. The default
// end of 1e9 lies beyond any sequence length used here, so such a track lasts until its sequence
// is over.
Json track(std::string_view sprite, std::initializer_list<std::pair<const char*, Keys>> keys, double start = 0,
           double end = 1e9, bool additive = false) {
    Json t = {{"sprite", std::string(sprite)}, {"start", start}, {"end", end}, {"additive", additive}};
    // Starting from an object makes a track without keys come out as {} and not as null.
    Json k = Json::object();
    for (const auto& [name, points] : keys) k[name] = points;
    t["keys"] = k;
    return t;
}

// Length is in frames at 60 a second: 90 frames last 1.5 seconds and 600 last 10.
Json sequence(std::string_view name, int length, std::vector<Json> tracks, bool loop = false) {
    return {{"name", std::string(name)}, {"fps", 60}, {"length", length}, {"loop", loop}, {"tracks", tracks}};
}

// Sparkles that pop around a point one after another.
void add_sparkles(std::vector<Json>& tracks, double first, double spread_x, double y, int count) {
    // Sparkles start 7 frames apart and live for 23, so about three are visible at a time. The
    // sequence must be long enough for the last: eight from frame 12 end at 12 + 49 + 23 = 84 of
    // 90, and ten from 165 end at 251 of 300.
    for (int i = 0; i < count; ++i) {
        const double f = first + i * 7;
        // The remainders scatter the places without random numbers, so each run gives the same
        // file. With a spread of 380 the first four x values are -380, -76, 228 and -304. As 37
        // and 11 share no factor, positions repeat only after eleven sparkles.
        const double x = -spread_x + (2 * spread_x) * ((i * 37) % 11) / 10.0;
        // Heights come from a second remainder and range from y - 30 to y + 42 in steps of 12.
        const double dy = y - 30 + ((i * 53) % 7) * 12;
        tracks.push_back(track(kSeqSparkle, {{"x", {{f, x}}}, {"y", {{f, dy}}},
                                             {"xscale", {{f, 0, 1}, {f + 8, 1.1, 1}, {f + 22, 0}}},
                                             {"yscale", {{f, 0, 1}, {f + 8, 1.1, 1}, {f + 22, 0}}},
                                             {"angle", {{f, 0}, {f + 22, 90}}}},
                               f, f + 23, true));
    }
}

// The ribbon bursts in centred on the line of its title.
Json ribbon_sequence(std::string_view name, std::string_view sprite, double title_line) {
    std::vector<Json> tracks;
    // The glow uses the same line as the ribbon, so both stay centred on the title. It opens to
    // its widest at frame 14, just after the ribbon's own peak at 10, and then stays on faintly.
    tracks.push_back(track(kSeqGlow, {{"y", {{0, title_line}}}, {"xscale", {{0, 0, 1}, {14, 5}, {40, 3}}},
                                      {"yscale", {{0, 0, 1}, {14, 1.6}, {40, 1}}}, {"alpha", {{0, 0}, {10, 0.8, 1}, {50, 0.25}}}},
                           0, 1e9, true));
    // Width and height overshoot by different amounts, 1.12 and 1.15, and both settle by frame 26.
    // The ribbon is opaque from frame 6, before it reaches full size.
    tracks.push_back(track(sprite, {{"y", {{0, title_line}}}, {"xscale", {{0, 0.2, 1}, {10, 1.12, 1}, {18, 0.96, 1}, {26, 1}}},
                                    {"yscale", {{0, 0.4, 1}, {10, 1.15, 1}, {18, 0.95, 1}, {26, 1}}},
                                    {"alpha", {{0, 0}, {6, 1}}}}));
    add_sparkles(tracks, 12, 380, title_line - 20, 8);
    return sequence(name, 90, tracks);
}

// The king rises from behind the window's top edge and settles with a nod.
std::vector<Json> king_tracks(double rise_from, double start, double rest_y, double overshoot = 18) {
    // y grows downwards, so subtracting the overshoot lifts the king above his resting place. With
    // a rest of -78 and an overshoot of 8 he goes from 80 to -86, -71 and then -78. All keys are
    // shifted by start, so the movement keeps its timing.
    return {track(kSeqKing, {{"y", {{start, rise_from, 1}, {start + 22, rest_y - overshoot, 1}, {start + 32, rest_y + 7, 1}, {start + 40, rest_y}}},
                             {"angle", {{start + 30, 0, 1}, {start + 50, -3, 1}, {start + 75, 2, 1}, {start + 100, 0}}}})};
}

// Over the end-game window the king shows his head and shoulders above the ribbon, in a small halo of
// rays: in landscape, where the window stands close under the top bar, neither reaches the bar.
Json end_king_sequence() {
    // The rays are centred 10 above the king's resting position. The sprite is 900 wide, so a
    // scale of 0.34 gives a halo of about 306.
    constexpr double kRestY = -78, kHeadY = kRestY - 10, kRays = 0.34;
    // The smaller overshoot of 8, in place of the default 18, keeps the top of the king's rise
    // lower.
    auto tracks = king_tracks(80, 0, kRestY, 8);
    // The rays are inserted ahead of the king's track, which king_tracks has already put in the
    // list.
    tracks.insert(tracks.begin(), track(kSeqRays, {{"y", {{0, kHeadY}}}, {"xscale", {{0, 0, 1}, {30, kRays}}},
                                                   {"yscale", {{0, 0, 1}, {30, kRays}}}, {"angle", {{0, 0}, {600, 60}}},
                                                   {"alpha", {{0, 0}, {30, 0.7}}}},
                                        0, 1e9, true));
    return sequence(kSeqEndKing, 600, tracks);
}

// The gift: held up by the king, it wobbles, its lid flies off and light bursts out; the gift stays open.
Json gift_sequence(int n) {
    // One timeline drives all the tracks: the gift rises until frame 55, wobbles from 100 to 158
    // and opens at 160. hand_sequence follows the same times, so a change here must be made there
    // too.
    const std::string box = std::string(kSeqGiftBox) + std::to_string(n);
    const std::string lid = std::string(kSeqGiftLid) + std::to_string(n);
    std::vector<Json> tracks;
    // The light starts at frame 160, together with the opening, and its scale begins at 0 so that
    // it bursts out of the gift.
    tracks.push_back(track(kSeqRays, {{"y", {{0, -80}}}, {"xscale", {{160, 0, 1}, {175, 1.1, 1}, {200, 0.8}}},
                                      {"yscale", {{160, 0, 1}, {175, 1.1, 1}, {200, 0.8}}},
                                      {"angle", {{160, 0}, {400, 70}}}, {"alpha", {{160, 0}, {170, 1}, {230, 0.5}}}},
                           160, 1e9, true));
    tracks.push_back(track(kSeqGlow, {{"y", {{0, -110}}}, {"xscale", {{160, 0, 1}, {172, 3.2, 1}, {190, 2}}},
                                      {"yscale", {{160, 0, 1}, {172, 3.2, 1}, {190, 2}}}, {"alpha", {{160, 0}, {168, 1}, {230, 0.45}}}},
                           160, 1e9, true));
    const Keys wobble = {{0, 0}, {100, 0, 1}, {110, -6, 1}, {120, 6, 1}, {130, -8, 1}, {140, 8, 1}, {150, -4, 1}, {158, 0}};
    // Width and height move in opposite directions around the opening: at frame 160 the box is
    // 1.12 wide and 0.88 high, then 0.95 and 1.06, as if it were squeezed and sprang back.
    tracks.push_back(track(box, {{"y", {{0, 190, 1}, {40, -10, 1}, {55, 10}}}, {"angle", wobble},
                                 {"xscale", {{150, 1, 1}, {160, 1.12, 1}, {168, 0.95, 1}, {176, 1}}},
                                 {"yscale", {{150, 1, 1}, {160, 0.88, 1}, {168, 1.06, 1}, {176, 1}}}}));
    // Until the opening the lid stays 105 above the box: 190, -10 and 10 become 85, -115 and -95.
    // Any change to the box's height keys has to be repeated here, or the lid comes apart from the
    // box. From 160 on it flies up and to the right while turning, and it is transparent at 205,
    // just before its track ends at 206.
    tracks.push_back(track(lid, {{"x", {{160, 0, 1}, {200, 170}}}, {"y", {{0, 85, 1}, {40, -115, 1}, {55, -95}, {160, -95, 1}, {178, -280, 1}, {200, -170}}},
                                 {"angle", {{0, 0}, {100, 0, 1}, {110, -6, 1}, {120, 6, 1}, {130, -8, 1}, {140, 8, 1}, {160, 0, 1}, {200, 160}}},
                                 {"alpha", {{185, 1}, {205, 0}}}},
                           0, 206));
    add_sparkles(tracks, 165, 260, -150, 10);
    return sequence(std::string(kSeqChallengeGift) + std::to_string(n), 300, tracks);
}

// The hands carry the gift up and hold it; at the opening they spring apart, then come back.
Json hand_sequence(std::string_view name, std::string_view sprite, double side) {
    // side is -1 or 1 and mirrors x and the angle, while the height is the same for both hands.
    // They rise at the same frames as the gift, 0, 40 and 55, and move from 135 out to 220 when it
    // opens before settling at 190.
    return sequence(name, 300,
                    {track(sprite, {{"x", {{0, side * 135}, {160, side * 135, 1}, {172, side * 220, 1}, {190, side * 190}}},
                                    {"y", {{0, 200, 1}, {40, 40, 1}, {55, 50}, {160, 50, 1}, {172, 80, 1}, {190, 60}}},
                                    {"angle", {{0, 0}, {100, 0, 1}, {110, side * -6, 1}, {120, side * 6, 1}, {140, side * 8, 1}, {158, 0, 1}, {172, side * 25, 1}, {190, side * 10}}}})});
}

Json big_shine_sequence() {
    // The one sequence marked to loop. Its 720 frames last 12 seconds, in which the rays turn 90
    // degrees, in the opposite direction to those behind the other king. A scale of 1.25 makes
    // them 1125 wide.
    return sequence(kSeqChallengeShine, 720,
                    {track(kSeqRays, {{"y", {{0, -170}}}, {"xscale", {{0, 0, 1}, {40, 1.25}}}, {"yscale", {{0, 0, 1}, {40, 1.25}}},
                                      {"angle", {{0, 0}, {720, -90}}}, {"alpha", {{0, 0}, {40, 0.55}}}},
                           0, 1e9, true)},
                    true);
}

// Gathers the sequences into one document. Each refers to its sprites by name, and
// add_sequence_parts supplies those sprites.
std::string sequences_json() {
    Json doc;
    doc["sequences"] = Json::array();
    doc["sequences"].push_back(ribbon_sequence(kSeqEndRibbon, kSeqRibbonRed, kEndTitleLine));
    doc["sequences"].push_back(end_king_sequence());
    doc["sequences"].push_back(ribbon_sequence(kSeqChallengeRibbon, kSeqRibbonGold, kChallengeTitleLine));
    // This king rests at -225, much higher than the one over the end window, and keeps the default
    // overshoot, so his rise peaks at -243.
    doc["sequences"].push_back(sequence(kSeqChallengeKing, 300, king_tracks(80, 0, -225)));
    // The sign must match the sprite: -1 puts the left hand at x = -135, and 1 puts the right hand
    // at 135.
    doc["sequences"].push_back(hand_sequence(kSeqChallengeHandLeft, kSeqHandLeft, -1));
    doc["sequences"].push_back(hand_sequence(kSeqChallengeHandRight, kSeqHandRight, 1));
    // The count must match the number of colour pairs in kGiftColours, because each gift sequence
    // needs the box and lid sprites with its number.
    for (int n = 0; n < 3; ++n) doc["sequences"].push_back(gift_sequence(n));
    doc["sequences"].push_back(big_shine_sequence());
    return doc.dump() + "\n";
}

} // namespace

// Adds the sprites group by group to the same writer and then the text file with the sequences. A
// new sprite used by a sequence has to be added in add_sequence_parts as well as named in a track.
void add_dialog_art(AssetWriter& out) {
    add_coins(out);
    add_trophies(out);
    add_stars(out);
    add_badges(out);
    add_icons(out);
    add_sequence_parts(out);
    out.add_text_file(kSequencesFile, sequences_json());
}

} // namespace kl::art
