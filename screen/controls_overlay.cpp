/*
 * Lays out, animates and draws the bars around the board, with on_create placing the parts,
 * on_step moving them and on_draw painting the sprites and values. Input comes first in a step: a
 * press on the bottom bar may become a drag, and letting go picks the shown or hidden place and
 * stores it in the settings. Coin changes go from a queue through a swap, a hold and a swap back.
 * The front title of a list is shown until another follows it. Buttons and titles are separate
 * instances that the overlay moves and destroys.
 */
#include "screen/controls_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/bar_buttons.hpp"
#include "screen/bottom_bar.hpp"
#include "screen/info_panel.hpp"
#include "screen/overlay_titles.hpp"
#include "texts/language.hpp"
#include "themes/theme_catalogue.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {

// ---- Top bar ----
constexpr double kLandscapeTopBarScale = 0.6;
constexpr double kTopBarStrip = 4; // the strip at the sprite's top, above the main band
constexpr double kTopBarMainBand = 138;
constexpr double kPortraitTopBarLift = 5;

// ---- Info elements ----
constexpr double kIconHeight = 45;
constexpr double kIconTextGap = 36;
constexpr double kPortraitIconInset = 50, kPortraitRowOffset = 30;
constexpr double kLandscapeOuterInset = 60, kLandscapeInnerInset = 360;
constexpr double kCoinShineStep = 0.5;

// ---- Coin change animation ----
constexpr int kCoinCurve = 30;
constexpr std::int64_t kCoinSwapTime = 250000;
constexpr std::int64_t kCoinHoldTime = 1500000;
constexpr double kCoinLevelStep = 20;
constexpr Colour kCoinGain = make_colour_rgb(89, 243, 13);
constexpr Colour kCoinLoss = make_colour_rgb(230, 24, 29);

// ---- Titles ----
constexpr int kTitleCurve = 52;
constexpr std::int64_t kTitleSwapTime = 160000;
constexpr double kTitleStep = 30;
constexpr double kTitleSmallScale = 0.6;

// ---- Bottom bar ----
constexpr double kLandscapeBottomBarScale = 0.75;
constexpr double kHiddenBarGap = 20;
constexpr double kPortraitSideMargin = 10;

// ---- Bar drag ----
constexpr double kDragStartDistance = 15;
constexpr std::int64_t kDragStartTime = 300000;
constexpr double kRestMovement = 1;
constexpr double kShowRatioAtRest = 0.85;

// Indexed by InfoElement, so the order must match the enum: score, time, moves, coins.
constexpr std::array<std::string_view, kInfoElements> kInfoIcons = {
    asset_names::kIconScore, asset_names::kIconTime, asset_names::kIconMoves, asset_names::kIconCoin};

double ratio(std::int64_t t, std::int64_t limit) { return static_cast<double>(t) / static_cast<double>(limit); }

std::int64_t whole_seconds(std::int64_t us) { return us / static_cast<std::int64_t>(kMicrosecondsPerSecond); }

co_title_generic* title_at(Engine& e, const std::vector<Handle<co_title_generic>>& list, std::size_t i) {
    return i < list.size() ? e.get(list[i]) : nullptr;
}

} // namespace

// ---- Coin change texts -------------------------------------------------------------------------------

std::string coin_change_text(double change) {
    const std::string digits = adjust_total_coins_string(change);
    return change > 0 ? "+" + digits : digits;
}

Colour coin_change_colour(double change) { return change > 0 ? kCoinGain : kCoinLoss; }

// ---- Creation ----------------------------------------------------------------------------------------

void Controls_Overlay::on_create() {
    persistent = true;
    depth = kDepth;
    Runtime& r = rt();
    x = engine().room_width() / 2;
    const bool portrait = is_screen_orientation_portrait(r);
    // The top bar goes first, because the info elements are centred on its top_bar_middle_y and
    // the coin text's rest place comes from them.
    place_top_bar(portrait);
    place_info_elements(portrait);
    old_time = get_game_time(r);
    time_value = create_game_time_string(old_time);
    // Starting from the present total keeps the first step from queueing the whole balance as a
    // gain.
    old_coins = get_total_coins(r);
    coin_value = adjust_total_coins_string(old_coins);
    coin_text_mid = info_text_y[static_cast<int>(InfoElement::coins)];
    coin_anim = {};
    coin_anim.total_y = coin_text_mid;
    // With the list empty, the title made next counts as the first and stands in place at once,
    // without a swap.
    title_list.clear();
    Controls_Overlay_prepare_title(r, get_language(r));
    // The buttons take their scale, side margin and y from the bar, so the bar has to be placed
    // before they are created.
    place_bottom_bar(portrait);
    create_control_buttons();
}

void Controls_Overlay::place_top_bar(bool portrait) {
    Runtime& r = rt();
    Graphics& gfx = engine().gfx();
    top_bar_sprite = get_topbar_sprite(r);
    const double sprite_w = gfx.sprite_width(top_bar_sprite);
    top_bar_sprite_x_scale = sprite_w > 0 ? engine().room_width() / sprite_w : 1;
    top_bar_sprite_y_scale = portrait ? 1 : kLandscapeTopBarScale;
    top_bar_height = gfx.sprite_height(top_bar_sprite) * top_bar_sprite_y_scale;
    const double strip = kTopBarStrip * top_bar_sprite_y_scale;
    top_bar_main_band = kTopBarMainBand * top_bar_sprite_y_scale;
    // Portrait starts the bar below the notch, lifted by 5. Landscape pushes it up by the scaled
    // strip, which then lies above the room's edge.
    top_bar_y = portrait ? top_bar_height / 2 + get_device_notch_height(r) - kPortraitTopBarLift
                         : top_bar_height / 2 - strip;
    // The centre of the main band, not of the sprite. Portrait without a notch gives -5 + 4 + 138
    // / 2 = 68; landscape gives 0.6 * 138 / 2 = 41.4, as the strip's shift cancels out.
    top_bar_middle_y = top_bar_y - top_bar_height / 2 + strip + top_bar_main_band / 2;
}

// Portrait: two columns of two at the room's sides; landscape: one row of four.
void Controls_Overlay::place_info_elements(bool portrait) {
    Graphics& gfx = engine().gfx();
    const double w = engine().room_width(), m = top_bar_middle_y;
    const std::array<double, kInfoElements> xs =
        portrait ? std::array<double, kInfoElements>{kPortraitIconInset, kPortraitIconInset, w - kPortraitIconInset,
                                                     w - kPortraitIconInset}
                 : std::array<double, kInfoElements>{kLandscapeOuterInset, kLandscapeInnerInset,
                                                     w - kLandscapeInnerInset, w - kLandscapeOuterInset};
    const std::array<double, kInfoElements> ys =
        portrait ? std::array<double, kInfoElements>{m - kPortraitRowOffset, m + kPortraitRowOffset,
                                                     m - kPortraitRowOffset, m + kPortraitRowOffset}
                 : std::array<double, kInfoElements>{m, m, m, m};
    info_text_font = get_number_font();
    for (int i = 0; i < kInfoElements; ++i) {
        info_icon_sprite[i] = gfx.sprite_index(std::string(kInfoIcons[i]));
        const double icon_h = gfx.sprite_height(info_icon_sprite[i]);
        info_icon_scale[i] = icon_h > 0 ? kIconHeight / icon_h : 1;
        info_icon_frame[i] = 0;
        info_icon_x[i] = xs[i];
        info_icon_y[i] = ys[i];
        // Text runs from the icon towards the room's centre. In portrait the left texts start at
        // 50 + 36 = 86 and the right ones end at the width minus 86, before the font's offset,
        // which is scaled with the text.
        const double side = info_text_halign[i] == HAlign::left ? 1 : -1;
        info_text_x[i] = xs[i] + side * kIconTextGap + info_text_scale[i] * get_font_offset_x(info_text_font);
        info_text_y[i] = ys[i] + info_text_scale[i] * get_font_offset_y(info_text_font);
    }
}

void Controls_Overlay::place_bottom_bar(bool portrait) {
    Runtime& r = rt();
    const double room_h = engine().room_height();
    // Any stored value other than hidden counts as normal, so cp_mode gets one of the two modes.
    cp_mode = get_setting_control_panel_mode(r) == cp_mode_hidden ? cp_mode_hidden : cp_mode_normal;
    cp_side_margin = portrait ? kPortraitSideMargin : 0;
    bottom_bar_sprite = get_bottombar_sprite(r);
    bottom_bar_height = engine().gfx().sprite_height(bottom_bar_sprite);
    bottom_bar_y_scale = portrait ? 1 : kLandscapeBottomBarScale;
    const double h = bottom_bar_height;
    if (!portrait) {
        cp_y_normal = room_h - kLandscapeBottomBarScale * h / 2;
    } else {
        // The gap under the bar depends on the device. In a room 1600 high with a bar of 200 the
        // centre lands at 1400, 1480, 1450 and 1440, from the first case group to the last.
        switch (get_device_type(r)) {
        case DeviceType::ios_narrow:
        case DeviceType::ios_dynamic_island: cp_y_normal = room_h - h / 2 - 100; break;
        case DeviceType::ios_regular: cp_y_normal = room_h - h / 2 - 20; break;
        case DeviceType::ios_wide: cp_y_normal = room_h - 0.75 * h; break;
        case DeviceType::android:
        case DeviceType::desktop: cp_y_normal = room_h - h / 1.25; break;
        }
    }
    // Half the drawn height plus 20 below the room, so no part of the hidden bar shows at the
    // edge. A landscape bar of 200 rests 75 above the room's lower edge and hides 95 below it.
    cp_y_hidden = room_h + bottom_bar_y_scale * h / 2 + kHiddenBarGap;
    bottom_bar_y = cp_mode == cp_mode_normal ? cp_y_normal : cp_y_hidden;
    bottom_bar_y_show_ratio = show_ratio_at(bottom_bar_y);
}

void Controls_Overlay::create_control_buttons() {
    const double area = engine().room_width() - 2 * cp_side_margin;
    control_button_slot_width = area / total_control_buttons;
    control_button = create_bar_buttons(rt(), bottom_bar_y_scale);
    controls_overlay_set_control_button_positions(rt());
}

void Controls_Overlay::on_destroy() {
    for (InstanceId id : control_button) engine().destroy(id);
    control_button.fill(kNoInstance);
    coins_earned.clear();
    for (Handle<co_title_generic> h : title_list) engine().destroy(h);
    title_list.clear();
}

// Score and moves are read live. Time and coins are stored texts: time changes once a second, and
// coins must keep the old total until the swap has moved it away.
std::string Controls_Overlay::info_value_text(int i) const {
    switch (static_cast<InfoElement>(i)) {
    case InfoElement::score: return std::to_string(get_game_points(rt()));
    case InfoElement::time: return time_value;
    case InfoElement::moves: return std::to_string(get_game_moves(rt()));
    case InfoElement::coins: return coin_value;
    }
    return "";
}

// 1 at the normal place and 0 at the hidden one, changing evenly between. With normal 1440 and
// hidden 1720, a bar at 1510 gives 1 - 70 / 280 = 0.75. If both places coincide it counts as fully
// shown.
double Controls_Overlay::show_ratio_at(double y) const {
    const double span = cp_y_hidden - cp_y_normal;
    return span != 0 ? 1 - (y - cp_y_normal) / span : 1;
}

// Each button keeps its own offset from the bar's centre: with the defaults the middle one sits 17
// above it and the others 2 below. Missing buttons are skipped.
void Controls_Overlay::set_bottom_bar_y(double y) {
    bottom_bar_y = y;
    for (int i = 0; i < total_control_buttons; ++i)
        if (Instance* button = engine().get_instance(control_button[i])) button->y = y + control_button_rel_y[i];
}

// ---- Step --------------------------------------------------------------------------------------------

void Controls_Overlay::on_step() {
    const std::int64_t dt = ms_passed_since_last_step(rt());
    // The order matters: a press must set its state before hold and release read it, and a coin
    // change queued in this step can start its animation in the same step. The show ratio is taken
    // after the bar has had its last move.
    step_press();
    step_bar_hold(dt);
    step_bar_release();
    step_time_text();
    step_coin_queue();
    step_coin_animation(dt);
    step_coin_shine();
    bottom_bar_y_show_ratio = show_ratio_at(bottom_bar_y);
    step_titles(dt);
}

void Controls_Overlay::step_press() {
    const Input& in = engine().input();
    if (!in.pointer_pressed()) return;
    Runtime& r = rt();
    bar_pressed = bar_dragging = false;
    bar_press_time = 0;
    bar_press_y = in.pointer_y();
    if (std::abs(bar_press_y - top_bar_middle_y) <= top_bar_main_band / 2 && is_info_panel_enabled(r))
        create_info_panel_tutorial(r);
    if (is_control_panel_enabled(r) && std::abs(bar_press_y - bottom_bar_y) <= bottom_bar_height / 2)
        bar_pressed = true;
}

void Controls_Overlay::step_bar_hold(std::int64_t dt) {
    const Input& in = engine().input();
    // The step of the release is left to step_bar_release, which needs bottom_bar_y as it was
    // before that last movement.
    if (!bar_pressed || !in.pointer_held() || in.pointer_released()) return;
    bar_press_time += dt;
    const double py = in.pointer_y();
    if (!bar_dragging) {
        // A drag needs more than 15 of vertical movement before the time limit. The press time
        // only grows, so a press held longer can no longer turn into a drag, however far the
        // pointer moves.
        if (std::abs(bar_press_y - py) > kDragStartDistance && bar_press_time < kDragStartTime) {
            bar_dragging = true;
            // Otherwise the button under the pointer would keep its press and could still act
            // while the bar moves.
            cancel_bar_button_presses(rt(), control_button);
        }
    }
    if (!bar_dragging) return;
    // Movement counts from the normal place: a pointer 40 below its press point puts the bar at
    // cp_y_normal + 40. The clamp stops the bar at its two resting places.
    set_bottom_bar_y(std::clamp(cp_y_normal + (py - bar_press_y), cp_y_normal, cp_y_hidden));
    relayout_board_for_bar(rt());
}

// A bar let go at rest goes back when most of it shows; one let go while moving follows the movement.
void Controls_Overlay::step_bar_release() {
    const Input& in = engine().input();
    if (!in.pointer_released() || !bar_pressed) return;
    const bool dragged = bar_dragging;
    bar_pressed = bar_dragging = false;
    if (!dragged) return;
    Runtime& r = rt();
    const double before = bottom_bar_y;
    set_bottom_bar_y(std::clamp(cp_y_normal + (in.pointer_y() - bar_press_y), cp_y_normal, cp_y_hidden));
    const double y_dif = bottom_bar_y - before;
    // y_dif is the movement of this last step alone, and a negative one is upwards and shows the
    // bar. At rest with a span of 280, a bar 30 below normal has ratio 0.89 and returns, while one
    // 50 below has 0.82 and hides.
    const bool show = std::abs(y_dif) < kRestMovement ? show_ratio_at(bottom_bar_y) > kShowRatioAtRest : y_dif < 0;
    cp_mode = show ? cp_mode_normal : cp_mode_hidden;
    if (show) play_control_panel_show_animation(r, *this);
    else play_control_panel_hide_animation(r, *this);
    set_setting_control_panel_mode(r, cp_mode);
}

void Controls_Overlay::step_time_text() {
    const std::int64_t now = get_game_time(rt());
    if (whole_seconds(now) == whole_seconds(old_time)) return;
    old_time = now;
    time_value = create_game_time_string(now);
}

// Changes of the total within one step come as one entry of their sum.
void Controls_Overlay::step_coin_queue() {
    const double total = get_total_coins(rt());
    // A step without change queues nothing, so a queued entry is never zero and its sign tells
    // gain from loss.
    if (total == old_coins) return;
    coins_earned.push_back(total - old_coins);
    old_coins = total;
}

// Each swap ends when the slide's curve reaches its end or its time is up, so a curve that stops short
// of 1 never holds the coin display still.
void Controls_Overlay::step_coin_animation(std::int64_t dt) {
    CoinChangeAnimation& a = coin_anim;
    const int coins = static_cast<int>(InfoElement::coins);
    if (a.stage == CoinAnimStage::idle) {
        if (coins_earned.empty()) return;
        a.change = coins_earned.front();
        coins_earned.pop_front();
        a.text = coin_change_text(a.change);
        a.colour = coin_change_colour(a.change);
        a.stage = CoinAnimStage::swap_in;
        a.swap_time = a.hold_time = 0;
    }
    const double mid = coin_text_mid, top = mid - kCoinLevelStep, bottom = mid + kCoinLevelStep;
    const bool gain = a.change > 0;
    const double scale = info_text_scale[coins];
    // After the hold the code falls through, so the swap back starts with this step's dt already
    // counted.
    if (a.stage == CoinAnimStage::hold) {
        a.hold_time += dt;
        if (a.hold_time < kCoinHoldTime) return;
        a.stage = CoinAnimStage::swap_back;
        a.swap_time = 0;
        coin_shine = true;
        info_icon_frame[static_cast<int>(InfoElement::coins)] = 0;
    }
    a.swap_time = std::min(a.swap_time + dt, kCoinSwapTime);
    const double r = ratio(a.swap_time, kCoinSwapTime);
    const CurveTable& curves = engine().curves();
    // The scale and alpha curves belong to the text that leaves, the total first and the change
    // later; the text coming in gets 1 - s and 1 - al.
    const double s = curves.value(kCoinCurve, "scale", r), al = curves.value(kCoinCurve, "alpha", r);
    const double p = curves.value(kCoinCurve, "posy", r);
    const bool done = p >= 1 || a.swap_time >= kCoinSwapTime;
    if (a.stage == CoinAnimStage::swap_in) {
        a.total_scale = scale * s;
        a.total_alpha = al;
        a.change_scale = scale * (1 - s);
        a.change_alpha = 1 - al;
        // A gain moves everything upwards, a loss downwards. With mid 68, a gain takes the total
        // from 68 to 48 while its own text comes from 88 to 68; the swap back then sends that text
        // on to 48 and brings the total in from 88.
        a.total_y = mid + p * ((gain ? top : bottom) - mid);
        const double from = gain ? bottom : top;
        a.change_y = from + p * (mid - from);
        if (done) {
            a.stage = CoinAnimStage::hold;
            // The total's text changes here, while the change has its place. old_coins is the
            // newest total, so if 100 grew to 150 and fell to 130 meanwhile, 130 appears already
            // after the +50, though the -20 still waits in the queue.
            coin_value = adjust_total_coins_string(old_coins);
        }
    } else {
        a.total_scale = scale * (1 - s);
        a.total_alpha = 1 - al;
        a.change_scale = scale * s;
        a.change_alpha = al;
        const double from = gain ? bottom : top;
        a.total_y = from + p * (mid - from);
        a.change_y = mid + p * ((gain ? top : bottom) - mid);
        if (done) a.stage = CoinAnimStage::idle;
    }
}

void Controls_Overlay::step_coin_shine() {
    if (!coin_shine) return;
    const int coins = static_cast<int>(InfoElement::coins);
    double& frame = info_icon_frame[coins];
    // Drawing rounds the frame down, so at 0.5 a step each picture stays for two steps and 8
    // frames take 16.
    frame += kCoinShineStep;
    if (frame >= engine().gfx().sprite_frames(info_icon_sprite[coins])) {
        coin_shine = false;
        frame = 0;
    }
}

// The shown title leaves downwards as the next one comes in from above; an equal next title is dropped.
void Controls_Overlay::step_titles(std::int64_t dt) {
    Engine& e = engine();
    std::erase_if(title_list, [&](Handle<co_title_generic> h) { return !e.exists(h); });
    if (title_stage == TitleStage::idle) {
        if (title_list.size() < 2) return;
        if (title_list[0] && title_at(e, title_list, 0)->same_as(*title_at(e, title_list, 1))) {
            e.destroy(title_list[1]);
            title_list.erase(title_list.begin() + 1);
            return;
        }
        title_stage = TitleStage::swapping;
        title_time = 0;
    }
    title_time = std::min(title_time + dt, kTitleSwapTime);
    const double r = ratio(title_time, kTitleSwapTime);
    const CurveTable& curves = e.curves();
    const double px = curves.value(kTitleCurve, "posx", r), py = curves.value(kTitleCurve, "posy", r);
    const double sc = curves.value(kTitleCurve, "scale", r);
    const double cx = e.room_width() / 2, m = top_bar_middle_y;
    co_title_generic* current = title_at(e, title_list, 0);
    co_title_generic* next = title_at(e, title_list, 1);
    current->x = cx + px * (cx - cx);
    current->y = m + py * kTitleStep;
    // The two scales mirror each other: sc = 0 gives 1 for the leaving title and 0.6 for the
    // arriving one, sc = 1 the reverse.
    current->image_xscale = current->image_yscale = kTitleSmallScale + (1 - sc) * (1 - kTitleSmallScale);
    current->image_alpha = curves.value(kTitleCurve, "current_alpha", r);
    next->x = cx + px * (cx - cx);
    // Both use the same py, so the titles stay 30 apart and move as one strip.
    next->y = m - kTitleStep + py * kTitleStep;
    next->image_xscale = next->image_yscale = kTitleSmallScale + sc * (1 - kTitleSmallScale);
    next->image_alpha = curves.value(kTitleCurve, "next_alpha", r);
    if (title_time < kTitleSwapTime) return;
    e.destroy(title_list[0]);
    title_list.erase(title_list.begin());
    title_stage = TitleStage::idle;
}

// ---- Drawing -----------------------------------------------------------------------------------------

void Controls_Overlay::on_draw() {
    Graphics& gfx = engine().gfx();
    gfx.draw_sprite_ext(top_bar_sprite, 0, engine().room_width() / 2, top_bar_y, top_bar_sprite_x_scale,
                        top_bar_sprite_y_scale, 0, c_white, 1);
    draw_info_elements();
    draw_bottom_bar_sprite();
}

void Controls_Overlay::draw_info_elements() {
    Graphics& gfx = engine().gfx();
    const int coins = static_cast<int>(InfoElement::coins);
    for (int i = 0; i < kInfoElements; ++i)
        gfx.draw_sprite_ext(info_icon_sprite[i], std::floor(info_icon_frame[i]), info_icon_x[i], info_icon_y[i],
                            info_icon_scale[i], info_icon_scale[i], 0, c_white, 1);
    gfx.set_font(info_text_font);
    gfx.set_valign(VAlign::middle);
    gfx.set_colour(c_white);
    for (int i = 0; i < kInfoElements; ++i) {
        const bool coin = i == coins && coin_anim.stage != CoinAnimStage::idle;
        const double scale = coin ? coin_anim.total_scale : info_text_scale[i];
        const double y = coin ? coin_anim.total_y : info_text_y[i];
        gfx.set_halign(info_text_halign[i]);
        gfx.set_alpha(info_text_alpha[i] * (coin ? coin_anim.total_alpha : 1));
        gfx.draw_text_transformed(info_text_x[i], y, info_value_text(i), scale, scale, 0);
    }
    if (coin_anim.stage != CoinAnimStage::idle) {
        gfx.set_halign(HAlign::right);
        gfx.set_colour(coin_anim.colour);
        gfx.set_alpha(coin_anim.change_alpha);
        // Right-aligned at the total's own x, so both texts end at the same edge while they swap.
        gfx.draw_text_transformed(info_text_x[coins], coin_anim.change_y, coin_anim.text, coin_anim.change_scale,
                                  coin_anim.change_scale, 0);
    }
    gfx.set_alpha(1);
    gfx.set_colour(c_white);
}

void Controls_Overlay::draw_bottom_bar_sprite() {
    draw_bottom_bar(*this, bottom_bar_sprite, engine().room_width() / 2, bottom_bar_y, engine().room_width(),
                    bottom_bar_y_scale, 1);
}

// ---- Functions ---------------------------------------------------------------------------------------

void Controls_Overlay_prepare_title(Runtime& rt, int /*language*/) {
    Engine& e = rt.engine();
    Controls_Overlay* overlay = e.first<Controls_Overlay>();
    if (!overlay) return;
    const double cx = e.room_width() / 2, m = overlay->top_bar_middle_y;
    const bool first = overlay->title_list.empty();
    // A later title waits 30 above its place, small and invisible, until step_titles brings it in;
    // otherwise it would show beside the current one.
    const double y = first ? m : m - kTitleStep;
    const int depth = Controls_Overlay::kDepth - 1;
    const Handle<co_title_generic> h = is_klondike_game_completed(rt)
                                           ? e.create<co_title_deal_completed>(cx, y, depth).as<co_title_generic>()
                                           : e.create<co_title_main>(cx, y, depth).as<co_title_generic>();
    if (co_title_generic* item = e.get(h)) {
        item->image_xscale = item->image_yscale = first ? 1 : kTitleSmallScale;
        item->image_alpha = first ? 1 : 0;
    }
    overlay->title_list.push_back(h);
}

void controls_overlay_set_control_button_positions(Runtime& rt) {
    Engine& e = rt.engine();
    Controls_Overlay* o = e.first<Controls_Overlay>();
    if (!o) return;
    const double w = e.room_width(), area = w - 2 * o->cp_side_margin, slot = area / total_control_buttons;
    const bool left = is_player_left_handed(rt);
    for (int i = 0; i < total_control_buttons; ++i) {
        Instance* button = e.get_instance(o->control_button[i]);
        if (!button) continue;
        // Slots are filled from the left, or from the right for a left-handed player. With a width
        // of 720 and a margin of 10, slots are 140 wide: button 0 stands at 80 or at 640, and
        // button 2 at 360 either way.
        button->x = left ? w / 2 + area / 2 - (i + 0.5) * slot : w / 2 - area / 2 + (i + 0.5) * slot;
        button->y = o->bottom_bar_y + o->control_button_rel_y[i];
    }
}

void relayout_board_for_bar(Runtime& rt) {
    Game* game = get_game(rt);
    if (!game) return;
    set_position_variables(*game, game->board_x, game->board_y);
    set_all_card_positions(*game);
}

} // namespace kl
