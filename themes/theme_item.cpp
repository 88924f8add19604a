/*
 * Builds, animates and draws the tiles of the themes window, each with a background, a fan of face
 * cards, a card back, and a price box or pointing hands. Setup works out a locked and an owned
 * pose and takes one of them; unlock motions later lead from the first to the second. Each step
 * reads the pointer first and then advances press feedback, unlock motions and the bobbing of
 * selected parts. Drawing changes nothing in the tile: it combines the stored offsets, which are
 * relative to the tile's centre, with the tile's scale and the shine frames kept by the window.
 */
#include "themes/theme_item.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/unlockables.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_themes.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace names = asset_names;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The tilts are stored in degrees and handed to the draw calls that way; the sine and cosine in
// lay_out_fingers need radians.
constexpr double kDegrees = kPi / 180;

// The two face-card sets a tile draws from: king, queen, jack.
constexpr std::array<std::array<int, kFanCards>, 2> kFaceCardSets = {{{51, 37, 23}, {38, 24, 10}}};

// Border rings of the stretched theme art: the rounded corners that keep their pixel size.
constexpr double kPlateRing = 24;
constexpr double kBorderRing = 28;
constexpr double kHeaderPlateRing = 21;
constexpr double kHeaderBorderRing = 24;

// The enumerator's value is the slot in fingers, feedback and selected_stage, so the order of
// ThemeTarget matters to those arrays. Neither overload checks the range.
std::size_t at(ThemeTarget t) { return static_cast<std::size_t>(t); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Progress from 0 to 1, for example 0.25 for 150 of 600. A limit of zero or less counts as
// finished, which avoids the division and lets the motion end.
double ratio(std::int64_t time, std::int64_t limit) {
    return limit > 0 ? std::clamp(static_cast<double>(time) / static_cast<double>(limit), 0.0, 1.0) : 1.0;
}

void stretched(Graphics& g, std::string_view name, double x1, double y1, double x2, double y2, double alpha,
               double ring) {
    // The corners are sorted first, so they may come in either order and the size handed on is not
    // negative.
    draw_nine_slice(g, g.sprite_index(std::string(name)), 0, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                    std::max(y1, y2), alpha, c_white, ring);
}

} // namespace

// ---- Creation --------------------------------------------------------------------------------------------

Handle<theme_item> create_theme_item(Runtime& rt, std::string_view theme_id, window_themes& window) {
    // The tile starts at the window's own position, and setup does not move it; its place in the
    // window has to be set afterwards.
    const Handle<theme_item> h = rt.engine().create<theme_item>(window.x, window.y, window.depth - 1);
    if (theme_item* tile = rt.engine().get(h)) tile->setup(theme_id, window);
    return h;
}

// The order matters. The card size feeds the scale, the scale feeds both poses, the price text
// must exist before its box is measured, and the hands need the largest scales. The owned look
// comes after the hands because it copies their start and end scales.
void theme_item::setup(std::string_view id, window_themes& w) {
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    // Kept as a handle rather than a pointer, so later uses look the window up again and can find
    // that it is gone.
    window = w.handle<window_themes>();
    // One draw picks a whole row, so king, queen and jack stay together. The three are also stored
    // singly because the preview window is opened with them and can show the same cards.
    const auto& set = kFaceCardSets[r.random().below(kFaceCardSets.size())];
    deck_card_index = set;
    king_index = set[0];
    queen_index = set[1];
    jack_index = set[2];
    // A factor of -1 moves the background's hand to the other side and mirrors the hand sprites.
    left_hand_coeff = is_player_left_handed(r) ? -1 : 1;
    // Measured on the main deck whatever the tile's theme, so the layout of a tile does not depend
    // on the size of its own art.
    const int main_deck = g.sprite_index(std::string(names::kDeckMain));
    card_w = g.sprite_width(main_deck);
    card_h = g.sprite_height(main_deck);
    // Neighbours in the fan lie half a card apart, which makes the fan two card widths wide.
    deck_card_offset_hor = card_w / 2;
    coin_sprite = g.sprite_index(std::string(names::kDialogCoin));
    coin_shine.wait_lim = 1300000;
    coin_shine.next_min = coin_shine.next_max = 4000000;

    theme_id = std::string(id);
    deck_sprite = get_deck_sprite(r, theme_id);
    cardback_sprite = get_cardback_sprite(r, theme_id);
    background_sprite = get_background_sprite(r, theme_id);
    tile_deck_sprite = get_tile_deck_sprite(r, theme_id);
    tile_background_sprite = get_tile_background_sprite(r, theme_id);
    // Compared by sprite index, thus after any fallback to the default art, and not by theme id.
    deck_selected = deck_sprite == get_deck_sprite(r);
    cardback_selected = cardback_sprite == get_cardback_sprite(r);
    background_selected = background_sprite == get_background_sprite(r);

    theme_price = get_theme_price(theme_id);
    price_text = std::to_string(theme_price);
    // A price of zero or less makes the theme owned without asking for its unlock status.
    unlocked = theme_price <= 0 || get_theme_unlock_status(r, theme_id);

    width = w.theme_item_width;
    height = kHeightShare * width;
    card_margin = (width - 2 * kBorderStroke) / 25;
    // The inner width has to hold three margins, the fan (two card widths) and the card back
    // (one). With an inner width of 375 the margin is 15, which leaves 330; cards 110 wide then
    // get a scale of 330 / 330 = 1.
    deck_scale_coeff = (width - 2 * kBorderStroke - 3 * card_margin) / (2 * card_w + 2 * deck_card_offset_hor);
    const double c = deck_scale_coeff;
    deck_scale_min = cardback_scale_min = c;
    deck_scale_max = cardback_scale_max = kMaxScaleShare * c;
    deck_angle_min = cardback_angle_min = 0;
    deck_angle_max = kOwnedTilt;
    cardback_angle_max = -kOwnedTilt;
    // Centre of the fan in the locked pose. In the example above it is -187.5 + 15 + 110 = -62.5,
    // so the fan ends at 47.5; the card back is centred at 117.5 and begins at 62.5, one margin
    // further on.
    deck_rel_x_min = -width / 2 + kBorderStroke + card_margin + c * (deck_card_offset_hor + card_w / 2);
    deck_rel_x_max = deck_rel_x_min - kOwnedSpread;
    // The y axis points down, so a negative value lies above the tile's centre and the owned lift
    // is subtracted.
    deck_rel_y_min = -(height / 2) / kDeckRelYShare;
    deck_rel_y_max = deck_rel_y_min - kOwnedLift;
    cardback_rel_x_min = width / 2 - kBorderStroke - card_margin - c * card_w / 2;
    cardback_rel_x_max = cardback_rel_x_min + kOwnedSpread;
    cardback_rel_y_min = deck_rel_y_min;
    cardback_rel_y_max = cardback_rel_y_min - kOwnedLift;

    // Cuts the tile's piece from the middle of the art: art 448 wide in a tile 300 wide starts at
    // 224 - 150 = 74. Art smaller than the tile would give a negative start and is taken from 0.
    bg_draw_x_start = std::max(0.0, g.sprite_width(tile_background_sprite) / 2 - width / 2);
    bg_draw_y_start = std::max(0.0, g.sprite_height(tile_background_sprite) / 2 - height / 2);
    lay_out_price_box(g);
    lay_out_fingers(g);
    set_owned_look(unlocked);

    // Parts already in use begin to move at once. This needs the window handle set above, since
    // start_selection copies the window's clocks.
    for (ThemeTarget part : {ThemeTarget::deck, ThemeTarget::cardback, ThemeTarget::background})
        if (part_selected(part)) start_selection(part);
}

// Owned: raised, spread, larger and tilted, with its hands showing and no price. Locked: the opposite.
void theme_item::set_owned_look(bool owned) {
    // Jumps straight to the end pose. start_all_unlock_motions is the animated way there and works
    // from the same minimum and maximum values.
    deck_rel_x = owned ? deck_rel_x_max : deck_rel_x_min;
    deck_rel_y = owned ? deck_rel_y_max : deck_rel_y_min;
    deck_scale = owned ? deck_scale_max : deck_scale_min;
    deck_angle = owned ? deck_angle_max : deck_angle_min;
    cardback_rel_x = owned ? cardback_rel_x_max : cardback_rel_x_min;
    cardback_rel_y = owned ? cardback_rel_y_max : cardback_rel_y_min;
    cardback_scale = owned ? cardback_scale_max : cardback_scale_min;
    cardback_angle = owned ? cardback_angle_max : cardback_angle_min;
    price_alpha = owned ? 0 : 1;
    for (Finger& f : fingers) {
        f.alpha = owned ? 1 : 0;
        f.scale = owned ? f.end_scale : f.start_scale;
        f.angle = 0;
    }
}

void theme_item::lay_out_price_box(Graphics& g) {
    // The font has to be set before the text is measured, because string_width takes no font of
    // its own.
    g.set_font(get_number_font());
    const double tw = kPriceTextScale * g.string_width(price_text);
    const double cw = kPriceCoinScale * g.sprite_width(coin_sprite);
    const double total = tw + kPriceGap + cw;
    // Coin on the left, text on the right, centred as one group. A text of 60, a gap of 10 and a
    // coin of 30 make 100: the coin's centre is at -50 + 15 = -35 and the text's at 50 - 30 = 20.
    price_coin_x = -total / 2 + cw / 2;
    price_text_x = total / 2 - tw / 2;
    price_box_width = total + kPricePadding;
    price_box_height = g.sprite_height(g.sprite_index(std::string(names::kCoinBox)));
    // Puts the lower edge of the box 5 above the lower edge of the tile.
    price_box_y = height / 2 - price_box_height / 2 - 5;
    price_coin_y = price_box_y;
    // The font's vertical offset is scaled like the text, or the digits would sit off the middle
    // of the box.
    price_text_y = price_box_y + kPriceTextScale * get_font_offset_y(get_number_font());
}

void theme_item::lay_out_fingers(Graphics& g) {
    const int finger = g.sprite_index(std::string(names::kThemeFinger));
    const double fw = g.sprite_width(finger), fh = g.sprite_height(finger);
    Finger& deck = fingers[at(ThemeTarget::deck)];
    Finger& back = fingers[at(ThemeTarget::cardback)];
    Finger& bg = fingers[at(ThemeTarget::background)];
    // The hands on the cards are drawn at the card's scale times their own, so dividing by the
    // card's largest scale gives all three the same final size. With a base of 0.5 and a card at
    // 0.8, the hand gets 0.625, and 0.8 * 0.625 is 0.5 again.
    deck.end_scale = kFingerBaseScale / deck_scale_max;
    back.end_scale = kFingerBaseScale / cardback_scale_max;
    bg.end_scale = kFingerBaseScale;
    for (Finger& f : fingers) f.start_scale = f.end_scale / 10;
    // Half the drawn hand and an inset are taken off, so the hand lies inside the lower corner;
    // for left-handed players the sign puts it in the left one.
    bg.x = left_hand_coeff * (width / 2 - kFingerInsetX - kFingerBaseScale * fw / 2);
    bg.y = height / 2 - kFingerInsetY - kFingerBaseScale * fh / 2;
    // The card back's lower outer corner, carried along with its owned tilt.
    const double e = back.end_scale;
    // In unscaled card units from the card's centre, as drawing multiplies by the card back's
    // scale later.
    const double px = g.sprite_width(cardback_sprite) / 2 - e * fw / 2;
    const double py = g.sprite_height(cardback_sprite) / 2 - e * fh / 2 + 3;
    // The arguments of atan2 are swapped, so the angle is measured from the downward axis and x
    // goes with the sine, y with the cosine. Without a tilt the two lines below would give back px
    // and py; subtracting the tilt turns the corner with the card.
    const double phi = std::atan2(px, py), r = std::hypot(px, py);
    back.x = r * std::sin(phi - kOwnedTilt * kDegrees);
    back.y = r * std::cos(phi - kOwnedTilt * kDegrees);
    // The deck's is its mirror image at the jack.
    const double k = deck_scale_max / cardback_scale_max;
    // Measured from the fan's centre, so the jack's place, one offset to the left, is part of it.
    // The scale ratio carries the value over from card-back units to deck units; setup gives both
    // the same largest scale, which makes it 1.
    deck.x = (-deck_card_offset_hor - back.x) * k;
    deck.y = back.y * k;
}

// ---- Targets ---------------------------------------------------------------------------------------------

bool theme_item::is_on_target(ThemeTarget target, double px, double py) const {
    // Tests use the owned size at the resting place and ignore tilt, bobbing and press shrinkage.
    // A part that shrinks under the pointer therefore does not slip away from it. The comparisons
    // are strict, so a point exactly on the edge is outside.
    const double c = kMaxScaleShare * deck_scale_coeff;
    switch (target) {
    case ThemeTarget::cardback:
        return std::abs(px - (x + cardback_rel_x)) < c * card_w / 2 && std::abs(py - (y + cardback_rel_y)) < c * card_h / 2;
    case ThemeTarget::deck:
        return std::abs(px - (x + deck_rel_x)) < c * (card_w + 2 * deck_card_offset_hor) / 2 &&
               std::abs(py - (y + deck_rel_y)) < c * card_h / 2;
    case ThemeTarget::background:
        // The background answers in the lower half of the tile: the centre is a quarter of the
        // height down and the reach is a quarter each way, from y to y + height / 2.
        return std::abs(px - x) < width / 2 && std::abs(py - (y + height / 4)) < height / 4;
    case ThemeTarget::whole: return std::abs(px - x) < width / 2 && std::abs(py - y) < height / 2;
    }
    return false;
}

std::optional<ThemeTarget> theme_item::target_at(double px, double py) const {
    // A locked tile is one single target, and an owned one offers its parts but not the whole.
    if (!unlocked) return is_on_target(ThemeTarget::whole, px, py) ? std::optional(ThemeTarget::whole) : std::nullopt;
    // The order follows the drawing from the top down: the card back covers the fan, and both
    // cover the background, which gets what the cards leave.
    for (ThemeTarget t : {ThemeTarget::cardback, ThemeTarget::deck, ThemeTarget::background})
        if (is_on_target(t, px, py)) return t;
    return std::nullopt;
}

bool theme_item::unlock_motion_running(ThemeTarget target) const {
    switch (target) {
    case ThemeTarget::deck:
        // The cards have a stage each, so the deck counts as moving until the last of them is
        // idle.
        return std::any_of(anim_stage_deck_unlock.begin(), anim_stage_deck_unlock.end(),
                           [](int s) { return s == anim_stage_unlock; });
    case ThemeTarget::cardback:
    case ThemeTarget::background: return feedback[at(target)].stage == anim_stage_unlock;
    case ThemeTarget::whole: return false;
    }
    return false;
}

// Ends a press without its action. If the pointer has already slid off the part, the way back has
// been started by step_pointer and is not started again.
void theme_item::cancel_press() {
    pressed = false;
    if (!on_button) return;
    on_button = false;
    Feedback& f = feedback_of(item_pressed.value_or(ThemeTarget::whole));
    f.stage = anim_stage_press_off_button;
    f.press_time = 0;
}

// ---- Step ------------------------------------------------------------------------------------------------

void theme_item::on_step() {
    // One time step is shared by all motions of the tile. The pointer comes first, so a new press
    // gets its first bit of feedback in the same step.
    const std::int64_t dt = ms_passed_since_last_step(rt());
    step_pointer();
    step_feedback(ThemeTarget::whole, dt);
    step_feedback(ThemeTarget::deck, dt);
    step_deck_unlocks(dt);
    // For the card back and the background, one stage field serves press feedback and the unlock
    // motion, so one or the other runs. The deck cards keep their unlock stages apart, which is
    // why both deck calls above can run together.
    if (feedback_of(ThemeTarget::cardback).stage == anim_stage_unlock) step_cardback_unlock(dt);
    else step_feedback(ThemeTarget::cardback, dt);
    if (feedback_of(ThemeTarget::background).stage == anim_stage_unlock) step_background_unlock(dt);
    else step_feedback(ThemeTarget::background, dt);
    step_selection(dt);
    coin_shine.step(static_cast<double>(dt), engine().gfx().sprite_frames(coin_sprite), rt().random());
}

void theme_item::step_pointer() {
    Runtime& r = rt();
    const Input& in = engine().input();
    const double px = in.pointer_x(), py = in.pointer_y();
    if (in.pointer_pressed()) {
        // Cleared before the checks, so a press that is refused (window moving, popup open,
        // pointer outside the list) also ends an older one.
        pressed = false;
        if (!is_window_animation_playing(r) && !is_any_popup_window_open(r) && is_themes_mouse_y_in_bounds(r)) {
            const std::optional<ThemeTarget> target = target_at(px, py);
            // A part still moving into its owned look takes no press.
            if (target && !unlock_motion_running(*target)) {
                // The whole tile is stored as an empty optional, and value_or turns it back into a
                // target below.
                item_pressed = *target == ThemeTarget::whole ? std::nullopt : target;
                Feedback& f = feedback_of(*target);
                f.stage = anim_stage_press_on_button;
                f.press_time = f.release_time = 0;
                // The previous state is set too, or the held branch below would see a change and
                // restart the feedback at once.
                pressed = on_button = on_button_prev = true;
            }
        }
    }
    if (!pressed) return;
    const ThemeTarget target = item_pressed.value_or(ThemeTarget::whole);
    if (in.pointer_held()) {
        on_button = is_on_target(target, px, py);
        // Feedback restarts only when the pointer crosses the edge; doing so in each held step
        // would keep the time at zero. Sliding back onto the part presses it again, and a
        // different part under the pointer is ignored.
        if (on_button != on_button_prev) {
            Feedback& f = feedback_of(target);
            f.stage = on_button ? anim_stage_press_on_button : anim_stage_press_off_button;
            f.press_time = 0;
            on_button_prev = on_button;
        }
    }
    if (in.pointer_released()) {
        // Uses the last hit test, which may come from an earlier step if the pointer no longer
        // counts as held in this one.
        if (on_button) {
            release_on_target(target);
            play_sound(r, Sound::click);
        }
        pressed = on_button = false;
        item_pressed.reset();
    }
}

void theme_item::release_on_target(ThemeTarget target) {
    Feedback& f = feedback_of(target);
    f.stage = anim_stage_release;
    f.release_time = 0;
    if (target == ThemeTarget::whole) {
        // A theme bought elsewhere meanwhile (a cloud merge) opens nothing.
        if (!unlocked) create_theme_preview_window(rt(), theme_id, x, y, king_index, queen_index, jack_index);
        return;
    }
    // The release bounce started above plays in any case, but choosing a part that is already in
    // use changes nothing else.
    if (!part_selected(target)) select_part(target);
}

// Applies one curve value to the scale of the target. The time is capped at the limit, so the end
// value is applied in one step and the stage turns idle in the next. Idle returns before the scale
// is touched, which lets a part held down keep its pressed size until the release.
void theme_item::step_feedback(ThemeTarget target, std::int64_t dt) {
    Feedback& f = feedback_of(target);
    double v = 1;
    if (f.stage == anim_stage_press_on_button || f.stage == anim_stage_press_off_button) {
        if (f.press_time >= kPressUs) {
            f.stage = anim_stage_idle;
            return;
        }
        f.press_time = std::min(f.press_time + dt, kPressUs);
        v = engine().curves().value(curve_tile_press, f.stage == anim_stage_press_on_button ? "down" : "up",
                                    ratio(f.press_time, kPressUs));
    } else if (f.stage == anim_stage_release) {
        if (f.release_time >= kReleaseUs) {
            f.stage = anim_stage_idle;
            return;
        }
        f.release_time = std::min(f.release_time + dt, kReleaseUs);
        v = engine().curves().value(curve_tile_release, "up", ratio(f.release_time, kReleaseUs));
    } else {
        return;
    }
    switch (target) {
    case ThemeTarget::whole: set_scale(*this, v); break;
    case ThemeTarget::deck: deck_scale = deck_scale_max * v; break;
    case ThemeTarget::cardback: cardback_scale = cardback_scale_max * v; break;
    // The background takes three quarters of the press: a curve value of 0.9 gives 1 - 0.75 * 0.1
    // = 0.925.
    case ThemeTarget::background: background_scale = 1 - 0.75 * (1 - v); break;
    }
}

// ---- Becoming owned ----------------------------------------------------------------------------------------

void theme_item::start_deck_card_unlock(int card) {
    // An index outside the fan is ignored. The cards have clocks of their own and can be started
    // one after another, but none should start after the last one, whose landing settles the whole
    // fan.
    if (card < 0 || card >= kFanCards) return;
    anim_stage_deck_unlock[at(card)] = anim_stage_unlock;
    deck_unlock_anim_time[at(card)] = 0;
}

void theme_item::start_cardback_unlock() {
    feedback_of(ThemeTarget::cardback).stage = anim_stage_unlock;
    cardback_unlock_anim_time = 0;
}

void theme_item::start_background_unlock() {
    feedback_of(ThemeTarget::background).stage = anim_stage_unlock;
    background_unlock_anim_time = 0;
}

void theme_item::start_all_unlock_motions() {
    // Takes effect before the motions end: from here on the tile is hit-tested by parts, and
    // unlock_motion_running holds back presses on those still moving.
    unlocked = true;
    for (int i = 0; i < kFanCards; ++i) start_deck_card_unlock(i);
    start_cardback_unlock();
    start_background_unlock();
}

void theme_item::set_finger_from_curve(int part, int curve, double r) {
    const CurveTable& c = engine().curves();
    Finger& f = fingers[at(part)];
    f.alpha = c.value(curve, "finger_alpha", r);
    // A curve value of 0 gives the start scale and 1 the end scale; with 0.06 and 0.6, a value of
    // 0.5 gives 0.06 + 0.27 = 0.33.
    f.scale = f.start_scale + c.value(curve, "finger_scale", r) * (f.end_scale - f.start_scale);
    f.angle = c.value(curve, "finger_angle", r) * kFingerAngleMax;
}

void theme_item::step_deck_unlocks(std::int64_t dt) {
    const CurveTable& c = engine().curves();
    for (int i = 0; i < kFanCards; ++i) {
        if (anim_stage_deck_unlock[at(i)] != anim_stage_unlock) continue;
        std::int64_t& time = deck_unlock_anim_time[at(i)];
        time = std::min(time + dt, kUnlockUs);
        const double r = ratio(time, kUnlockUs);
        // These are offsets on top of the locked pose, which stays in deck_rel_x and its fellows
        // until the end. They let each card be at a different point of the motion while the fan
        // keeps one common base.
        deck_unlock_rel_x[at(i)] = c.value(curve_part_unlock, "pos", r) * (deck_rel_x_max - deck_rel_x_min);
        deck_unlock_rel_y[at(i)] = c.value(curve_part_unlock, "pos", r) * -kOwnedLift;
        deck_unlock_rel_scale[at(i)] = c.value(curve_part_unlock, "scale", r) * (deck_scale_max - deck_scale_min);
        deck_unlock_angle[at(i)] = c.value(curve_part_unlock, "angle", r) * kOwnedTilt;
        // The deck's hand is placed at the jack, so it follows the jack's progress and not that of
        // the other cards.
        if (i == kFanCards - 1) set_finger_from_curve(static_cast<int>(ThemeTarget::deck), curve_part_unlock, r);
        if (r < 1) continue;
        anim_stage_deck_unlock[at(i)] = anim_stage_idle;
        // The jack lands last: the whole fan now rests at its owned place.
        if (i == kFanCards - 1) {
            // The offsets are cleared in the same step in which the base moves to the owned pose;
            // keeping them would count the move twice. A base of -60 with an offset of -8 becomes
            // a base of -68 with 0.
            deck_unlock_rel_x.fill(0);
            deck_unlock_rel_y.fill(0);
            deck_unlock_rel_scale.fill(0);
            deck_unlock_angle.fill(0);
            deck_rel_x = deck_rel_x_max;
            deck_rel_y = deck_rel_y_max;
            deck_angle = deck_angle_max;
            deck_scale = deck_scale_max;
        }
    }
}

void theme_item::step_cardback_unlock(std::int64_t dt) {
    const CurveTable& c = engine().curves();
    // A single piece needs no offsets, so this writes the position, scale and angle directly, each
    // counted from the locked value.
    cardback_unlock_anim_time = std::min(cardback_unlock_anim_time + dt, kUnlockUs);
    const double r = ratio(cardback_unlock_anim_time, kUnlockUs);
    const double pos = c.value(curve_part_unlock, "pos", r);
    cardback_rel_x = cardback_rel_x_min + pos * kOwnedSpread;
    cardback_rel_y = cardback_rel_y_min - pos * kOwnedLift;
    cardback_scale = cardback_scale_min + c.value(curve_part_unlock, "scale", r) * (cardback_scale_max - cardback_scale_min);
    // Tilts against the fan, hence the negative sign.
    cardback_angle = c.value(curve_part_unlock, "angle", r) * -kOwnedTilt;
    set_finger_from_curve(static_cast<int>(ThemeTarget::cardback), curve_part_unlock, r);
    if (r >= 1) feedback_of(ThemeTarget::cardback).stage = anim_stage_idle;
}

void theme_item::step_background_unlock(std::int64_t dt) {
    const CurveTable& c = engine().curves();
    background_unlock_anim_time = std::min(background_unlock_anim_time + dt, kUnlockUs);
    const double r = ratio(background_unlock_anim_time, kUnlockUs);
    background_scale = 1 - 0.75 * (1 - c.value(curve_background_unlock, "bg_scale", r));
    // The price fades on the background's clock, and the box is drawn as long as this is above
    // zero.
    price_alpha = c.value(curve_background_unlock, "price_alpha", r);
    set_finger_from_curve(static_cast<int>(ThemeTarget::background), curve_background_unlock, r);
    if (r >= 1) feedback_of(ThemeTarget::background).stage = anim_stage_idle;
}

void theme_items_mark_owned(Runtime& rt, const std::vector<std::string>& theme_ids) {
    if (!rt.has_engine()) return;
    rt.engine().for_each<theme_item>([&](theme_item& tile) {
        // Tiles already owned are skipped, so a repeated call does not restart their motions. Ids
        // without a tile have no effect.
        if (tile.unlocked) return;
        if (std::find(theme_ids.begin(), theme_ids.end(), tile.theme_id) != theme_ids.end()) tile.start_all_unlock_motions();
    });
}

// ---- Selection ---------------------------------------------------------------------------------------------

bool theme_item::part_selected(ThemeTarget part) const {
    switch (part) {
    case ThemeTarget::deck: return deck_selected;
    case ThemeTarget::cardback: return cardback_selected;
    case ThemeTarget::background: return background_selected;
    case ThemeTarget::whole: return false;
    }
    return false;
}

void theme_item::start_selection(ThemeTarget part) {
    // The clocks are copied from the window so that the part joins the window's movement in phase.
    // If the window is gone, the tile goes on from its own clocks.
    const window_themes* w = engine().get(window);
    selected_stage[at(part)] = selected_anim_stage_move;
    switch (part) {
    case ThemeTarget::deck:
        deck_selected = true;
        if (w) selected_time_deck = w->selected_anim_time_deck;
        break;
    case ThemeTarget::cardback:
        cardback_selected = true;
        if (w) selected_time_cardback = w->selected_anim_time_cardback;
        break;
    case ThemeTarget::background:
        background_selected = true;
        if (w) selected_time_background = w->selected_anim_time_background;
        break;
    case ThemeTarget::whole: break;
    }
}

// The offsets go back to zero along with the stage, as step_selection no longer touches them and
// the part would stay stopped in the middle of its movement.
void theme_item::stop_selection(ThemeTarget part) {
    selected_stage[at(part)] = selected_anim_stage_idle;
    switch (part) {
    case ThemeTarget::deck:
        deck_selected = false;
        selected_deck_rel_y.fill(0);
        break;
    case ThemeTarget::cardback:
        cardback_selected = false;
        selected_cardback_rel_y = 0;
        break;
    case ThemeTarget::background:
        background_selected = false;
        selected_background_rel_scale = 0;
        break;
    case ThemeTarget::whole: break;
    }
}

// Only that part changes: it becomes this theme's on the table at once, and on no other tile.
void theme_item::select_part(ThemeTarget part) {
    Runtime& r = rt();
    window_themes* w = engine().get(window);
    // Remembered before the window's fields are overwritten, because replace_tableau_art has to be
    // told which art to exchange; -1 stands in when there is no window.
    const int old_deck = w ? w->deck_sprite : -1, old_back = w ? w->cardback_sprite : -1;
    switch (part) {
    case ThemeTarget::deck: select_deck_sprite(r, theme_id); break;
    case ThemeTarget::cardback: select_cardback(r, theme_id); break;
    case ThemeTarget::background: select_background(r, theme_id); break;
    case ThemeTarget::whole: return;
    }
    // Stops the part on all tiles, this one included, and must come before the start below, or the
    // new selection would be stopped as well.
    engine().for_each<theme_item>([part](theme_item& tile) { tile.stop_selection(part); });
    start_selection(part);
    if (!w) return;
    // The window's tableau follows the deck and the card back; a new background needs nothing more
    // from this method.
    if (part == ThemeTarget::deck) {
        w->replace_tableau_art(old_deck, get_deck_sprite(r));
        w->deck_sprite = get_deck_sprite(r);
    } else if (part == ThemeTarget::cardback) {
        w->replace_tableau_art(old_back, get_cardback_sprite(r));
        w->cardback_sprite = get_cardback_sprite(r);
        w->cardback_shadow_alpha = get_cardback_shadow_alpha(r);
    }
}

void theme_item::step_selection(std::int64_t dt) {
    const CurveTable& c = engine().curves();
    // Moves a clock on and returns its progress. The end is reported as 1 once before the clock
    // wraps, and time beyond it is dropped: with a loop of 1000, a clock at 990 and a step of 16,
    // the result is 1 and the next step counts from 0.
    const auto advance = [dt](std::int64_t& clock) {
        clock = std::min(clock + dt, kSelectionLoopUs);
        const double v = ratio(clock, kSelectionLoopUs);
        if (clock >= kSelectionLoopUs) clock = 0;
        return v;
    };
    if (selected_stage[at(ThemeTarget::deck)] == selected_anim_stage_move)
        for (int i = 0; i < kFanCards; ++i)
            selected_deck_rel_y[at(i)] = -kSelectedBob * c.value(curve_selection, "deck_y", advance(selected_time_deck[at(i)]));
    if (selected_stage[at(ThemeTarget::cardback)] == selected_anim_stage_move)
        selected_cardback_rel_y = -kSelectedBob * c.value(curve_selection, "deck_y", advance(selected_time_cardback));
    // The same curve drives all three parts, but here it becomes extra scale instead of an upward
    // shift.
    if (selected_stage[at(ThemeTarget::background)] == selected_anim_stage_move)
        selected_background_rel_scale =
            kSelectedSwell * c.value(curve_selection, "deck_y", advance(selected_time_background));
}

// ---- Drawing -----------------------------------------------------------------------------------------------

void draw_theme_item_bg(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretched(g, names::kThemeItemBg, x1, y1, x2, y2, alpha, kPlateRing);
}
void draw_theme_item_bg_border(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretched(g, names::kThemeItemBgBorder, x1, y1, x2, y2, alpha, kBorderRing);
}
void draw_theme_item_bg_border_glow(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretched(g, names::kThemesFrameGlow, x1, y1, x2, y2, alpha, kBorderRing);
}
void draw_theme_item_preview_bg(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretched(g, names::kThemeItemPreviewBg, x1, y1, x2, y2, alpha, kHeaderPlateRing);
}
void draw_theme_preview_border(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretched(g, names::kThemePreviewBorder, x1, y1, x2, y2, alpha, kHeaderBorderRing);
}

namespace {

// Looked up once per drawn tile and passed to the helpers, so the sprite names are not searched
// again for each card.
struct TileArt {
    int glow = -1, shine = -1, select_finger = -1, finger = -1;
    int shine_frames = 0;
};

// A card's soft shadow under its centre, at its drawn scale and turn.
void card_shadow(Runtime& rt, const theme_item& t, double cx, double cy, double scale, double angle) {
    const double hw = t.card_w / 2 + theme_item::kShadowMargin, hh = t.card_h / 2 + theme_item::kShadowMargin;
    // The offset is scaled but not turned, so the shadow falls in the same direction for a tilted
    // card as for a straight one.
    const double sx = cx + scale * theme_item::kShadowX, sy = cy + scale * theme_item::kShadowY;
    draw_card_shadow(rt, sx - scale * hw, sy - scale * hh, sx + scale * hw, sy + scale * hh, angle,
                     theme_item::kShadowAlpha);
}

void finger(Graphics& g, int sprite, const theme_item::Finger& f, const theme_item& t, double x, double y, double scale) {
    if (f.alpha <= 0) return;
    // The horizontal scale alone takes the handedness factor, which mirrors the hand without
    // turning it upside down.
    g.draw_sprite_ext(sprite, 0, x, y, scale * f.scale * t.left_hand_coeff, scale * f.scale, f.angle, c_white, f.alpha);
}

void shine(Graphics& g, const TileArt& art, double frame, double x, double y, double scale, double angle) {
    // The window's frame counter may run past the last frame; from there on nothing is drawn,
    // which makes the pause between two shines.
    if (frame >= art.shine_frames) return;
    g.draw_sprite_ext(art.shine, frame, x, y, scale, scale, angle, c_white, 1);
}

void draw_price_box(Runtime& rt, const theme_item& t, double bx, double by, double p) {
    Graphics& g = rt.engine().gfx();
    const double hw = t.price_box_width / 2, hh = t.price_box_height / 2;
    // Offsets from the tile's centre are multiplied by p, so box, text and coin shrink together
    // towards that centre. The box has an opacity of its own, which the price's fading multiplies.
    draw_newgame_coin_box(t, bx - p * hw, by + p * (t.price_box_y - hh), bx + p * hw, by + p * (t.price_box_y + hh),
                          theme_item::kPriceBoxAlpha * t.price_alpha);
    draw_set_text_properties(g, get_number_font(), HAlign::center, VAlign::middle, c_white, t.price_alpha);
    g.draw_text_transformed(bx + p * t.price_text_x, by + p * t.price_text_y, t.price_text,
                            p * theme_item::kPriceTextScale, p * theme_item::kPriceTextScale, 0);
    const int frames = g.sprite_frames(t.coin_sprite);
    g.draw_sprite_ext(t.coin_sprite, t.coin_shine.draw_frame(frames), bx + p * t.price_coin_x, by + p * t.price_coin_y,
                      p * theme_item::kPriceCoinScale, p * theme_item::kPriceCoinScale, 0, c_white, t.price_alpha);
}

} // namespace

// Gathers changing values that decide how the tile looks, in a fixed order, so two lists can be
// compared entry by entry. The position is not among them. A new animated value used by
// draw_theme_item has to be added here too, or a change in it will not show in the list.
std::vector<double> theme_item_look(const theme_item& t, const window_themes& w) {
    std::vector<double> look = {t.image_xscale, t.background_scale, t.selected_background_rel_scale, t.deck_rel_x,
                                t.deck_rel_y, t.deck_scale, t.deck_angle, t.cardback_rel_x, t.cardback_rel_y,
                                t.cardback_scale, t.cardback_angle, t.selected_cardback_rel_y, t.price_alpha,
                                static_cast<double>(t.deck_selected), static_cast<double>(t.cardback_selected),
                                static_cast<double>(t.background_selected), static_cast<double>(t.tile_deck_sprite),
                                static_cast<double>(t.cardback_sprite), static_cast<double>(t.tile_background_sprite)};
    for (std::size_t i = 0; i < kFanCards; ++i)
        for (double v : {t.deck_unlock_rel_x[i], t.deck_unlock_rel_y[i], t.deck_unlock_rel_scale[i], t.deck_unlock_angle[i],
                         t.selected_deck_rel_y[i], static_cast<double>(t.deck_card_index[i])})
            look.push_back(v);
    for (const theme_item::Finger& f : t.fingers)
        for (double v : {f.alpha, f.scale, f.angle}) look.push_back(v);
    // Shines show only on a chosen part, the coin only in a price box.
    Graphics& g = t.engine().gfx();
    const int shine_frames = g.sprite_frames(g.sprite_index(std::string(names::kThemesCardShine)));
    // Rounded down to the whole frame, so the list does not change between two frames; a shine in
    // its pause gives -1.
    const auto shown = [shine_frames](double frame) { return frame < shine_frames ? std::floor(frame) : -1.0; };
    for (double frame : w.deck_shine_frame) look.push_back(t.deck_selected ? shown(frame) : -1);
    look.push_back(t.cardback_selected ? shown(w.cardback_shine_frame) : -1);
    // With the price hidden the entry stays at -1, so the coin's clock, which keeps running, does
    // not alter the look of an owned tile.
    look.push_back(t.price_alpha > 0 ? t.coin_shine.draw_frame(g.sprite_frames(t.coin_sprite)) : -1);
    return look;
}

void draw_theme_item(Runtime& rt, const theme_item& t, const window_themes& w, double bx, double by) {
    Graphics& g = rt.engine().gfx();
    TileArt art;
    art.glow = g.sprite_index(std::string(names::kThemesCardGlow));
    art.shine = g.sprite_index(std::string(names::kThemesCardShine));
    art.shine_frames = g.sprite_frames(art.shine);
    art.select_finger = g.sprite_index(std::string(names::kThemeSelectFinger));
    art.finger = g.sprite_index(std::string(names::kThemeFinger));
    const double s = t.image_xscale;
    // Plate, art and border follow both the press and the swell of a selected background, while
    // the price box follows the press alone. With s = 1, a background scale of 0.925 and a swell
    // of 0.02, gs is 0.945 and p is 0.925.
    const double gs = s * (t.background_scale + t.selected_background_rel_scale);
    const double p = s * t.background_scale;
    const double hw = t.width / 2, hh = t.height / 2;

    // The plate, the background taking its outline, the border, then the glow or the hand.
    draw_theme_item_bg(g, bx - gs * hw, by - gs * hh, bx + gs * hw, by + gs * hh, 1);
    g.set_colour_only(true);
    g.draw_sprite_part_ext(t.tile_background_sprite, 0, t.bg_draw_x_start, t.bg_draw_y_start, t.width, t.height,
                           bx - gs * hw, by - gs * hh, gs, gs, c_white, 1);
    // Has to be switched back before the border, which is not meant to be bound to the plate's
    // outline.
    g.set_colour_only(false);
    const double b = theme_item::kBorderStroke;
    // The border reaches past the plate at the sides by its stroke and below by kBorderBelow, but
    // is flush with it at the top.
    const double bx1 = bx - gs * (hw + b), by1 = by - gs * hh, bx2 = bx + gs * (hw + b),
                 by2 = by + gs * (hh + theme_item::kBorderBelow);
    draw_theme_item_bg_border(g, bx1, by1, bx2, by2, 1);
    const theme_item::Finger& bg_finger = t.fingers[static_cast<std::size_t>(ThemeTarget::background)];
    // A part shows either its glow or its hand: the hand marks what can still be chosen.
    if (t.background_selected) draw_theme_item_bg_border_glow(g, bx1, by1, bx2, by2, 1);
    else finger(g, art.finger, bg_finger, t, bx + gs * bg_finger.x, by + gs * bg_finger.y, gs);

    // The fan: shadows, then the cards from the jack to the king, so the king lies on top.
    struct FanCard {
        double x, y, scale, angle;
    };
    std::array<FanCard, kFanCards> fan{};
    for (int i = 0; i < kFanCards; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double si = t.deck_scale + t.deck_unlock_rel_scale[k];
        const double xi = t.deck_rel_x + t.deck_unlock_rel_x[k], yi = t.deck_rel_y + t.deck_unlock_rel_y[k];
        // Gives +1, 0 and -1 offsets for king, queen and jack, so the king is on the right and the
        // jack on the left. The offset is not turned with the tilt; each card turns about its own
        // centre.
        const double offset = (1 - i) * t.deck_card_offset_hor;
        fan[k] = {bx + s * (xi + si * offset), by + s * (yi + si * t.selected_deck_rel_y[k]), si,
                  t.deck_angle + t.deck_unlock_angle[k]};
    }
    // The shadows get a pass of their own, as otherwise the shadow of one card would fall on the
    // card drawn before it.
    for (int i = kFanCards - 1; i >= 0; --i) {
        const FanCard& c = fan[static_cast<std::size_t>(i)];
        card_shadow(rt, t, c.x, c.y, s * c.scale, c.angle);
    }
    for (int i = kFanCards - 1; i >= 0; --i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const FanCard& c = fan[k];
        const double cs = s * c.scale;
        if (t.deck_selected) g.draw_sprite_ext(art.glow, 0, c.x, c.y, cs, cs, c.angle, c_white, 1);
        // The small tile deck is tried first. A card it lacks is taken from the full deck, where
        // the card id itself is the frame.
        const int frame = get_tile_deck_frame(t.deck_card_index[k]);
        if (frame >= 0) g.draw_sprite_ext(t.tile_deck_sprite, frame, c.x, c.y, cs, cs, c.angle, c_white, 1);
        else g.draw_sprite_ext(t.deck_sprite, t.deck_card_index[k], c.x, c.y, cs, cs, c.angle, c_white, 1);
        // Drawn straight after its card and before the next one, so an overlapping neighbour
        // covers the shine as it covers the card.
        if (t.deck_selected) shine(g, art, w.deck_shine_frame[k], c.x, c.y, cs, c.angle);
    }
    if (!t.deck_selected) {
        const std::size_t jack = kFanCards - 1;
        // The jack's own scale and offsets are used, so the hand travels with it during the
        // unlock. The bobbing is left out, since it is zero for a deck that is not selected.
        const double s2 = t.deck_scale + t.deck_unlock_rel_scale[jack];
        const theme_item::Finger& f = t.fingers[static_cast<std::size_t>(ThemeTarget::deck)];
        finger(g, art.select_finger, f, t, bx + s * (t.deck_rel_x + t.deck_unlock_rel_x[jack] + s2 * f.x),
               by + s * (t.deck_rel_y + t.deck_unlock_rel_y[jack] + s2 * f.y), s * s2);
    }

    // The card back, over everything else.
    const double sc = t.cardback_scale, cs = s * sc;
    // The bob is in card units and takes the card's scale as well as the tile's, while the resting
    // place takes the tile's alone.
    const double cx = bx + s * t.cardback_rel_x, cy = by + s * (t.cardback_rel_y + sc * t.selected_cardback_rel_y);
    card_shadow(rt, t, cx, cy, cs, t.cardback_angle);
    // The glow goes under the card and the shine over it, so the order of these draws matters.
    if (t.cardback_selected) g.draw_sprite_ext(art.glow, 0, cx, cy, cs, cs, t.cardback_angle, c_white, 1);
    g.draw_sprite_ext(t.cardback_sprite, 0, cx, cy, cs, cs, t.cardback_angle, c_white, 1);
    if (t.cardback_selected) {
        shine(g, art, w.cardback_shine_frame, cx, cy, cs, t.cardback_angle);
    } else {
        const theme_item::Finger& f = t.fingers[static_cast<std::size_t>(ThemeTarget::cardback)];
        finger(g, art.select_finger, f, t, bx + s * (t.cardback_rel_x + sc * f.x), by + s * (t.cardback_rel_y + sc * f.y),
               cs);
    }

    // Comes after the cards and so lies over them; at zero opacity the whole box is skipped.
    if (t.price_alpha > 0) draw_price_box(rt, t, bx, by, p);
    // The price text sets its own opacity, which must not carry over into whatever is drawn next.
    draw_reset_alpha(g);
}

} // namespace kl
