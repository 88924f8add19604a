/*
 * Takes the game from launch to its first room and picks the size of that room. launch_game hangs
 * creation steps on two rooms and enters the start room, whose step prepares the run through
 * prepare_launch and then goes on to the game room, whose step builds the game. On the way
 * go_to_room turns the display's proportions and the held orientation into a room size. Values
 * shared during a run sit in one StartupState held by the Runtime, reached through small getters
 * and setters; the device queries work from the operating system, the display ratio and the
 * platform calls.
 */
#include "core/startup.hpp"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "core/feedback.hpp"
#include "core/game.hpp"
#include "screen/orientation_checker.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "platform/device.hpp"
#include "screen/foundation_burst.hpp"
#include "screen/gestures.hpp"
#include "services/cloud_services.hpp"
#include "services/game_services.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/language.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/unlockables.hpp"
#include "ui/fade_in.hpp"
#include "ui/window_reopen.hpp"

namespace kl {

namespace {

// These two keys are not in the settings registry, so load_settings does not read them; the code
// here goes to the save file for them directly.
constexpr std::string_view kIcloudSlotKey = "icloud_current_ios_save_slot";
constexpr std::string_view kIcloudIncrementKey = "icloud_can_ios_save_slot_increment";

// Used as they stand when the desktop room is fixed. They skip the ratio limits below: 1536 is
// wider than kPortraitMaxWidth.
constexpr RoomSize kDesktopPortraitRoom{1536, 1920};
constexpr RoomSize kDesktopLandscapeRoom{1920, 1536};
constexpr int kCirclePrecision = 48;

// Portrait: short side over long side against a 1920 reference height.
constexpr double kNarrowRatio = 0.56;
constexpr double kWideRatio = 0.7;
// Each width limit is one of the two ratios times this height, so the branches of
// portrait_room_size meet without a jump. Change a ratio or the height and the widths must follow.
constexpr double kPortraitReferenceHeight = 1920;
constexpr double kPortraitMinWidth = 1075.2; // 0.56 x 1920
constexpr double kPortraitMaxWidth = 1344;   // 0.7 x 1920
// Landscape: long side over short side against a 1024 reference height.
constexpr double kSquareRatio = 1.4;
constexpr double kLandscapeReferenceHeight = 1024;
constexpr double kLandscapeMinWidth = 1433.6; // 1.4 x 1024

// Lives in memory for one run. Only the two icloud fields have a counterpart in the save file,
// read by rotate_icloud_save_slot.
struct StartupState {
    ScreenOrientation screen_orientation = ScreenOrientation::portrait;
    bool game_launch = false;
    int icloud_current_ios_save_slot = 0;
    bool icloud_can_ios_save_slot_increment = false;
    double settings_prev_scroll_y = 0;
    InstanceId window_before_themes_window = kNoInstance;
};

StartupState& startup_state(Runtime& rt) { return rt.state<StartupState>(); }

// A stream at its default precision keeps six significant digits and drops trailing zeros, so
// 0.5625 stays 0.5625.
std::string format_number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

double display_width(Runtime& rt) { return rt.engine().display_width(); }
double display_height(Runtime& rt) { return rt.engine().display_height(); }

// Display width over height; 1 when the display reports no size.
double display_ratio(Runtime& rt) {
    const double h = display_height(rt);
    return h > 0 ? display_width(rt) / h : 1.0;
}

// Makes the ratio independent of how the device is held: 2400 x 1080 and 1080 x 2400 both give
// 0.45.
double short_over_long(double ratio) { return ratio > 1 ? 1 / ratio : ratio; }

void log_unusual_display(Runtime& rt) {
    const double ratio = display_ratio(rt);
    if (is_screen_orientation_portrait(rt)) {
        if (ratio < kNarrowRatio) rt.log("NARROW PHONE - screen ratio: " + format_number(ratio));
        if (ratio > kWideRatio) rt.log("WIDE PHONE - screen ratio: " + format_number(ratio));
    } else if (ratio < kSquareRatio) {
        rt.log("NARROW PHONE LANDSCAPE - screen ratio: " + format_number(ratio));
    }
}

// The per-launch flags of the game and its windows.
void reset_per_launch_flags(Runtime& rt) {
    set_replay_game_flag(rt, false);
    set_reset_vegas_cum_score_flag(rt, false);
    set_ace_animation_flag(rt, false);
    // The only one of these four flags that starts on.
    rate_set_temp_prompt_status(rt, true);
}

// The game room's own instances come first, then its creation step. Windows open before a resize come
// back first, so the prompts of the new game see them and open nothing over them.
void enter_game_room(Runtime& rt) {
    reopen_kept_windows(rt);
    rt.engine().create<Game>(0, 0, Game::kDepth);
    create_orientation_checker(rt);
    prepare_room(rt);
}

// The order matters: prepare_launch sets the orientation that go_to_room needs to size the game
// room.
void enter_start_room(Runtime& rt) {
    prepare_launch(rt);
    go_to_room(rt, game_room);
}

} // namespace

// ---- Launch ----------------------------------------------------------------------------------------

void launch_game(Runtime& rt) {
    SaveFileBatch one_commit(rt); // the whole start-up is saved at once
    install_rooms(rt);
    rt.engine().room_goto(start_room);
}

void install_rooms(Runtime& rt) {
    Engine& engine = rt.engine();
    // The hooks go in before the rooms' creation steps are registered, so a setter called during
    // prepare_launch already finds them.
    install_game_setting_hooks(rt);
    install_feedback_setting_hooks(rt);
    install_hint_setting_hooks(rt);
    install_gesture_setting_hooks(rt);
    // Both steps hold the Runtime by reference, so it must outlive every room entry.
    engine.set_room_creation(start_room, [&rt] { enter_start_room(rt); });
    engine.set_room_creation(game_room, [&rt] { enter_game_room(rt); });
}

// Runs from the start room's creation step, before the game room is sized or entered.
void prepare_launch(Runtime& rt) {
    Engine& engine = rt.engine();
    save_default_unlockables(rt);
    // Must come before increment_session_count below: getters answer from memory, and a count
    // raised before loading would start from a value not yet read from the file and then be
    // written over the stored one.
    load_settings(rt);
    apply_language_faces(rt);
    rewardedads_check_last_timestamp(rt);
    // Every launch starts in portrait, whatever way the device is held; get_device_orientation is
    // not asked here.
    set_screen_orientation(rt, ScreenOrientation::portrait);
    engine.gfx().set_circle_precision(kCirclePrecision);
    reset_per_launch_flags(rt);
    increment_session_count(rt);
    engine.input().set_double_tap_emulation(false);
    set_settings_prev_scroll_y(rt, 0);
    set_window_before_themes_window(rt, kNoInstance);
    set_game_launch_flag(rt, true);
    gc_reset_gamecenter_vars(rt);
    // Settles this run's slot number before cloud_services_init is called.
    rotate_icloud_save_slot(rt);
    // The desktop runs the advert and game-service controllers too, against stand-ins of its own.
    ads_initialize(rt);
    cloud_services_init(rt);
    fade_in_at_launch(rt);
}

// ---- Rooms -----------------------------------------------------------------------------------------

void go_to_room(Runtime& rt, Room room) {
    // The size is set before the room is entered, because the engine sizes its surface and
    // screen-space layer with the room.
    set_room_dimensions(rt, room);
    rt.engine().room_goto(room);
}

void set_room_dimensions(Runtime& rt, Room room) {
    rt.log("orientation: " + std::to_string(static_cast<int>(get_screen_orientation(rt))));
    rt.log("SCREEN RATIO: " + format_number(display_ratio(rt)));
    const RoomSize size = room_size_for_display(rt);
    rt.engine().set_room_size(room, size.width, size.height);
    if (rt.os() != OsType::desktop) log_unusual_display(rt);
}

// The engine sizes its drawing surface and screen-space layer with the room, so only the background is
// left to set here.
void prepare_room(Runtime& rt) { set_background(rt); }

bool is_desktop_room_fixed(Runtime& rt) {
    return rt.os() == OsType::desktop && rt.config().desktop_room == DesktopRoom::fixed;
}

// The desktop's window is its display, so a room that follows it is sized as a phone's.
RoomSize room_size_for_display(Runtime& rt) {
    const bool portrait = is_screen_orientation_portrait(rt);
    if (is_desktop_room_fixed(rt)) return portrait ? kDesktopPortraitRoom : kDesktopLandscapeRoom;
    return portrait ? portrait_room_size(display_width(rt), display_height(rt))
                    : landscape_room_size(display_width(rt), display_height(rt));
}

// Scales the display to a 1920-high room while the ratio lies in 0.56 to 0.7; outside that range
// the width stays at its limit and the height gives way, so the display's proportions are kept.
// 1080 x 1920 gives 1080 x 1920, 1080 x 2400 (0.45) gives 1075.2 x 2389.3, and 1536 x 2048 (0.75)
// gives 1344 x 1792. A display height of 0 counts as a square.
RoomSize portrait_room_size(double display_width, double display_height) {
    const double r = short_over_long(display_height > 0 ? display_width / display_height : 1.0);
    if (r < kNarrowRatio) return {kPortraitMinWidth, kPortraitMinWidth / r};
    if (r <= kWideRatio) return {r * kPortraitReferenceHeight, kPortraitReferenceHeight};
    return {kPortraitMaxWidth, kPortraitMaxWidth / r};
}

// The larger side is taken as the width, so the order of the arguments does not matter. 2400 x
// 1080 (2.22) gives about 2275.6 x 1024; 1024 x 768 (1.33) is below 1.4, so the width holds at
// 1433.6 and the height grows to 1075.2. A short side of 0 counts as a square.
RoomSize landscape_room_size(double display_width, double display_height) {
    const double long_side = std::max(display_width, display_height);
    const double short_side = std::min(display_width, display_height);
    const double r = short_side > 0 ? long_side / short_side : 1.0;
    if (r < kSquareRatio) return {kLandscapeMinWidth, kLandscapeMinWidth / r};
    return {r * kLandscapeReferenceHeight, kLandscapeReferenceHeight};
}

// This and the three getters below work from the current display whatever orientation is held, and
// they ignore the fixed desktop room; room_size_for_display takes both into account.
double get_room_width_portrait(Runtime& rt) {
    return portrait_room_size(display_width(rt), display_height(rt)).width;
}
double get_room_height_portrait(Runtime& rt) {
    return portrait_room_size(display_width(rt), display_height(rt)).height;
}
double get_room_width_landscape(Runtime& rt) {
    return landscape_room_size(display_width(rt), display_height(rt)).width;
}
double get_room_height_landscape(Runtime& rt) {
    return landscape_room_size(display_width(rt), display_height(rt)).height;
}

// ---- Device ----------------------------------------------------------------------------------------

DeviceType get_device_type(Runtime& rt) {
    switch (rt.os()) {
    case OsType::android: return DeviceType::android;
    case OsType::desktop: return DeviceType::desktop;
    case OsType::ios: break;
    }
    // Only iOS gets this far; the other systems are answered in the switch.
    const double r = short_over_long(display_ratio(rt));
    const bool island = platform_has_dynamic_island(rt);
    rt.log(std::string("Device has dynamic island: ") + (island ? "true" : "false"));
    // Tested before the ratio, or a tall phone with an island would count as ios_narrow and get a
    // notch height of 100 instead of 150.
    if (island) return DeviceType::ios_dynamic_island;
    if (r < kNarrowRatio) return DeviceType::ios_narrow;
    if (r < kWideRatio) return DeviceType::ios_regular;
    return DeviceType::ios_wide;
}

double get_device_notch_height(Runtime& rt) {
    switch (get_device_type(rt)) {
    case DeviceType::ios_dynamic_island: return 150;
    case DeviceType::ios_narrow: return 100;
    case DeviceType::android: return 50;
    case DeviceType::ios_regular:
    case DeviceType::ios_wide:
    case DeviceType::desktop: return 0;
    }
    // Reached only by a value that no case names.
    return 0;
}

// A fixed desktop room reports portrait without asking the platform, and an unknown orientation
// counts as portrait too.
ScreenOrientation get_device_orientation(Runtime& rt) {
    if (is_desktop_room_fixed(rt)) return ScreenOrientation::portrait;
    switch (platform_display_orientation(rt)) {
    case DisplayOrientation::landscape:
    case DisplayOrientation::landscape_flipped: return ScreenOrientation::landscape;
    case DisplayOrientation::portrait:
    case DisplayOrientation::portrait_flipped:
    case DisplayOrientation::unknown: return ScreenOrientation::portrait;
    }
    return ScreenOrientation::portrait;
}

// ---- Run values ------------------------------------------------------------------------------------

ScreenOrientation get_screen_orientation(Runtime& rt) { return startup_state(rt).screen_orientation; }

void set_screen_orientation(Runtime& rt, ScreenOrientation orientation) {
    startup_state(rt).screen_orientation = orientation;
}

bool is_screen_orientation_portrait(Runtime& rt) {
    return get_screen_orientation(rt) == ScreenOrientation::portrait;
}

void set_game_launch_flag(Runtime& rt, bool on) { startup_state(rt).game_launch = on; }

bool is_game_launch(Runtime& rt) { return startup_state(rt).game_launch; }

int get_icloud_current_ios_save_slot(Runtime& rt) { return startup_state(rt).icloud_current_ios_save_slot; }

bool get_icloud_can_ios_save_slot_increment(Runtime& rt) {
    return startup_state(rt).icloud_can_ios_save_slot_increment;
}

// Changes the value in memory only; store_icloud_can_ios_save_slot_increment also writes it to the
// file.
void set_icloud_can_ios_save_slot_increment(Runtime& rt, bool on) {
    startup_state(rt).icloud_can_ios_save_slot_increment = on;
}

// The current slot does not move here. The stored 1 is what rotate_icloud_save_slot finds at the
// next launch.
void store_icloud_can_ios_save_slot_increment(Runtime& rt) {
    set_icloud_can_ios_save_slot_increment(rt, true);
    save_single_real(rt, kSectionSettingGlobal, kIcloudIncrementKey, 1);
}

// Reads the slot and the flag in one opening of the save file and moves one slot on if the flag is
// set: a stored slot 0 with the flag at 1 becomes slot 1, as long as there is more than one slot.
// With the flag at 0 the stored slot is used as read and nothing is written.
void rotate_icloud_save_slot(Runtime& rt) {
    StartupState& s = startup_state(rt);
    IniFile& file = OPEN_SAVE_FILE(rt);
    s.icloud_current_ios_save_slot = static_cast<int>(
        ini_to_integer(file.read_real(kSectionSettingGlobal, kIcloudSlotKey, 0), 0, kIcloudSlotCount - 1, 0));
    s.icloud_can_ios_save_slot_increment =
        ini_to_integer(file.read_real(kSectionSettingGlobal, kIcloudIncrementKey, 0), 0, 1, 0) != 0;
    if (s.icloud_can_ios_save_slot_increment) {
        // Stops at the last slot, kIcloudSlotCount - 1, and does not wrap round to 0.
        s.icloud_current_ios_save_slot = std::clamp(s.icloud_current_ios_save_slot + 1, 0, kIcloudSlotCount - 1);
        file.write_real(kSectionSettingGlobal, kIcloudSlotKey, s.icloud_current_ios_save_slot);
    }
    // Pairs with OPEN_SAVE_FILE above; an early return added in between would skip it.
    CLOSE_SAVE_FILE(rt);
}

double get_settings_prev_scroll_y(Runtime& rt) { return startup_state(rt).settings_prev_scroll_y; }

void set_settings_prev_scroll_y(Runtime& rt, double y) { startup_state(rt).settings_prev_scroll_y = y; }

InstanceId get_window_before_themes_window(Runtime& rt) { return startup_state(rt).window_before_themes_window; }

void set_window_before_themes_window(Runtime& rt, InstanceId window) {
    startup_state(rt).window_before_themes_window = window;
}

} // namespace kl
