#include "texts/language_window.hpp"

#include "core/settings.hpp"
#include "engine/runtime.hpp"

namespace kl {

// Until the window itself exists the prompt is answered as opened (so the rate prompt stays closed at
// this entry, as it would behind the window) and only the log notes it.
bool window_language_prompt(Runtime& rt) {
    if (!window_language_get_prompt_status(rt)) return false;
    rt.log("language window");
    return true;
}

} // namespace kl
