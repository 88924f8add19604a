#include "texts/language.hpp"

#include "core/settings.hpp"
#include "engine/runtime.hpp"

namespace kl {

int get_language(Runtime& rt) {
    return static_cast<int>(get_setting_value(rt, SettingKey::SETTING_GLOBAL_LANGUAGE).as_real());
}

// Replaced when the language window is built: until then the prompt is answered as opened (so the rate
// prompt stays closed at this entry, as it would behind the window) and only the log notes it.
bool window_language_prompt(Runtime& rt) {
    if (!window_language_get_prompt_status(rt)) return false;
    rt.log("language window");
    return true;
}

} // namespace kl
