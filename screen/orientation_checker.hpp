#pragma once
// Orientation_Checker: twice a second it compares how the device is held with the layout in use; on a
// difference it adopts the device's orientation, clears what was laid out for the old one and enters
// the game room again, which rebuilds room, table and overlay and resumes the saved game.
// Board_Mover: a developer tool that drags the table up and down with one finger; nothing creates it.
#include <cstdint>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

class Orientation_Checker : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    std::int64_t time_interval = 500000;
    std::int64_t time = 500000; // the first check comes in the first step
};

// Snaps the card animations and removes what holds the old layout or outlives the room: window slides,
// the overlay, the dialog windows with their backdrops, the launch fade-in. Then enters the game room.
// The orientation key of the desktop build runs the same.
void rebuild_room_for_orientation(Runtime& rt);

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
