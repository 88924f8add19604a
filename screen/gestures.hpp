#pragma once
// Taps and swipes on the free parts of the game screen. A tap low on the screen shows or hides the
// control bar; a swipe from the lower half undoes (left), redoes (right), asks for a hint (down) or
// brings back a hidden bar (up). A finger held still shows a legend of the directions, and each
// accepted swipe flashes its icon (Gesture_Icon).
#include <array>
#include <cstdint>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

enum class GestureKind { none = -100, tap = 10, swipe = -1 };
enum class SwipeDirection { left = 0, right = 1, up = 2, down = 3 };
enum class LegendStage { hide = 0, show = 1 };
enum class GestureIconArt { none, undo, redo, hint };

inline constexpr int kSwipeDirections = 4;

// The direction of a finger's travel; an exact diagonal counts as vertical.
SwipeDirection get_swipe_gesture(double dx, double dy);

// Gestures may start unless the game has ended, the bar is moving, a window is open or auto-complete runs.
bool is_gesture_controller_enabled(Runtime& rt);

// Creates the listener when none exists.
void create_gesture_listener(Runtime& rt);

// Keeps the listener's copy of the swipe setting up to date.
void install_gesture_setting_hooks(Runtime& rt);

class Gesture_Listener : public Instance {
public:
    static constexpr int kDepth = -400;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    void perform_gesture_action(SwipeDirection direction);

    bool pressed = false;
    GestureKind gesture = GestureKind::none;
    bool perform_action = false;
    double initial_x = 0, initial_y = 0;
    double drag_x = 0, drag_y = 0;
    std::int64_t hold_time = 0;
    bool check_tap_distance = true;
    bool swipe_setting_enabled = true;

    // The legend around a held finger, for every direction with an icon.
    LegendStage legend_stage = LegendStage::hide;
    std::int64_t legend_timer = 0;
    double legend_alpha = 0;
    double legend_scale = 0.5;
    double legend_icon_offset = 0;
    double legend_arrow_offset = 0;

private:
    bool accepts_press(double x, double y) const;
    void on_press(double x, double y);
    void on_hold(double x, double y, std::int64_t dt);
    void follow_legend_stage();
    void act_on_release();
    void act_on_swipe();
    void step_legend(std::int64_t dt);

    LegendStage m_prev_legend_stage = LegendStage::hide;
};

class Gesture_Icon : public Instance {
public:
    static constexpr int kDepth = -300;

    explicit Gesture_Icon(GestureIconArt art = GestureIconArt::none) : icon(art) {}

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    GestureIconArt icon;
    std::int64_t timer = 0;

private:
    void apply_curve();
};

} // namespace kl
