/*
 * Reads a pointer press as a tap or a swipe and turns it into a control-bar action. A press counts
 * only where accepts_press allows it, away from the bar and the lanes; on_hold then reclassifies
 * the gesture in each held step, and the release acts on the last class found. A tap toggles the
 * bar; a swipe runs undo, redo or hint, or shows the bar, and creates a short-lived Gesture_Icon.
 * A long, still hold brings up the legend of swipes, which fades on a timer of its own, also after
 * the release.
 */
#include "screen/gestures.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "assets/generator/asset_names.hpp"
#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "screen/bottom_bar.hpp"
#include "screen/control_actions.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "ui/button_global.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

// ---- Constants -------------------------------------------------------------------------------------

constexpr double kTapMaxDistance = 18;
// A drag that has reached 18 pixels but not 22 is neither tap nor swipe, so releasing it there
// does nothing.
constexpr double kSwipeMinDistance = 22;
constexpr std::int64_t kTapMaxTime = static_cast<std::int64_t>(seconds_to_microseconds(0.3));
// Longer than the tap limit: a still hold released between 0.3 and 0.4 s does nothing, and from
// 0.4 s on the legend shows.
constexpr std::int64_t kLegendHoldTime = static_cast<std::int64_t>(seconds_to_microseconds(0.4));
constexpr std::int64_t kLegendFadeTime = static_cast<std::int64_t>(seconds_to_microseconds(0.08));
constexpr std::int64_t kIconTime = static_cast<std::int64_t>(seconds_to_microseconds(0.22));

constexpr int kLegendShowCurve = 38;
constexpr int kLegendHideCurve = 1;
constexpr int kIconCurve = 25;

constexpr double kLegendIconStart = 150, kLegendIconEnd = 250;
constexpr double kLegendArrowStart = 70, kLegendArrowEnd = 120;
constexpr double kLegendRise = 30;
constexpr double kLegendScaleStart = 0.5, kLegendScaleRange = 0.75;
constexpr double kIconAlpha = 0.85, kIconScaleStart = 2.1, kIconScaleEnd = 2.5;
constexpr double kIconYFraction = 0.7;

constexpr int kLanes = 7;

struct SwipeEntry {
    std::optional<ControlAction> action;
    GestureIconArt icon;
    double arrow_angle; // degrees; the arrow points left at 0
    double dir_x, dir_y;
};

// By swipe index: left, right, up, down.
constexpr std::array<SwipeEntry, kSwipeDirections> kSwipes{{
    {ControlAction::undo, GestureIconArt::undo, 0, -1, 0},
    {ControlAction::redo, GestureIconArt::redo, 180, 1, 0},
    {std::nullopt, GestureIconArt::none, 270, 0, -1},
    {ControlAction::hint, GestureIconArt::hint, 90, 0, 1},
}};

// The enum's value is the index, so the rows of kSwipes must stay in the order of SwipeDirection.
const SwipeEntry& swipe_entry(SwipeDirection d) { return kSwipes[static_cast<std::size_t>(d)]; }

// With no overlay the bar counts as shown.
bool is_bar_hidden(Runtime& rt) {
    const Controls_Overlay* overlay = rt.engine().first<Controls_Overlay>();
    return overlay && overlay->cp_mode == cp_mode_hidden;
}

// ---- Zones -----------------------------------------------------------------------------------------

bool in_bar_band(const Controls_Overlay& overlay, double y) {
    // For a bar centred at y 1100, 100 high and with a margin of 20, half is 70 and the band runs
    // from 1030 to 1170, both ends excluded.
    const double half = overlay.bottom_bar_height / 2 + overlay.cp_side_margin;
    return y > overlay.bottom_bar_y - half && y < overlay.bottom_bar_y + half;
}

// The bar's buttons can reach past the band (the raised new-game button does): a press on one of them is
// the button's alone and starts no gesture.
bool on_bar_button(const Engine& e, const Controls_Overlay& overlay, double x, double y) {
    for (InstanceId id : overlay.control_button)
        if (const auto* b = e.get<Button_Global>(id); b && b->is_inside(x, y)) return true;
    return false;
}

double lane_bottom_under(const Game& g, double x) {
    const double lhc = g.left_hand_coeff;
    // The position in lanes, counted from the outer edge of lane 0; the coefficient's sign mirrors
    // it for the other hand. With lane 0 at x 100 and a separation of 80, the edge is 60 and x 150
    // gives 1.125, so lane 1. With coefficient -1 and lane 0 at 580, the edge is 620 and x 530
    // gives 1.125 again.
    const double u = lhc * (x - (g.tableau_x[0] - lhc * g.lane_seperation / 2)) / g.lane_seperation;
    double height = g.card_h;
    // Beside the lanes, and over an empty or short one, the height of one card still counts.
    if (u > 0 && u < kLanes) height = std::max(get_lane_height(g, static_cast<int>(std::floor(u))), g.card_h);
    return g.tableau_y - g.card_h / 2 + height + g.board_margin;
}

bool in_lane_zone(const Game& g, double room_h, double x, double y) {
    const double reach = g.card_h / 2 + g.board_margin;
    // Lane 0 is the rightmost one when the layout is mirrored, hence min and max over the two
    // outer lanes.
    const double left = std::min(g.tableau_x[0], g.tableau_x[kLanes - 1]) - reach;
    const double right = std::max(g.tableau_x[0], g.tableau_x[kLanes - 1]) + reach;
    // Across the lanes' width the zone reaches at least to the middle of the room, however short
    // the lane under x is.
    return x > left && x < right && y < std::max(lane_bottom_under(g, x), room_h / 2);
}

// ---- Art: the icons and the legend's arrow are sprites painted at a finer resolution ----------------

int icon_sprite(Graphics& gfx, GestureIconArt art) {
    switch (art) {
    case GestureIconArt::undo: return gfx.sprite_index(std::string(asset_names::kGestureUndo));
    case GestureIconArt::redo: return gfx.sprite_index(std::string(asset_names::kGestureRedo));
    case GestureIconArt::hint: return gfx.sprite_index(std::string(asset_names::kGestureHint));
    case GestureIconArt::none: break;
    }
    return -1;
}

// Draws the art at the scale given, as if it were painted at scale 1.
void draw_gesture_art(Graphics& gfx, int sprite, double x, double y, double scale, double angle, double alpha) {
    // An upward swipe has no icon, so its sprite is -1 and nothing is drawn.
    if (sprite < 0) return;
    const double s = scale / asset_names::kGestureArtResolution;
    gfx.draw_sprite_ext(sprite, 0, x, y, s, s, angle, c_white, alpha);
}

void draw_gesture_icon(Graphics& gfx, GestureIconArt art, double x, double y, double scale, double alpha) {
    draw_gesture_art(gfx, icon_sprite(gfx, art), x, y, scale, 0, alpha);
}

} // namespace

// ---- Queries ---------------------------------------------------------------------------------------

SwipeDirection get_swipe_gesture(double dx, double dy) {
    // A tie goes to the vertical: (-30, 10) is left, but (20, 20) is down.
    if (std::abs(dx) > std::abs(dy)) return dx < 0 ? SwipeDirection::left : SwipeDirection::right;
    return dy < 0 ? SwipeDirection::up : SwipeDirection::down;
}

bool is_gesture_controller_enabled(Runtime& rt) {
    return get_game_phase(rt) != GamePhase::ended && !is_control_panel_animation_playing(rt) &&
           !is_any_window_open(rt) && !is_auto_complete_running(rt);
}

void create_gesture_listener(Runtime& rt) {
    Engine& engine = rt.engine();
    if (!engine.any<Gesture_Listener>()) engine.create<Gesture_Listener>(0, 0, Gesture_Listener::kDepth);
}

void install_gesture_setting_hooks(Runtime& rt) {
    settings_hooks(rt).on_swipe_gestures = [&rt](bool on) {
        // Without an engine or a listener there is nothing to update: a listener reads the setting
        // itself when it is created. The hook holds a reference to rt, so rt must outlive it.
        if (!rt.has_engine()) return;
        if (auto* listener = rt.engine().first<Gesture_Listener>()) listener->swipe_setting_enabled = on;
    };
}

// ---- Gesture_Listener --------------------------------------------------------------------------------

void Gesture_Listener::on_create() {
    depth = kDepth;
    swipe_setting_enabled = get_setting_swipe_gestures(rt());
    legend_timer = kLegendFadeTime; // the legend starts faded out
}

// The order matters: press, hold and release settle the gesture and the legend's stage,
// follow_legend_stage then turns the timer round, and step_legend comes last so that it picks the
// curve of the new stage. The release step skips on_hold, so the action uses the gesture and drag
// of the last held step; a press released within its own step stays at none and does nothing.
void Gesture_Listener::on_step() {
    const Input& in = engine().input();
    // Added to limits made by seconds_to_microseconds, so this has to be in microseconds whatever
    // the function's name says.
    const auto dt = ms_passed_since_last_step(rt());
    perform_action = false;
    if (in.pointer_pressed()) on_press(in.pointer_x(), in.pointer_y());
    if (pressed && in.pointer_held() && !in.pointer_released()) on_hold(in.pointer_x(), in.pointer_y(), dt);
    if (pressed && in.pointer_released()) {
        pressed = false;
        perform_action = true;
        legend_stage = LegendStage::hide;
    }
    follow_legend_stage();
    if (perform_action) act_on_release();
    step_legend(dt);
}

bool Gesture_Listener::accepts_press(double px, double py) const {
    Runtime& r = rt();
    const Engine& e = engine();
    if (!is_gesture_controller_enabled(r)) return false;
    if (const auto* overlay = e.first<Controls_Overlay>();
        overlay && (in_bar_band(*overlay, py) || on_bar_button(e, *overlay, px, py)))
        return false;
    if (const Game* g = get_game(r); g && in_lane_zone(*g, e.room_height(), px, py)) return false;
    return !is_card_deal_animation_playing(r);
}

// The state is reset before the position is tested, so a refused press also drops what an earlier
// one left behind.
void Gesture_Listener::on_press(double px, double py) {
    pressed = false;
    hold_time = 0;
    gesture = GestureKind::none;
    check_tap_distance = true;
    if (!accepts_press(px, py)) return;
    pressed = true;
    initial_x = px;
    initial_y = py;
    drag_x = drag_y = 0;
}

void Gesture_Listener::on_hold(double px, double py, std::int64_t dt) {
    drag_x = px - initial_x;
    drag_y = py - initial_y;
    // The larger axis counts, not the straight-line length: a drag of (15, 15) measures 15 and is
    // still within tap distance.
    const double distance = std::max(std::abs(drag_x), std::abs(drag_y));
    hold_time += dt;
    if (check_tap_distance) {
        if (distance < kTapMaxDistance) {
            gesture = hold_time < kTapMaxTime ? GestureKind::tap : GestureKind::none;
            if (hold_time >= kLegendHoldTime) legend_stage = LegendStage::show;
            return;
        }
        // Final for this press: dragging back to the start cannot make it a tap again, nor bring
        // up the legend. A legend already showing stays until the release, so the swipe can be
        // chosen from it.
        check_tap_distance = false;
    }
    gesture = distance >= kSwipeMinDistance ? GestureKind::swipe : GestureKind::none;
}

// A reversal starts the other curve from the matching point, so the legend never jumps.
void Gesture_Listener::follow_legend_stage() {
    if (legend_stage == m_prev_legend_stage) return;
    // 30000 µs into showing, a release starts the hide curve at 80000 - 30000 = 50000. A finished
    // fade starts the other curve at 0.
    legend_timer = std::clamp<std::int64_t>(kLegendFadeTime - legend_timer, 0, kLegendFadeTime);
    m_prev_legend_stage = legend_stage;
}

// Judged by where the press began, not where it ended. In a room 1200 high a tap must start at y
// 800 or below, a swipe at 600 or below.
void Gesture_Listener::act_on_release() {
    const double room_h = engine().room_height();
    if (gesture == GestureKind::tap && initial_y >= room_h * 2 / 3) {
        if (is_bar_hidden(rt())) control_panel_show(rt());
        else control_panel_hide(rt());
    } else if (gesture == GestureKind::swipe && initial_y >= room_h / 2) {
        act_on_swipe();
    }
}

void Gesture_Listener::act_on_swipe() {
    const SwipeDirection direction = get_swipe_gesture(drag_x, drag_y);
    // The swipe up works with the setting off too, so a hidden bar can still be brought back by
    // swiping.
    if (!swipe_setting_enabled && direction != SwipeDirection::up) return;
    perform_gesture_action(direction);
    Engine& e = engine();
    e.create<Gesture_Icon>(e.room_width() / 2, kIconYFraction * e.room_height(), Gesture_Icon::kDepth,
                           swipe_entry(direction).icon);
}

void Gesture_Listener::perform_gesture_action(SwipeDirection direction) {
    // Shows the bar but does not hide it; with the bar already up the swipe changes nothing.
    if (direction == SwipeDirection::up) {
        if (is_bar_hidden(rt())) control_panel_show(rt());
        return;
    }
    if (const auto action = swipe_entry(direction).action) perform_control_button_action(rt(), *action);
}

void Gesture_Listener::step_legend(std::int64_t dt) {
    // Held at the fade time, so the ratio stays within 0 to 1 and a finished legend keeps the
    // curve's end values. A distance value of 0.5 puts the icons at 200 and the arrows at 95; a
    // scale value of 0.5 gives 0.875.
    legend_timer = std::min(legend_timer + dt, kLegendFadeTime);
    const double r = static_cast<double>(legend_timer) / static_cast<double>(kLegendFadeTime);
    const int curve = legend_stage == LegendStage::show ? kLegendShowCurve : kLegendHideCurve;
    const CurveTable& curves = engine().curves();
    legend_alpha = curves.value(curve, "alpha", r);
    legend_scale = kLegendScaleStart + curves.value(curve, "scale", r) * kLegendScaleRange;
    const double distance = curves.value(curve, "distance", r);
    legend_icon_offset = kLegendIconStart + distance * (kLegendIconEnd - kLegendIconStart);
    legend_arrow_offset = kLegendArrowStart + distance * (kLegendArrowEnd - kLegendArrowStart);
}

void Gesture_Listener::on_draw() {
    // With swipes switched off the legend's stage and timer still run, but nothing is drawn.
    if (!swipe_setting_enabled || legend_alpha <= 0) return;
    Graphics& gfx = engine().gfx();
    const int arrow = gfx.sprite_index(std::string(asset_names::kGestureArrow));
    for (const SwipeEntry& s : kSwipes) {
        if (s.icon == GestureIconArt::none) continue;
        // The legend is centred 30 pixels above the press and does not follow the drag. For a
        // press at (400, 900) with distance 1, the left icon sits at (150, 870) and its arrow at
        // (280, 870).
        const double cy = initial_y - kLegendRise;
        draw_gesture_icon(gfx, s.icon, initial_x + s.dir_x * legend_icon_offset,
                          cy + s.dir_y * legend_icon_offset, legend_scale, legend_alpha);
        draw_gesture_art(gfx, arrow, initial_x + s.dir_x * legend_arrow_offset, cy + s.dir_y * legend_arrow_offset,
                         legend_scale, s.arrow_angle, legend_alpha);
    }
}

// ---- Gesture_Icon ------------------------------------------------------------------------------------

void Gesture_Icon::on_create() {
    depth = kDepth;
    // Sets alpha and scale for time 0, so they are right even before the first step.
    apply_curve();
}

void Gesture_Icon::on_step() {
    timer = std::min(timer + ms_passed_since_last_step(rt()), kIconTime);
    apply_curve();
    // The timer is clamped to the limit first, so the curve has reached its end when the icon
    // goes.
    if (timer >= kIconTime) engine().destroy(handle<Gesture_Icon>());
}

void Gesture_Icon::apply_curve() {
    const double r = static_cast<double>(timer) / static_cast<double>(kIconTime);
    const CurveTable& curves = engine().curves();
    image_alpha = kIconAlpha * curves.value(kIconCurve, "alpha", r);
    const double scale = kIconScaleStart + curves.value(kIconCurve, "scale", r) * (kIconScaleEnd - kIconScaleStart);
    image_xscale = image_yscale = scale;
}

void Gesture_Icon::on_draw() { draw_gesture_icon(engine().gfx(), icon, x, y, image_xscale, image_alpha); }

} // namespace kl
