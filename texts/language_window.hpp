#pragma once
// The language window and the first-launch language prompt.
namespace kl {

class Runtime;

// While the first-launch language prompt is pending, opens the language window and answers true.
bool window_language_prompt(Runtime& rt);

} // namespace kl
