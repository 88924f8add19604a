/*
 * Each open window is stored as a function that can make it again, plus its place, depth and
 * backdrop alpha, and these functions are run once the new room exists. The list lives in the
 * Runtime's state rather than in any window, so it outlasts the windows it describes.
 */
#include "ui/window_reopen.hpp"

#include <vector>

namespace kl {

namespace {

struct KeptWindow {
    WindowReopen reopen;
    // A window at x 600 in a room 1000 wide keeps 100, and returns at 800 in a room 1400 wide.
    double rel_x = 0, rel_y = 0; // from the room's centre
    int depth = global_window::kDepth;
    double backdrop_alpha = 0;
};

struct WindowReopenState {
    std::vector<KeptWindow> kept;
    bool reopening = false;
};

WindowReopenState& reopen_state(Runtime& rt) { return rt.state<WindowReopenState>(); }

} // namespace

// True as well when no window is open.
bool can_windows_follow_resize(Runtime& rt) {
    bool all = true;
    rt.engine().for_each<global_window>([&](global_window& w) { all = all && w.reopen_after_resize(); });
    return all;
}

void keep_windows_for_resize(Runtime& rt) {
    Engine& e = rt.engine();
    WindowReopenState& s = reopen_state(rt);
    s.kept.clear();
    e.for_each<global_window>([&](global_window& w) {
        WindowReopen reopen = w.reopen_after_resize();
        if (!reopen) return;
        const window_bg_black* bg = w.backdrop();
        s.kept.push_back({std::move(reopen), w.x - e.room_width() / 2, w.y - e.room_height() / 2, w.depth,
                          bg ? bg->image_alpha : 0});
    });
}

void reopen_kept_windows(Runtime& rt) {
    Engine& e = rt.engine();
    WindowReopenState& s = reopen_state(rt);
    // Taking the list out first means a second call reopens nothing.
    std::vector<KeptWindow> kept = std::move(s.kept);
    s.kept.clear();
    s.reopening = true;
    for (const KeptWindow& k : kept) {
        global_window* w = k.reopen(rt, e.room_width() / 2 + k.rel_x, e.room_height() / 2 + k.rel_y, k.depth);
        // A reopen that yields no window, or one without a backdrop, is passed over.
        if (window_bg_black* bg = w ? w->backdrop() : nullptr) bg->image_alpha = k.backdrop_alpha;
    }
    s.reopening = false;
}

bool is_window_reopening(Runtime& rt) { return reopen_state(rt).reopening; }

} // namespace kl
