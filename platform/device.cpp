#include "platform/device.hpp"

#include "engine/runtime.hpp"

namespace kl {

bool platform_has_dynamic_island(Runtime& rt) { return rt.state<DeviceState>().has_dynamic_island; }

void platform_set_dynamic_island(Runtime& rt, bool has_island) {
    rt.state<DeviceState>().has_dynamic_island = has_island;
}

DisplayOrientation platform_display_orientation(Runtime& rt) {
    return rt.state<DeviceState>().display_orientation;
}

void platform_set_display_orientation(Runtime& rt, DisplayOrientation orientation) {
    rt.state<DeviceState>().display_orientation = orientation;
}

} // namespace kl
