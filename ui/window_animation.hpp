#pragma once
// Windows open and close by sliding: window_animation_basic moves one window from a start to an end
// position on an eased curve, fades the window's backdrop with it between 0 and 0.4, and destroys the
// window at the end of a closing slide, then itself.
#include <cstdint>
#include <optional>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"

namespace kl {

inline constexpr bool state_open = true;
inline constexpr bool state_close = false;

// Every kind of window animation derives from this, so one query sees them all. A slide steps before
// every other instance: its window then places its controls from where the slide put it this step.
class window_animation_generic : public Instance {
public:
    window_animation_generic() { step_first = true; }
};

class window_animation_basic : public window_animation_generic {
public:
    void on_step() override;
    // An animation ended before its time (a room rebuild) finishes its window at once: an opening window
    // stands in place with its backdrop, a closing one goes. No window is left off screen taking input.
    void on_destroy() override;

    // Sets the window, the direction and the path, and puts the window at the start at once.
    void start(Handle<global_window> window, bool open, double x0, double y0, double x1, double y1);

    Handle<global_window> window_obj;
    double x_start = 0, y_start = 0, x_end = 0, y_end = 0;
    bool state = state_open;
    double bg_alpha_max = 0.4;
    CurveRef _channel{63, "movement_open"};
    std::int64_t anim_time_lim = 200000;
    std::int64_t anim_time = 0;
    double time_ratio = 0, anim_ratio = 0;

private:
    void place(double ratio);
    void finish();
    bool m_finished = false;
};

// The slides windows use.
enum class WindowSlide {
    open_from_below,     // (W/2, 1.5 H) to the centre
    close_downward,      // to (W/2, 1.5 H)
    close_downward_keep_x,
    open_from_right,     // (1.5 W, H/2) to the centre
    close_to_right,      // to (1.5 W, y)
    leave_to_left,       // to (-W/2, y)
    come_back_from_left, // (-W/2, H/2) to the centre
    drop_from_above,     // (W/2, -H/2) to the centre, 0.3 s
    lift_upward,         // to (W/2, -H/2)
    rise_below_centre,   // (W/2, H + height/2) to (W/2, H/2 + 70), 0.45 s on curve 6
};

// Sets up the animation for the slide of the window: an opening slide puts the window at its start
// point, a closing one starts where the window stands. The curve may be given (the new-game window
// closes on "movement_close").
void start_window_slide(Runtime& rt, window_animation_basic& anim, Handle<global_window> window, WindowSlide slide,
                        std::optional<CurveRef> curve = std::nullopt);
// Creates an animation and starts the slide with it.
Handle<window_animation_basic> play_window_slide(Runtime& rt, Handle<global_window> window, WindowSlide slide,
                                                 std::optional<CurveRef> curve = std::nullopt);

// Where a window is made before its opening slide places it: far outside the room.
inline constexpr double kWindowOffscreen = -100000;

// Opens a window of type W with the slide unless one exists; returns it (none when one existed). The
// window is made off screen, so its controls are too, and the slide puts it and them at its start.
template <class W>
Handle<W> open_window(Runtime& rt, WindowSlide slide) {
    Engine& e = rt.engine();
    if (e.any<W>()) return {};
    const Handle<window_animation_basic> anim = e.create<window_animation_basic>(0, 0, 0);
    const Handle<W> window = e.create<W>(kWindowOffscreen, kWindowOffscreen, global_window::kDepth);
    if (window_animation_basic* a = e.get(anim)) start_window_slide(rt, *a, window.template as<global_window>(), slide);
    return window;
}

// Closes the window of type W with the slide; false when none is open.
template <class W>
bool close_window(Runtime& rt, WindowSlide slide, std::optional<CurveRef> curve = std::nullopt) {
    W* w = rt.engine().first<W>();
    if (!w) return false;
    play_window_slide(rt, w->template handle<global_window>(), slide, curve);
    return true;
}

// Destroys the slides of one window.
void destroy_window_animations_of(Runtime& rt, Handle<global_window> window);

} // namespace kl
