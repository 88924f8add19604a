#pragma once
// Builds the engine of a runtime on one of the two backends.
#include <memory>
#include <optional>
#include <string>

#include "engine/window_place.hpp"

namespace kl {

class Backend;
class Runtime;
class HeadlessBackend;

// Headless engine with the generated assets loaded (or none, for the fastest tests).
HeadlessBackend& attach_headless_engine(Runtime& rt, bool with_assets = true);

struct WindowOptions {
    int width = 768, height = 960;
    bool visible = true;       // false: hidden window (screenshots, dummy video driver)
    bool software = false;     // force the software renderer
    bool vsync = true;
    // Draw into a texture of the room's size, shown scaled in the window (exact room pixels for
    // screenshots and tests); otherwise every draw goes straight into the window at its resolution.
    bool room_canvas = true;
    // The player's window: where it was left last time (kept_place) when that lies on a display, else as
    // large as the first display's usable area allows at the portrait shape. Off: width x height, centred.
    bool place_on_display = false;
    std::optional<WindowPlace> kept_place;
    std::string title = "Klondike";
};

// SDL engine with a real window. Returns false when no window could be made.
bool attach_sdl_engine(Runtime& rt, const WindowOptions& options);
// An engine with the generated assets on a backend that is already open (a restart's, from
// Engine::hand_over_backend).
void attach_engine(Runtime& rt, std::unique_ptr<Backend> backend);

// The desktop's folder for the save file (SDL's preference path for the app), without a trailing slash;
// empty when there is none.
std::string platform_save_dir();

} // namespace kl
