/*
 * Reads and writes the device facts held in the runtime's DeviceState; the display orientation
 * alone may instead be worked out from the desktop window's size.
 */
#include "platform/device.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

bool platform_has_dynamic_island(Runtime& rt) { return rt.state<DeviceState>().has_dynamic_island; }

void platform_set_dynamic_island(Runtime& rt, bool has_island) {
    rt.state<DeviceState>().has_dynamic_island = has_island;
}

// A window wider than it is high is held sideways; a square one upright, as every launch starts.
DisplayOrientation platform_display_orientation(Runtime& rt) {
    // has_engine() is tested before rt.engine() is used; without an engine the stored orientation
    // is returned.
    if (rt.os() == OsType::desktop && rt.config().desktop_room == DesktopRoom::window && rt.has_engine()) {
        const Engine& e = rt.engine();
        return e.display_width() > e.display_height() ? DisplayOrientation::landscape : DisplayOrientation::portrait;
    }
    return rt.state<DeviceState>().display_orientation;
}

// The stored value has no effect on a windowed desktop while the engine exists.
void platform_set_display_orientation(Runtime& rt, DisplayOrientation orientation) {
    rt.state<DeviceState>().display_orientation = orientation;
}

bool platform_can_vibrate(Runtime& rt) { return rt.state<DeviceState>().can_vibrate; }

void platform_set_can_vibrate(Runtime& rt, bool can_vibrate) { rt.state<DeviceState>().can_vibrate = can_vibrate; }

} // namespace kl
