// Stand-in until the settings window is built: logs its name and opens nothing. Delete this file with the real window.
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"

namespace kl {

void create_settings_window(Runtime& rt) { rt.log("create_settings_window: not built yet"); }

} // namespace kl
