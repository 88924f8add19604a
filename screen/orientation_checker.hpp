#pragma once
// Orientation_Checker: twice a second it compares how the device is held with the layout in use; on a
// difference it adopts the device's orientation, clears what was laid out for the old one and enters
// the game room again, which rebuilds room, table and overlay and resumes the saved game. On the desktop
// whose room follows the window, the window's shape is how the device is held, and a window resized
// within one orientation has its room sized anew the same way, with its open windows brought back; a
// resize brings the check forward to just after the window stops changing.
// Board_Mover: a developer tool that drags the table up and down with one finger; nothing creates it.
#include <cstdint>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

class Orientation_Checker : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    static constexpr std::int64_t kResizeSettleUs = 150000;

    std::int64_t time_interval = 500000;
    std::int64_t time = 500000; // the first check comes in the first step
    int display_w = -1, display_h = -1; // the display's size when last seen

private:
    void follow_display_size();
};

// Snaps the card animations and removes what holds the old layout or outlives the room: window slides,
// the overlay, the dialog windows with their backdrops, the launch fade-in. Then enters the game room.
// The orientation key of the desktop build runs the same.
void rebuild_room_for_orientation(Runtime& rt);
// The same for a room sized anew within one orientation, except that the open windows come back in the
// new room. Returns false, changing nothing, while that has to wait: after a win (its table and end
// screen stay until the next deal sizes the room), during auto-complete, or while a window is open that
// cannot come back.
bool rebuild_room_for_size(Runtime& rt);

void create_orientation_checker(Runtime& rt);

class Board_Mover : public Instance {
public:
    static constexpr int kDepth = -300;

    void on_step() override;
    void on_draw() override;

    bool pressed = false;
    double press_x = 0, press_y = 0;
    double board_x_at_press = 0, board_y_at_press = 0;
};

} // namespace kl
