/*
 * Passes the text to the engine's message box; without an engine nothing happens.
 */
#include "ui/message_box.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

void show_native_message(Runtime& rt, const std::string& text) {
    if (rt.has_engine()) rt.engine().message_box("Klondike", text);
}

} // namespace kl
