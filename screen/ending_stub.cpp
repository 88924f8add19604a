/*
 * Logs the skip, then opens the end-game window within the same call, with no delay.
 */
#include "screen/ending_stub.hpp"

#include "dialogs/end_game_stub.hpp"
#include "engine/runtime.hpp"

namespace kl {

void start_ending_animation(Runtime& rt) {
    rt.log("Ending animation skipped");
    create_end_game_window(rt);
}

} // namespace kl
