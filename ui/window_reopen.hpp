#pragma once
// When the room is sized anew within one orientation (the desktop window resized), the open windows come
// back in the new room: each a fresh window of its kind, made for the new size at its old place relative
// to the room's centre, with its backdrop as it was and the choices the player had made in it. A window
// that cannot come back makes the resize wait until it has closed.
#include <functional>
#include <utility>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/global_window.hpp"

namespace kl {

// A fresh window of a kind at a place (restore hands it the old window's choices).
template <class W>
WindowReopen reopen_as(std::function<void(W&)> restore = {}) {
    return [restore = std::move(restore)](Runtime& rt, double x, double y, int depth) -> global_window* {
        Engine& e = rt.engine();
        W* w = e.get(e.create<W>(x, y, depth));
        if (w && restore) restore(*w);
        return w;
    };
}

// True when every window open now can come back in a room sized anew.
bool can_windows_follow_resize(Runtime& rt);
// Keeps how each open window comes back. Call it once the window slides have ended, before the windows go.
void keep_windows_for_resize(Runtime& rt);
// Makes the kept windows in the room just entered, in the order they were made.
void reopen_kept_windows(Runtime& rt);
// True while reopen_kept_windows makes its windows: they come back without the opening swoosh.
bool is_window_reopening(Runtime& rt);

} // namespace kl
