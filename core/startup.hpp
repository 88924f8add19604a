#pragma once
// The two rooms and the start of a launch.
#include "engine/engine.hpp"

namespace kl {

class Runtime;

enum Room : RoomId { start_room = 0, game_room = 1 };

// Installs the creation code of both rooms and enters start_room, whose creation runs the start-up.
void start_game(Runtime& rt);

} // namespace kl
