// Stand-in until the themes window is built: logs its name and opens nothing. Delete this file with the real window.
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"

namespace kl {

void create_themes_window_from_control_panel(Runtime& rt) { rt.log("create_themes_window_from_control_panel: not built yet"); }

void create_themes_window_from_settings(Runtime& rt) { rt.log("create_themes_window_from_settings: not built yet"); }

} // namespace kl
