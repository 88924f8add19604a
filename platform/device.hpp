#pragma once
// Stand-ins for the device queries a phone answers natively: whether an iOS device has a dynamic island,
// in which of its four positions the display is held, and whether it can vibrate. The tests set them; on
// the desktop whose room follows the window, the window is the display and is held as it is shaped.
namespace kl {

class Runtime;

enum class DisplayOrientation { portrait, portrait_flipped, landscape, landscape_flipped, unknown };

struct DeviceState {
    bool has_dynamic_island = false;
    DisplayOrientation display_orientation = DisplayOrientation::portrait;
    bool can_vibrate = false;
};

// The iOS native query; false wherever no such device answers.
bool platform_has_dynamic_island(Runtime& rt);
void platform_set_dynamic_island(Runtime& rt, bool has_island);

DisplayOrientation platform_display_orientation(Runtime& rt);
void platform_set_display_orientation(Runtime& rt, DisplayOrientation orientation);

// Whether the device has a vibration motor; no device answers on the desktop.
bool platform_can_vibrate(Runtime& rt);
void platform_set_can_vibrate(Runtime& rt, bool can_vibrate);

} // namespace kl
