#pragma once
// The current language and the first-launch language prompt. Replaced when the language window is built.
namespace kl {

class Runtime;

inline constexpr int kLanguageEnglish = 0;

// Language index 0..32 held by the settings registry.
int get_language(Runtime& rt);

// While the language prompt is pending, opens the language window and answers true; otherwise false.
bool window_language_prompt(Runtime& rt);

} // namespace kl
