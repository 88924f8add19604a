#pragma once
// The platform's own message box: on a phone it shows the text and returns at once; on the desktop it
// waits until the box is closed.
#include <string>

namespace kl {

class Runtime;

void show_native_message(Runtime& rt, const std::string& text);

} // namespace kl
