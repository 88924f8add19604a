// Stand-in until the new-game window is built: logs its name and opens nothing. Delete this file with the real window.
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"

namespace kl {

void create_new_game_window(Runtime& rt) { rt.log("create_new_game_window: not built yet"); }

} // namespace kl
