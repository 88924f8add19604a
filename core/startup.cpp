#include "core/startup.hpp"

#include "engine/runtime.hpp"

namespace kl {

// Until the start-up is written: an empty game room.
void start_game(Runtime& rt) {
    rt.engine().set_room_creation(game_room, [] {});
    rt.engine().room_goto(game_room);
}

} // namespace kl
