// Stand-in until the settings window is built: logs what the real window would do.
#include "texts/settings_window_standin.hpp"

#include "engine/runtime.hpp"

namespace kl {

void create_settings_window_from_other_window(Runtime& rt) { rt.log("create_settings_window_from_other_window"); }
void close_settings_window_from_other_window(Runtime& rt) { rt.log("close_settings_window_from_other_window"); }

} // namespace kl
