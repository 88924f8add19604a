/*
 * A slide is turned into a path, start puts the window at its beginning, and each step converts
 * elapsed time into a curve value that place applies to window and backdrop. The window is held by
 * handle and looked up on each use, because it can disappear during the slide. Normal completion
 * and early destruction both put the window at its end position, and m_finished keeps the second
 * from repeating the first.
 */
#include "ui/window_animation.hpp"

#include <algorithm>

#include "core/counters.hpp"

namespace kl {

namespace {

constexpr std::int64_t kSlideUs = 200000;
constexpr std::int64_t kDropUs = 300000;
constexpr std::int64_t kRiseUs = 450000;
const CurveRef kSlideCurve{63, "movement_open"};
const CurveRef kRiseCurve{6, "movement_open"};

struct SlidePath {
    bool open = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int64_t time = kSlideUs;
    CurveRef curve = kSlideCurve;
};

// Closing paths start at the window's present position, so one caught in mid-slide does not jump.
// In a 1080 by 1920 room, open_from_below runs from (540, 2880) to (540, 960).
SlidePath slide_path(Runtime& rt, const global_window& w, WindowSlide slide) {
    const double W = rt.engine().room_width(), H = rt.engine().room_height();
    const double cx = W / 2, cy = H / 2;
    switch (slide) {
    case WindowSlide::open_from_below: return {true, cx, 1.5 * H, cx, cy};
    case WindowSlide::close_downward: return {false, w.x, w.y, cx, 1.5 * H};
    case WindowSlide::close_downward_keep_x: return {false, w.x, w.y, w.x, 1.5 * H};
    case WindowSlide::open_from_right: return {true, 1.5 * W, cy, cx, cy};
    case WindowSlide::close_to_right: return {false, w.x, w.y, 1.5 * W, w.y};
    // Marked as open although the window leaves: the end of a closing slide would destroy it, and
    // then it could not come back.
    case WindowSlide::leave_to_left: return {true, w.x, w.y, -W / 2, w.y};
    case WindowSlide::come_back_from_left: return {true, -W / 2, cy, cx, cy};
    case WindowSlide::drop_from_above: return {true, cx, -H / 2, cx, cy, kDropUs};
    case WindowSlide::lift_upward: return {false, w.x, w.y, cx, -H / 2};
    case WindowSlide::rise_below_centre:
        // Half the scaled height below the room's bottom edge puts the window's top edge exactly
        // on that edge at the start.
        return {true, cx, H + w.view_scale * w.height / 2, cx, cy + w.rise_below_centre, kRiseUs, kRiseCurve};
    }
    return {};
}

} // namespace

void window_animation_basic::start(Handle<global_window> window, bool open, double x0, double y0, double x1,
                                   double y1) {
    window_obj = window;
    state = open;
    x_start = x0;
    y_start = y0;
    x_end = x1;
    y_end = y1;
    if (global_window* w = engine().get(window_obj)) {
        w->x = x_start;
        w->y = y_start;
        // Places the controls at once, so they do not stay at the old position until the window's
        // next step.
        if (w->take_position_change()) w->place_children();
        persistent = w->persistent; // a window that outlives a room change keeps its slide
    }
}

// A ratio of 1 takes the end position itself, free of rounding. The backdrop runs backwards on
// closing: at ratio 0.25 its alpha is 0.75 * 0.4 = 0.3. A curve value outside 0 to 1 may carry the
// window past its ends, but the alpha stays clamped.
void window_animation_basic::place(double ratio) {
    global_window* w = engine().get(window_obj);
    if (!w) return;
    w->x = ratio == 1 ? x_end : x_start + (x_end - x_start) * ratio;
    w->y = ratio == 1 ? y_end : y_start + (y_end - y_start) * ratio;
    if (window_bg_black* bg = w->backdrop()) {
        const double alpha = (state == state_open ? ratio : 1 - ratio) * bg_alpha_max;
        bg->image_alpha = std::clamp(alpha, 0.0, bg_alpha_max);
    }
}

void window_animation_basic::on_step() {
    // A long step stops at the limit: 150000 plus 80000 gives 200000, ratio 1. A limit of 0
    // finishes in the first step.
    anim_time = std::clamp<std::int64_t>(anim_time + ms_passed_since_last_step(rt()), 0, anim_time_lim);
    time_ratio = anim_time_lim > 0 ? static_cast<double>(anim_time) / static_cast<double>(anim_time_lim) : 1.0;
    anim_ratio = engine().curves().value(_channel.curve, _channel.channel, time_ratio);
    place(anim_ratio);
    if (time_ratio >= 1) finish();
}

// The window exactly at the end with its backdrop at 0.4 or 0; a closed window goes; then the animation.
void window_animation_basic::finish() {
    // Set before the destroy calls, so that on_destroy finds the work done.
    m_finished = true;
    place(1);
    if (state == state_close) engine().destroy(window_obj);
    engine().destroy(id());
}

void window_animation_basic::on_destroy() {
    if (m_finished || !engine().exists(window_obj)) return;
    m_finished = true;
    place(1);
    if (state == state_close) engine().destroy(window_obj);
}

void start_window_slide(Runtime& rt, window_animation_basic& anim, Handle<global_window> window, WindowSlide slide,
                        std::optional<CurveRef> curve) {
    const global_window* w = rt.engine().get(window);
    if (!w) return;
    const SlidePath p = slide_path(rt, *w, slide);
    anim.anim_time_lim = p.time;
    // A curve given by the caller wins over the one belonging to the slide.
    anim._channel = curve.value_or(p.curve);
    anim.start(window, p.open, p.x0, p.y0, p.x1, p.y1);
}

Handle<window_animation_basic> play_window_slide(Runtime& rt, Handle<global_window> window, WindowSlide slide,
                                                 std::optional<CurveRef> curve) {
    if (!rt.engine().exists(window)) return {};
    const Handle<window_animation_basic> anim = rt.engine().create<window_animation_basic>(0, 0, 0);
    if (window_animation_basic* a = rt.engine().get(anim)) start_window_slide(rt, *a, window, slide, curve);
    return anim;
}

// Each unfinished slide still completes through on_destroy: an opening window lands at its end
// position, while a closing one is destroyed too.
void destroy_window_animations_of(Runtime& rt, Handle<global_window> window) {
    rt.engine().for_each<window_animation_basic>([&](window_animation_basic& a) {
        if (a.window_obj == window) a.engine().destroy(a.id());
    });
}

} // namespace kl
