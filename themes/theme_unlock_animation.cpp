/*
 * Moves the parts of a theme preview from their places on the mini table to the middle of the room
 * and on to the theme's tile. create_theme_unlock_anim finds the preview, themes window and tile,
 * creates one instance and calls start, which copies positions, sprites and landing places. After
 * that on_step gives the elapsed time to the tracks; a track yields a ratio, a curve turns the
 * ratio into a factor, and UnlockValue::at turns the factor into the current position, size or
 * angle. on_draw reads those current values. When a stage ends, its step method must call next()
 * and set the new ends before the next step.
 */
#include "themes/theme_unlock_animation.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/counters.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_item.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_themes.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace names = asset_names;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Card units at scale 1; draw_card multiplies the offsets and the margin by the scale it paints
// at.
constexpr double kShadowX = 4, kShadowY = 5, kShadowMargin = 9, kShadowAlpha = 0.36;
constexpr double kUs = 1000000;

using Timing = UnlockTrack::Timing;

// Waits and durations in seconds. The waits are chained: the card back follows the jack by 0.12 s, the
// preview fade waits as long as the card back, the background and the darkening follow the fade, and so on.
constexpr double kJackPopWait = 0.24, kStep = 0.12;
// With these numbers the king starts at 0 s, the queen at 0.12, the jack at 0.24 and the card back
// at 0.36. The fade runs from 0.36 to 0.48, and the frame starts to move at 0.48, when the preview
// is gone.
constexpr double kBackPopWait = kJackPopWait + kStep;
constexpr double kFadeWait = kBackPopWait, kFadeTime = 0.12;
constexpr double kFramePopWait = kFadeWait + kFadeTime;
constexpr double kCardHold = 1.0, kSwellTime = 0.62;

// The pairs are wait and duration for pop, wait and place, in that order, because current()
// indexes the array with stage - 1.
std::array<Timing, 3> seconds(double w0, double d0, double w1, double d1, double w2, double d2) {
    return {{{w0 * kUs, d0 * kUs}, {w1 * kUs, d1 * kUs}, {w2 * kUs, d2 * kUs}}};
}

int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A picture turns about its top-left corner: draws it turned by `angle` with its point (dx, dy), in drawn
// units from that corner, at (cx, cy).
void draw_turned_about(Graphics& g, int surface, double cx, double cy, double dx, double dy, double scale, double angle,
                       double alpha) {
    // With y pointing down and the angle counter-clockwise, the offset (dx, dy) turns into (dx * c
    // + dy * s, dy * c - dx * s), and subtracting it gives the corner. For 90 degrees and the
    // offset (10, 0) the corner lies 10 below (cx, cy).
    const double turn = angle * kPi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    g.draw_surface_ext(surface, cx - (dx * c + dy * s), cy - (dy * c - dx * s), scale, scale, angle, c_white, alpha);
}

} // namespace

// ---- Track -------------------------------------------------------------------------------------------------

UnlockTrack::Step UnlockTrack::advance(double dt) {
    Step out;
    // Must come before current(), which would index the array with -1 for an idle track.
    if (idle()) return out;
    const Timing& t = current();
    if (waiting) {
        // The step that ends the wait also counts in full as motion: with a wait of 120000, 110000
        // gone and a dt of 16000, the wait ends and anim_time becomes 16000 in the same call. A
        // call never passes more than one stage end, however long dt is.
        wait_time += dt;
        if (wait_time < t.wait_us) return out;
        waiting = false;
        out.wait_ended = true;
    }
    // A stage without a duration is over as soon as its wait is.
    anim_time = std::min(anim_time + dt, t.duration_us);
    out.moving = true;
    // anim_time is capped at the duration, so the ratio reaches exactly 1 and the last step of a
    // stage is drawn at its end. A zero duration gives 1 without a division.
    out.ratio = t.duration_us > 0 ? anim_time / t.duration_us : 1.0;
    out.stage_ended = out.ratio >= 1;
    return out;
}

// Call it after stage_ended and not on an idle track: idle is 0, so next() would start the pop
// again. Time beyond the end of the old stage is dropped.
void UnlockTrack::next() {
    stage = stage >= unlock_stage_place ? unlock_stage_idle : stage + 1;
    wait_time = anim_time = 0;
    waiting = true;
}

// ---- Start -------------------------------------------------------------------------------------------------

void create_theme_unlock_anim(Runtime& rt) {
    Engine& e = rt.engine();
    if (is_theme_unlock_animation_playing(rt)) return;
    window_theme_preview* preview = e.first<window_theme_preview>();
    window_themes* window = e.first<window_themes>();
    theme_item* tile = nullptr;
    if (preview)
        e.for_each<theme_item>([&](theme_item& t) {
            if (!tile && t.theme_id == preview->theme_id) tile = &t;
        });
    // Checked before anything is created, so a missing part leaves no half-built show behind.
    if (!preview || !window || !tile) {
        rt.log("theme unlock show: no preview, themes window or tile to show it with");
        return;
    }
    // start() has to run before the first step, since on_step tests the tile and window handles
    // that it fills in.
    const auto anim = e.create<window_animation_theme_preview_unlock>(0, 0, window_animation_theme_preview_unlock::kDepth);
    e.get(anim)->start(*preview, *tile, *window);
}

// The existence of the instance is the whole record of a running show, so destroying it allows the
// next one.
bool is_theme_unlock_animation_playing(Runtime& rt) { return rt.engine().any<window_animation_theme_preview_unlock>(); }

void window_animation_theme_preview_unlock::on_create() {
    depth = kDepth;
    for (int i = 0; i < 3; ++i) {
        // For the king this adds up to 0 + 0.62 + 1 + 0.62 + 1.3 + 0.8 = 4.34 s, for the queen to
        // 4.545 and for the jack to 4.75. The jack lands last and so sets the length of the show.
        deck_card[static_cast<std::size_t>(i)].track.timing =
            seconds(kStep * i, 0.62 + 0.015 * i, kCardHold, kSwellTime, 1.3 + 0.07 * i, 0.8);
    }
    card_back.track.timing = seconds(kBackPopWait, 0.64, kCardHold + kStep, kSwellTime, 0.64, 0.85);
    background.track.timing = seconds(kFramePopWait, 0.7, kCardHold + 2 * kStep, kSwellTime, 0.12, 0.8);
    // The zero stages are not run: step_preview_fade sets the track idle when its first stage
    // ends.
    preview_fade.timing = seconds(kFadeWait, kFadeTime, 0, 0, 0, 0);
    // Totals 0.48 + 0.25 + 2.5 + 0.48 + 0.25 = 3.96 s, the same as the background's track, so the
    // darkening ends as the frame lands. Change the two together.
    darkening.timing = seconds(kFramePopWait, 0.25, 2.5, 0, kFramePopWait, 0.25);
}

void window_animation_theme_preview_unlock::start(window_theme_preview& preview, theme_item& tile, window_themes& window) {
    Engine& e = engine();
    Graphics& g = e.gfx();
    Runtime& r = rt();
    theme_preview_window_obj = preview.handle<window_theme_preview>();
    theme_item_obj = tile.handle<theme_item>();
    themes_window_obj = window.handle<window_themes>();
    theme_id = preview.theme_id;
    shadow_width_margin = preview.shadow_width_margin;
    shadow_height_margin = preview.shadow_height_margin;
    inner_stroke_alpha = preview.window_inner_stroke_alpha;
    // The shadow and the picture size come from the main deck's card, while the card drawn comes
    // from the deck of the theme.
    const int main_deck = g.sprite_index(std::string(names::kDeckMain));
    card_w = g.sprite_width(main_deck);
    card_h = g.sprite_height(main_deck);

    const double W = e.room_width(), H = e.room_height();
    const double tx = tile.x, ty = tile.y;
    // A tile right of and below the middle gives 1, right of and above it -1. A tile exactly on
    // either middle line gives 0, and its parts land unturned.
    angle_end_place_sign = sign(tx - W / 2) * sign(ty - H / 2);
    // The centre stage: the jack leftmost, the king on the right, the card back beyond them.
    const double w = g.sprite_width(get_deck_sprite(r));
    const double sep = kCentreScale * w * 0.45;
    // For a card 100 wide, sep is 1.7 * 100 * 0.45 = 76.5 and total is 573. The jack, queen and
    // king then stand at -236.5, -160 and -83.5 from the middle and the card back at +236.5.
    const double total = w + 2 * sep + kCentreGap + w;

    // numbers, frames, land_x and deck_card share the order king, queen, jack; a change to one
    // needs the same change in the others.
    const std::array<int, 3> numbers = {13, 12, 11};
    const std::array<int, 3> frames = {preview.king_index, preview.queen_index, preview.jack_index};
    const std::array<double, 3> land_x = {
        tx + tile.deck_rel_x + tile.deck_scale * tile.deck_card_offset_hor,
        tx + tile.deck_rel_x - tile.deck_scale * tile.card_w / 4,
        tx + tile.deck_rel_x - tile.deck_scale * tile.deck_card_offset_hor - tile.deck_scale * tile.card_w / 4};
    const int deck = get_deck_sprite(r, theme_id);
    for (int i = 0; i < 3; ++i) {
        Card& c = deck_card[static_cast<std::size_t>(i)];
        c.sprite = deck;
        c.frame = frames[static_cast<std::size_t>(i)];
        c.x.set(preview.theme_preview_get_deck_card_x(numbers[static_cast<std::size_t>(i)]));
        c.y.set(preview.theme_preview_get_deck_card_y(numbers[static_cast<std::size_t>(i)]));
        c.scale.set(preview.card_scale);
        c.angle.set(0);
        c.alpha.set(1);
        c.centre_x = W / 2 - total / 2 + w / 2 + (2 - i) * sep;
        c.centre_y = H / 2 - kCardLift;
        c.centre_angle = kCardTilt;
        c.land_x = land_x[static_cast<std::size_t>(i)];
        c.land_y = ty + tile.deck_rel_y;
        c.land_angle = angle_end_place_sign * kDeckLandTurn;
    }
    card_back.sprite = get_cardback_sprite(r, theme_id);
    card_back.x.set(preview.theme_preview_get_cardback_x());
    card_back.y.set(preview.theme_preview_get_cardback_y());
    card_back.scale.set(preview.card_scale);
    card_back.angle.set(0);
    card_back.alpha.set(1);
    card_back.centre_x = W / 2 + total / 2 - w / 2;
    card_back.centre_y = H / 2 - kCardLift;
    card_back.centre_angle = -kCardTilt;
    card_back.land_x = tx + tile.cardback_rel_x;
    card_back.land_y = ty + tile.cardback_rel_y;
    card_back.land_angle = angle_end_place_sign * kBackLandTurn;

    background.sprite = get_background_sprite(r, theme_id);
    background.picture_w = g.sprite_width(background.sprite);
    background.picture_h = g.sprite_height(background.sprite);
    background.x.set(preview.x);
    background.y.set(preview.y);
    background.width.set(preview.width);
    background.height.set(preview.height);
    background.angle.set(0);
    background.alpha.set(1);
    background.land_x = tx;
    background.land_y = ty + tile.height / 4;
    // Needs the width, height and angle set just above.
    theme_item_unlock_anim_prepare_background();

    // The ends of the pop come after the set() calls, because to() takes the present value as its
    // start and set() would overwrite the end.
    for (Card* c : {&deck_card[0], &deck_card[1], &deck_card[2], &card_back}) {
        c->x.to(c->centre_x);
        c->y.to(c->centre_y);
        c->scale.to(kCentreScale);
        c->angle.to(c->centre_angle);
    }
    background.x.to(W / 2);
    background.y.to(H / 2 + kCardLift);
    background.width.to(kFrameWidth);
    background.height.to(kFrameHeight);
}

void window_animation_theme_preview_unlock::theme_item_unlock_anim_prepare_background() {
    Frame& f = background;
    const double fw = f.width.current, fh = f.height.current;
    if (f.picture_w <= 0 || f.picture_h <= 0) return;
    // Cover fit: the larger of the two ratios wins and the surplus is cut evenly from both sides.
    // A 1600 x 900 picture in a 780 x 585 frame first gives 0.4875, which is only 438.75 high, so
    // k becomes 0.65; src_x is then (1040 - 780) / 2 / 0.65 = 200 and src_y is 0.
    double k = fw / f.picture_w;
    if (k * f.picture_h < fh) k = fh / f.picture_h;
    f.background_scale = k;
    f.src_x = (k * f.picture_w - fw) / 2 / k;
    f.src_y = (k * f.picture_h - fh) / 2 / k;
    f.src_w = f.picture_w - 2 * f.src_x;
    f.src_h = f.picture_h - 2 * f.src_y;
    // The vector from the frame's top-left corner to its centre, as length and angle from the
    // vertical, turned with the frame. At 780 x 585 unturned, d is 487.5 and the lengths are 390
    // and 292.5, half the width and half the height.
    const double d = std::hypot(fw, fh) / 2;
    const double b = std::atan2(fw, fh) * 180 / kPi;
    const double turn = (b + f.angle.current) * kPi / 180;
    f.background_surf_x_length = std::sin(turn) * d;
    f.background_surf_y_length = std::cos(turn) * d;
}

// ---- Step ----------------------------------------------------------------------------------------------------

void window_animation_theme_preview_unlock::on_step() {
    // The tile and its window carry the show; without them (a rebuilt room) it ends and frees the lock.
    if (!engine().exists(theme_item_obj) || !engine().exists(themes_window_obj)) {
        end_now();
        return;
    }
    // Must be in microseconds, the unit of the track timings, whatever the name of the call
    // suggests.
    m_dt = static_cast<double>(ms_passed_since_last_step(rt()));
    // The cards step before the fade, which destroys the preview: even in a long step they can
    // still take themselves out of it first.
    for (int i = 0; i < 3; ++i) step_card(deck_card[static_cast<std::size_t>(i)], i);
    step_card(card_back, -1);
    step_background();
    step_preview_fade();
    step_darkening();
    const bool tracks_done = std::all_of(deck_card.begin(), deck_card.end(), [](const Card& c) { return c.track.idle(); }) &&
                             card_back.track.idle() && background.track.idle() && darkening.idle() && preview_fade.idle();
    const bool shown = std::any_of(deck_card.begin(), deck_card.end(), [](const Card& c) { return c.draw; }) ||
                       card_back.draw || background.draw;
    if (!tracks_done || shown) return;
    // Set at the regular end, after the parts have landed; end_now() leaves the flag alone.
    if (theme_item* tile = engine().get(theme_item_obj)) tile->unlocked = true;
    engine().destroy(id());
}

void window_animation_theme_preview_unlock::end_now() {
    // The fade may have destroyed the preview already, so this handle can be stale here.
    engine().destroy(theme_preview_window_obj);
    engine().destroy(id());
}

// index 0..2 a fan card, -1 the card back.
void window_animation_theme_preview_unlock::step_card(Card& c, int index) {
    const int stage = c.track.stage;
    const UnlockTrack::Step s = c.track.advance(m_dt);
    window_theme_preview* preview = engine().get(theme_preview_window_obj);
    // The flying card appears in the same step in which its copy leaves the mini table, so the
    // card is not seen twice. The lane's shadow is recalculated because the lane has lost a card.
    if (s.wait_ended && stage == unlock_stage_pop) {
        c.draw = true;
        if (preview && index >= 0) {
            const int lane = preview->theme_preview_deck_card_index(c.frame);
            if (lane >= 0) {
                preview->tableau_sprite[static_cast<std::size_t>(lane)][static_cast<std::size_t>(lane)] = -1;
                preview->theme_preview_calculate_lane_shadow_y_bottom(lane);
            }
        }
        if (preview && index < 0) preview->draw_waste_card = false;
    }
    if (!s.moving) return;
    const CurveTable& curves = engine().curves();
    const double r = s.ratio;
    switch (stage) {
    case unlock_stage_pop:
        c.x.at(curves.value(kPopCurve, "x", r));
        c.y.at(curves.value(kPopCurve, "y", r));
        c.scale.at(curves.value(kPopCurve, "scale", r));
        c.angle.at(curves.value(kPopCurve, "angle", r));
        break;
    case unlock_stage_wait:
        // The factor may pass 1 and overshoot: from 1.7 to 2.2, a factor of 1.1 gives 2.25, which
        // is kPictureScale. A curve or swell going higher would stretch the painted card.
        c.scale.at(curves.value(kWaitCurve, "scale", r));
        if (index >= 0) c.angle.at(curves.value(kWaitCurve, "angle", r));
        break;
    case unlock_stage_place:
        c.x.at(curves.value(kPlaceCurve, "x", r));
        c.y.at(curves.value(kPlaceCurve, "y", r));
        c.scale.at(curves.value(kPlaceCurve, "scale", r));
        c.angle.at(curves.value(kPlaceCurve, "angle", r));
        // The curve gives the alpha itself, not a factor between a start and an end.
        c.alpha.current = curves.value(kPlaceCurve, "alpha", r);
        break;
    default: break;
    }
    if (!s.stage_ended) return;
    // New ends are taken from the current values, so a stage starts where the last one stopped,
    // and the part rests there during the wait.
    c.track.next();
    if (c.track.stage == unlock_stage_wait) {
        c.scale.to(kSwellScale);
        // Start and end meet at the present angle, so the tilt holds through the swell whatever
        // the curve gives.
        c.angle.to(c.angle.current);
    } else if (c.track.stage == unlock_stage_place) {
        c.x.to(c.land_x);
        c.y.to(c.land_y);
        c.scale.to(kLandScale);
        c.angle.to(c.land_angle);
    } else if (c.track.idle()) {
        // The card vanishes in the same step in which the tile starts its own motion for that
        // part, so one takes over from the other.
        c.draw = false;
        if (theme_item* tile = engine().get(theme_item_obj)) {
            if (index >= 0) tile->start_deck_card_unlock(index);
            else tile->start_cardback_unlock();
        }
    }
}

void window_animation_theme_preview_unlock::step_background() {
    Frame& f = background;
    const int stage = f.track.stage;
    const UnlockTrack::Step s = f.track.advance(m_dt);
    if (!s.moving) return;
    const CurveTable& curves = engine().curves();
    const double r = s.ratio;
    const int curve = stage == unlock_stage_pop ? kPopCurve : stage == unlock_stage_wait ? kWaitCurve : kPlaceCurve;
    // The swell changes the size alone; the position keeps the value the pop left.
    if (stage != unlock_stage_wait) {
        f.x.at(curves.value(curve, "x", r));
        f.y.at(curves.value(curve, "y", r));
    }
    f.width.at(curves.value(curve, "bg_width", r));
    f.height.at(curves.value(curve, "bg_height", r));
    if (stage == unlock_stage_place) {
        f.angle.at(curves.value(curve, "angle", r));
        f.alpha.current = curves.value(curve, "alpha", r);
    }
    // Must follow the changes of size and angle, since drawing uses these offsets to keep the
    // frame centred on x and y.
    theme_item_unlock_anim_prepare_background();
    if (!s.stage_ended) return;
    f.track.next();
    if (f.track.stage == unlock_stage_wait) {
        // 920 x 690, 780 x 585 and the landing's 50 x 37.5 all have the shape 4:3.
        // draw_background_frame relies on this to scale one composed picture, so a new size has to
        // keep the shape.
        f.width.to(kSwellWidth);
        f.height.to(kSwellHeight);
    } else if (f.track.stage == unlock_stage_place) {
        f.x.to(f.land_x);
        f.y.to(f.land_y);
        f.width.to(kLandWidth);
        f.height.to(kLandHeight);
        f.angle.to(angle_end_place_sign * kFrameLandTurn);
    } else if (f.track.idle()) {
        f.draw = false;
        if (theme_item* tile = engine().get(theme_item_obj)) tile->start_background_unlock();
    }
}

// The rest of the preview fades, then the preview gives way to the background frame, which starts from
// its body, so the picture does not jump.
void window_animation_theme_preview_unlock::step_preview_fade() {
    const UnlockTrack::Step s = preview_fade.advance(m_dt);
    if (!s.moving) return;
    const double v = engine().curves().value(kPopCurve, "theme_preview_alpha", s.ratio);
    if (window_theme_preview* preview = engine().get(theme_preview_window_obj)) {
        preview->unlock_anim_alpha = v;
        // The buttons are instances of their own and do not follow the preview's alpha, so each is
        // faded here.
        for (InstanceId b : preview->button)
            if (Instance* button = engine().get_instance(b)) button->image_alpha = v;
    }
    if (!s.stage_ended) return;
    // Set directly, since next() would lead on into the empty wait and place stages.
    preview_fade.stage = unlock_stage_idle;
    // The frame is switched on in the step that removes the preview, so there is no gap between
    // them.
    background.draw = true;
    black_alpha_second = kBlackAlphaMax;
    engine().destroy(theme_preview_window_obj);
}

void window_animation_theme_preview_unlock::step_darkening() {
    const int stage = darkening.stage;
    const UnlockTrack::Step s = darkening.advance(m_dt);
    if (s.moving) {
        const CurveTable& curves = engine().curves();
        if (stage == unlock_stage_pop) black_alpha = curves.value(kPopCurve, "black_alpha", s.ratio) * kBlackAlphaMax;
        if (stage == unlock_stage_place) {
            const double c = curves.value(kPlaceCurve, "black_alpha", s.ratio);
            black_alpha = c * kBlackAlphaMax;
            black_alpha_second = c * kBlackAlphaSecondMax;
        }
    }
    // The wait stage has no duration, so it ends in the step that ends its 2.5 s wait and leaves
    // black_alpha untouched.
    if (s.stage_ended) darkening.next();
}

// ---- Drawing ---------------------------------------------------------------------------------------------------

void window_animation_theme_preview_unlock::on_draw() {
    Graphics& g = engine().gfx();
    // The two parts add up: at 0.35 each the room is covered with an alpha of 0.7.
    const double dark = black_alpha + black_alpha_second;
    if (dark > 0) g.draw_rectangle(0, 0, engine().room_width(), engine().room_height(), c_black, dark);
    if (background.draw) draw_background_frame(g);
    for (int i = 2; i >= 0; --i)
        if (deck_card[static_cast<std::size_t>(i)].draw) draw_card(g, deck_card[static_cast<std::size_t>(i)]);
    if (card_back.draw) draw_card(g, card_back);
    draw_reset_alpha(g);
}

// A card is painted once with its shadow, unturned, at the largest scale it takes, and drawn as one
// turned and scaled picture: one turned copy a frame instead of two.
void window_animation_theme_preview_unlock::draw_card(Graphics& g, Card& c) {
    constexpr double s = kPictureScale;
    // Half the picture's size, with room for the shadow's offset on both sides, so that the card's
    // centre is also the picture's centre and can serve as the turning point. A card 100 x 140
    // gives 141.75 and 189, a surface of 284 x 378.
    const double ex = s * (card_w / 2 + kShadowMargin + kShadowX), ey = s * (card_h / 2 + kShadowMargin + kShadowY);
    if (!g.surface_exists(c.picture)) {
        c.picture = g.surface_create(static_cast<int>(std::ceil(2 * ex)), static_cast<int>(std::ceil(2 * ey)));
        if (!g.surface_set_target(c.picture)) return;
        g.draw_clear_alpha(c_black, 0);
        const double sx = ex + s * kShadowX, sy = ey + s * kShadowY;
        const double hw = s * (card_w / 2 + kShadowMargin), hh = s * (card_h / 2 + kShadowMargin);
        draw_card_shadow(rt(), sx - hw, sy - hh, sx + hw, sy + hh, 0, kShadowAlpha);
        g.draw_sprite_ext(c.sprite, c.frame, ex, ey, s, s, 0, c_white, 1);
        g.surface_reset_target();
    }
    const double k = c.scale.current / s;
    draw_turned_about(g, c.picture, c.x.current, c.y.current, k * ex, k * ey, k, c.angle.current, c.alpha.current);
}

// The frame is composed unturned in a surface (the body with the picture taking its outline) and turned as
// one about its top-left corner. Once it has the centre stage's proportions it keeps them, so it is
// composed once at the largest size it takes then, with its shadow and inner stroke, and only scaled from
// there on: one copy a frame, turned or not, instead of the two rings' parts each turned.
void window_animation_theme_preview_unlock::draw_background_frame(Graphics& g) {
    Frame& f = background;
    const double fw = f.width.current, fh = f.height.current, angle = f.angle.current, a = f.alpha.current;
    const double cx = f.x.current, cy = f.y.current;
    if (fw <= 0 || fh <= 0) return;
    const double sw = shadow_width_margin, sh = shadow_height_margin;
    // A tolerance of 0.5 percent around 4:3, about 0.0067, because width and height follow
    // separate curves.
    const bool centre_stage = std::abs(fw / fh - kSwellWidth / kSwellHeight) < 0.005 * kSwellWidth / kSwellHeight;
    // A frame 780 wide is composed at 920 and drawn at 0.848. If the swell overshoots 920, the
    // wanted size follows it and the frame is composed anew.
    const double want_w = centre_stage ? std::max(fw, kSwellWidth) : fw;
    const double want_h = centre_stage ? std::max(fh, kSwellHeight) : fh;
    // The picture's margins: the shadow's ring when it holds it.
    const double mx = centre_stage ? sw : 0, my = centre_stage ? sh : 0;
    if (!centre_stage) {
        // The opaque body hides the shadow's inside: only its ring is drawn while the frame is unturned.
        const double x1 = cx - fw / 2 - sw, y1 = cy - fh / 2 - sh, x2 = cx + fw / 2 + sw, y2 = cy + fh / 2 + sh;
        if (angle == 0 && a >= 1) draw_window_shadow_ring(g, x1, y1, x2, y2, a);
        else draw_window_shadow(g, x1, y1, x2, y2, angle, a);
    }
    if (!g.surface_exists(surf) || m_composed_w != want_w || m_composed_h != want_h || m_composed_rings != centre_stage) {
        const int w = static_cast<int>(std::ceil(want_w + 2 * mx)), h = static_cast<int>(std::ceil(want_h + 2 * my));
        // The surface is replaced when it is too small and otherwise reused; a smaller frame sits
        // at its top left, and the clearing below keeps the rest transparent.
        if (!g.surface_exists(surf) || g.surface_width(surf) < w || g.surface_height(surf) < h) {
            if (g.surface_exists(surf)) g.surface_free(surf);
            surf = g.surface_create(w, h);
        }
        if (!g.surface_set_target(surf)) return;
        // The crop for the size composed; the offsets below stay those of the frame as drawn.
        const double k = std::max(want_w / f.picture_w, want_h / f.picture_h);
        const double src_x = (k * f.picture_w - want_w) / 2 / k, src_y = (k * f.picture_h - want_h) / 2 / k;
        g.draw_clear_alpha(c_black, 0);
        if (centre_stage) draw_window_shadow(g, 0, 0, want_w + 2 * mx, want_h + 2 * my, 0, 1);
        // The body goes first, because the picture then changes colours alone and keeps the alpha
        // of the body's outline. The switch must be off again before the inner stroke.
        draw_window(*this, mx, my, mx + want_w, my + want_h, 1);
        g.set_colour_only(true);
        g.draw_sprite_part_ext(f.sprite, 0, src_x, src_y, f.picture_w - 2 * src_x, f.picture_h - 2 * src_y, mx, my, k, k,
                               c_white, 1);
        g.set_colour_only(false);
        if (centre_stage) draw_window_inner_stroke(g, mx, my, mx + want_w, my + want_h, 0, inner_stroke_alpha);
        g.surface_reset_target();
        // Recorded after the composing is complete, so a failed surface target does not pass for a
        // finished frame.
        m_composed_w = want_w;
        m_composed_h = want_h;
        m_composed_rings = centre_stage;
    }
    const double scale = fw / m_composed_w;
    if (centre_stage) {
        draw_turned_about(g, surf, cx, cy, scale * (want_w / 2 + mx), scale * (want_h / 2 + my), scale, angle, a);
        return;
    }
    g.draw_surface_ext(surf, cx - f.background_surf_x_length, cy - f.background_surf_y_length, scale, scale, angle,
                       c_white, a);
    // Outside the centre stage the stroke is not in the surface, so it is drawn here with the
    // frame's angle and alpha.
    draw_window_inner_stroke(g, cx - fw / 2, cy - fh / 2, cx + fw / 2, cy + fh / 2, angle, inner_stroke_alpha * a);
}

// Frees the frame's surface and the four card pictures, which this instance created and owns; both
// the regular end and end_now() destroy the instance.
void window_animation_theme_preview_unlock::on_destroy() {
    Graphics& g = engine().gfx();
    if (g.surface_exists(surf)) g.surface_free(surf);
    surf = -1;
    for (Card* c : {&deck_card[0], &deck_card[1], &deck_card[2], &card_back}) {
        if (g.surface_exists(c->picture)) g.surface_free(c->picture);
        c->picture = -1;
    }
}

} // namespace kl
