#pragma once
// The two rooms, the start of a launch, and what the rest of the game asks about the device and the run:
// the screen orientation, the device type and its notch inset, the first-Game-of-the-launch flag and the
// cloud save slot of this launch.
#include "engine/engine.hpp"
#include "engine/handle.hpp"

namespace kl {

class Runtime;

enum Room : RoomId { start_room = 0, game_room = 1 };

enum class ScreenOrientation { portrait = 0, landscape = 1 };

enum class DeviceType {
    desktop = -1,
    ios_narrow = 0,         // short side over long side below 0.56
    ios_dynamic_island = 1,
    ios_regular = 2,        // ratio 0.56 to below 0.7
    ios_wide = 3,           // ratio 0.7 or more
    android = 4,
};

struct RoomSize {
    double width = 0;
    double height = 0;
};

// ---- Launch --------------------------------------------------------------------------------------
// Installs the creation code of both rooms and enters start_room, whose creation runs the start-up and
// goes on to game_room.
void launch_game(Runtime& rt);
// The rooms' creation code and the setting hooks that reach the game object, without entering a room.
void install_rooms(Runtime& rt);
// The start room's steps before it enters the game room: saved state, per-launch flags, services, fade-in.
void prepare_launch(Runtime& rt);

// ---- Rooms ---------------------------------------------------------------------------------------
// Sizes the room for the display and the stored orientation, then switches to it.
void go_to_room(Runtime& rt, Room room);
void set_room_dimensions(Runtime& rt, Room room);
// The game room's creation step after its instances exist.
void prepare_room(Runtime& rt);

// The desktop build playing its fixed test room: the room ignores the window and the device is always
// upright. Otherwise (phones, and the desktop whose room follows its window) the room is the display's.
bool is_desktop_room_fixed(Runtime& rt);
// The room's size for the display and the stored orientation.
RoomSize room_size_for_display(Runtime& rt);
// Room sizes for a display of the given size (any side first), off the fixed desktop room.
RoomSize portrait_room_size(double display_width, double display_height);
RoomSize landscape_room_size(double display_width, double display_height);
double get_room_width_portrait(Runtime& rt);
double get_room_height_portrait(Runtime& rt);
double get_room_width_landscape(Runtime& rt);
double get_room_height_landscape(Runtime& rt);

// ---- Device --------------------------------------------------------------------------------------
DeviceType get_device_type(Runtime& rt);
// Room pixels that the overlay and the windows leave free at the top.
double get_device_notch_height(Runtime& rt);
// How the device is held now; the layout follows get_screen_orientation instead.
ScreenOrientation get_device_orientation(Runtime& rt);

// ---- Run values ----------------------------------------------------------------------------------
ScreenOrientation get_screen_orientation(Runtime& rt);
// Takes effect at the next go_to_room.
void set_screen_orientation(Runtime& rt, ScreenOrientation orientation);
bool is_screen_orientation_portrait(Runtime& rt);

// True from start-up until the first Game of the launch has finished its creation.
void set_game_launch_flag(Runtime& rt, bool on);
bool is_game_launch(Runtime& rt);

// Cloud save slot 0..5 of this launch, and whether it advances at the next start.
inline constexpr int kIcloudSlotCount = 6;
int get_icloud_current_ios_save_slot(Runtime& rt);
bool get_icloud_can_ios_save_slot_increment(Runtime& rt);
void set_icloud_can_ios_save_slot_increment(Runtime& rt, bool on);
// After a successful save to iCloud: the flag becomes true in memory and in the save file at once.
void store_icloud_can_ios_save_slot_increment(Runtime& rt);
// Start-up step: reads both keys and moves the slot one on (up to 5) when the flag is set.
void rotate_icloud_save_slot(Runtime& rt);

// Kept for the settings and themes windows; start-up resets them.
double get_settings_prev_scroll_y(Runtime& rt);
void set_settings_prev_scroll_y(Runtime& rt, double y);
InstanceId get_window_before_themes_window(Runtime& rt);
void set_window_before_themes_window(Runtime& rt, InstanceId window);

} // namespace kl
