/*
 * Launches the game on a headless engine and checks what the launch leaves behind: the room
 * entered, the counters and flags, the text of the save file, and the answers about device and
 * room size. Tests that need an earlier state write the save file first, because the start-up
 * reads it, and then run launch_game for the whole start or prepare_launch for the part before the
 * first room. The runtime behind rt() is shared state; relaunch() begins another launch over the
 * same save folder, so stored values carry on while display and platform settings are given
 * afterwards. The tables of cases pin the results on both sides of each limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "platform/device.hpp"
#include "screen/deal_animation.hpp"
#include "services/cloud_services.hpp"
#include "services/game_services.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/language_window.hpp"
#include "ui/fade_in.hpp"
#include "param_name.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// One launch after another on the same save folder, each on a headless engine without art.
class StartUp : public test::RuntimeTest {
protected:
    // The fixture begins with a headless launch of its own, so a test can use rt() without calling
    // relaunch() first.
    StartUp() : RuntimeTest(Start::headless) {}
    // Tests for another system call this first and set the display size and platform flags
    // afterwards, so that these apply to the launch under test.
    Runtime& relaunch(OsType os = OsType::desktop) { return launch_headless(os); }
};

// Parts of the case names.
std::string os_name(OsType os) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // value added later; the return below covers anything outside the list.
    switch (os) {
    case OsType::desktop: return "desktop";
    case OsType::android: return "android";
    case OsType::ios: return "ios";
    }
    return "other";
}
std::string orientation_name(ScreenOrientation o) { return o == ScreenOrientation::portrait ? "portrait" : "landscape"; }
// Rounded to whole numbers because the test framework accepts only letters, digits and underscores
// in case names, and a double turned into text would bring a decimal point.
std::string display_name(double w, double h) {
    return "_" + std::to_string(std::llround(w)) + "x" + std::to_string(std::llround(h));
}

// ---- The start-up's order and its per-launch values ----

TEST_F(StartUp, FreshInstallReachesTheGameRoomWithCountOneAndTheLaunchFlagClearedByGame) {
    // The steps are run one by one here, because the launch flag can only be seen set between
    // prepare_launch and the first Game; after launch_game it is already cleared.
    install_rooms(rt());
    prepare_launch(rt());
    EXPECT_EQ(get_session_count(rt()), 1);
    EXPECT_TRUE(is_game_launch(rt())) << "set from start-up until the first Game is made";

    go_to_room(rt(), game_room);
    EXPECT_EQ(rt().engine().room(), game_room);
    EXPECT_EQ(rt().engine().count<Game>(), 1);
    EXPECT_FALSE(is_game_launch(rt()));
}

// Counts of exactly one also catch a start that enters the game room twice or leaves a second Game
// behind.
TEST_F(StartUp, StartGameRunsTheStartRoomAndEntersTheGameRoomOnce) {
    launch_game(rt());
    EXPECT_EQ(rt().engine().room(), game_room);
    EXPECT_EQ(rt().engine().count<Game>(), 1);
    EXPECT_EQ(rt().engine().count<Fade_In>(), 1) << "the fade-in outlives the change of room";
    EXPECT_EQ(get_session_count(rt()), 1);
    EXPECT_FALSE(is_game_launch(rt()));
}

TEST_F(StartUp, SessionCountRisesOncePerLaunchAndIsStoredAtOnce) {
    // The save folder is kept from launch to launch, so the count goes 1, 2, 3. The file is read
    // straight after the launch with no frame or shutdown between, so a count held back for a
    // later write would fail.
    for (int launch = 1; launch <= 3; ++launch) {
        launch_game(relaunch());
        EXPECT_EQ(get_session_count(rt()), launch);
        EXPECT_NE(save_text().find("GLOBAL_SESSION_COUNT=" + std::to_string(launch)), std::string::npos);
    }
}

TEST_F(StartUp, DamagedSavedGameIsDroppedAndANewDealIsMade) {
    // The deck list breaks off at a word that is no card number, while the flag still claims a
    // saved game exists.
    write_save("[klondike]\nsaved_game_exists=1\ndeck=\"[1,2,oops\"\n");
    launch_game(rt());
    ASSERT_NE(get_game(rt()), nullptr);
    // Lanes of one to seven cards make 28, and the other 24 of the 52 stay in the stock, which has
    // no Card instances of its own.
    EXPECT_EQ(rt().engine().count<Card>(), 28) << "a fresh deal: the lanes hold 28 cards";
    EXPECT_EQ(game_to_board(test::must(get_game(rt()))).stock.size(), 24u);
}

// The unlock check runs before the registry is loaded, so its resets are what the registry holds.
TEST_F(StartUp, ThemeResetWrittenBeforeLoadingIsWhatTheRegistryReturns) {
    // The list of unlocked themes holds main, roses and neon. The stored deck, blues, is not among
    // them and falls back to main; the stored card back, neon, is and stays; no background is
    // stored, so main is returned.
    write_save("[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\",\\\"neon\\\"]\"\n"
               "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_THEME_DECK_ID=\"blues\"\n"
               "SETTING_GLOBAL_THEME_CARDBACK_ID=\"neon\"\n");
    prepare_launch(rt());
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    EXPECT_EQ(get_current_cardback_id(rt()), "neon");
    EXPECT_EQ(get_current_background_id(rt()), "main");
}

TEST_F(StartUp, PerLaunchStateIsResetEveryStart) {
    // Everything is first moved away from its start value, otherwise the checks below would pass
    // even if prepare_launch reset nothing. A new per-launch value needs a line in both halves.
    set_screen_orientation(rt(), ScreenOrientation::landscape);
    set_settings_prev_scroll_y(rt(), 250);
    set_window_before_themes_window(rt(), 42);
    gc_set_gamecenter_id(rt(), "p1");
    gc_set_gamecenter_name(rt(), "Player");
    gc_set_gamecenter_stage(rt(), GameCenterStage::leaderboards);
    gc_gps_set_player_logged_in(rt(), true);
    rt().engine().input().set_double_tap_emulation(true);

    prepare_launch(rt());

    EXPECT_TRUE(is_screen_orientation_portrait(rt()));
    EXPECT_EQ(get_settings_prev_scroll_y(rt()), 0);
    EXPECT_EQ(get_window_before_themes_window(rt()), kNoInstance);
    EXPECT_EQ(gc_get_gamecenter_id(rt()), "");
    EXPECT_EQ(gc_get_gamecenter_name(rt()), "");
    EXPECT_EQ(gc_get_gamecenter_stage(rt()), GameCenterStage::none);
    EXPECT_FALSE(gc_gps_get_player_logged_in(rt()));
    EXPECT_FALSE(rt().engine().input().double_tap_emulation());
}

// At most one start prompt per entry: a pending language prompt keeps the rate window closed.
struct PromptCase {
    // The stored count before this launch. The start-up adds one before it decides on a prompt, so
    // 4 stands for the fifth launch.
    int previous_launches;
    bool language_prompt;
    bool rate_prompt;
    const char* expected_line; // nullptr: no prompt
};

class StartPrompt : public StartUp, public ::testing::WithParamInterface<PromptCase> {};

// The count and both prompt flags go into the save file before the launch, as the start-up takes
// them from there.
TEST_P(StartPrompt, OpensAtMostOnePrompt) {
    const PromptCase& c = GetParam();
    write_save("[SECTION_SETTING_GLOBAL]\nGLOBAL_SESSION_COUNT=" + std::to_string(c.previous_launches) +
               "\nSETTING_GLOBAL_LANGUAGE_PROMPT=" + (c.language_prompt ? "1" : "0") +
               "\nSETTING_GLOBAL_RATE_PROMPT=" + (c.rate_prompt ? "1" : "0") + "\n");
    launch_game(rt());
    // The two prompts are seen in different ways: the language window as an instance in the
    // engine, the rate window by its line in the log.
    const bool language = rt().engine().any<window_languages>();
    const bool rate = rt().log().contains("rate window");
    // The null test must come first, since a std::string cannot be built from a null pointer. Both
    // prompts are compared in every case, so an unwanted one fails just as a missing one does.
    EXPECT_EQ(language, c.expected_line && std::string(c.expected_line) == "language window");
    EXPECT_EQ(rate, c.expected_line && std::string(c.expected_line) == "rate window");
}

// The first row has both prompts due and only the language window may open. The third has the rate
// flag on but the wrong launch, so the flag alone is not enough; the fourth has the flag off.
INSTANTIATE_TEST_SUITE_P(Cases, StartPrompt,
                         ::testing::Values(PromptCase{4, true, true, "language window"},   // fifth launch
                                           PromptCase{4, false, true, "rate window"},      // fifth launch
                                           PromptCase{5, false, true, nullptr},            // sixth launch
                                           PromptCase{9, false, false, nullptr},           // declined for good
                                           PromptCase{0, true, false, "language window"}),
                         [](const auto& info) {
                             const PromptCase& c = info.param;
                             return test::param_name(std::to_string(c.previous_launches) + " launches" +
                                                     (c.language_prompt ? " language" : "") + (c.rate_prompt ? " rate" : ""));
                         });

// ---- Room sizes ----

struct RoomCase {
    ScreenOrientation orientation;
    double display_w, display_h;
    double width, height;
};

class RoomSizes : public ::testing::TestWithParam<RoomCase> {};

// These are plain calculations on the display size, so no runtime is started.
TEST_P(RoomSizes, KeepTheDisplaysProportions) {
    const RoomCase& c = GetParam();
    const RoomSize size = c.orientation == ScreenOrientation::portrait ? portrait_room_size(c.display_w, c.display_h)
                                                                       : landscape_room_size(c.display_w, c.display_h);
    // Sizes such as 1920 * 0.56 have no exact binary form, hence the small tolerance.
    EXPECT_NEAR(size.width, c.width, 1e-9);
    EXPECT_NEAR(size.height, c.height, 1e-9);
}

constexpr ScreenOrientation kPortrait = ScreenOrientation::portrait;
constexpr ScreenOrientation kLandscape = ScreenOrientation::landscape;

// Portrait is 1920 high while width over height lies between 0.56 and 0.7: 0.6 gives 1152.
// Outside, the width stays at the bound and the height follows: 0.5 gives 1920 * 0.56 = 1075.2 and
// 1075.2 / 0.5 = 2150.4, while 0.75 gives 1344 and 1792. Landscape is 1024 high from a ratio of
// 1.4 upwards; below it the width stays at 1433.6, so 4:3 gives a height of 1075.2. A display
// given the other way round has its sides swapped first.
INSTANTIATE_TEST_SUITE_P(Cases, RoomSizes,
                         ::testing::Values(RoomCase{kPortrait, 1000, 2000, 1075.2, 2150.4}, // ratio 0.5
                                           RoomCase{kPortrait, 1120, 2000, 1075.2, 1920},   // exactly 0.56
                                           RoomCase{kPortrait, 1400, 2000, 1344, 1920},     // exactly 0.7
                                           RoomCase{kPortrait, 1500, 2000, 1344, 1792},     // ratio 0.75
                                           RoomCase{kPortrait, 1200, 2000, 1152, 1920},     // between the bounds
                                           RoomCase{kPortrait, 2000, 1000, 1075.2, 2150.4}, // held sideways
                                           RoomCase{kLandscape, 2800, 2000, 1433.6, 1024},  // exactly 1.4
                                           RoomCase{kLandscape, 2048, 1536, 1433.6, 1075.2}, // 4:3
                                           RoomCase{kLandscape, 2000, 1000, 2048, 1024},    // 2:1
                                           RoomCase{kLandscape, 1000, 2000, 2048, 1024}),   // given upright
                         [](const auto& info) {
                             const RoomCase& c = info.param;
                             return orientation_name(c.orientation) + display_name(c.display_w, c.display_h);
                         });

struct GoToRoomCase {
    OsType os;
    ScreenOrientation orientation;
    int display_w, display_h;
    double width, height;
    // Used by the desktop rows; those that leave it out get the fixed room.
    DesktopRoom desktop_room = DesktopRoom::fixed;
};

class GoToRoom : public StartUp, public ::testing::WithParamInterface<GoToRoomCase> {};

// The order matters: the launch comes first, then the display and orientation, then
// set_room_dimensions, which reads them, and last the entry into the room, whose size is what the
// checks see.
TEST_P(GoToRoom, SizesTheRoomForTheStoredOrientation) {
    const GoToRoomCase& c = GetParam();
    relaunch(c.os);
    rt().set_desktop_room(c.desktop_room);
    backend().set_display_size(c.display_w, c.display_h);
    set_screen_orientation(rt(), c.orientation);
    set_room_dimensions(rt(), game_room);
    rt().engine().room_goto(game_room);
    EXPECT_NEAR(rt().engine().room_width(), c.width, 1e-9);
    EXPECT_NEAR(rt().engine().room_height(), c.height, 1e-9);
}

// The fixed desktop room ignores the display: 800x600 still gives 1536x1920, and landscape swaps
// the two. The room that follows the window uses the same bounds as a phone: 768x960 has ratio
// 0.8, so the width is held at 1344 and the height is 1344 / 0.8 = 1680; 1100x1000 has 1.1, so
// 1433.6 / 1.1 = 1303.27.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoToRoom,
    ::testing::Values(GoToRoomCase{OsType::desktop, ScreenOrientation::portrait, 800, 600, 1536, 1920},
                      GoToRoomCase{OsType::desktop, ScreenOrientation::landscape, 1000, 3000, 1920, 1536},
                      GoToRoomCase{OsType::desktop, ScreenOrientation::portrait, 768, 960, 1344, 1680,
                                   DesktopRoom::window},
                      GoToRoomCase{OsType::desktop, ScreenOrientation::portrait, 600, 1000, 1152, 1920,
                                   DesktopRoom::window},
                      GoToRoomCase{OsType::desktop, ScreenOrientation::landscape, 1600, 1000, 1638.4, 1024,
                                   DesktopRoom::window},
                      GoToRoomCase{OsType::desktop, ScreenOrientation::landscape, 1100, 1000, 1433.6, 1303.2727272727273,
                                   DesktopRoom::window},
                      GoToRoomCase{OsType::android, ScreenOrientation::portrait, 1000, 2000, 1075.2, 2150.4},
                      GoToRoomCase{OsType::ios, ScreenOrientation::landscape, 2000, 1000, 2048, 1024}),
    [](const auto& info) {
        const GoToRoomCase& c = info.param;
        return os_name(c.os) + (c.desktop_room == DesktopRoom::window ? "_window_" : "_") +
               orientation_name(c.orientation) + display_name(c.display_w, c.display_h);
    });

TEST_F(StartUp, UnusualDisplaysAreNotedOffTheDesktop) {
    relaunch(OsType::android);
    backend().set_display_size(1000, 2000);
    set_room_dimensions(rt(), game_room);
    // Neither message is contained in the other, so each check can only be met by its own line,
    // although the log keeps both.
    EXPECT_TRUE(rt().log().contains("NARROW PHONE - screen ratio: 0.5"));
    // Only the stored orientation changes; the display is still 1000x2000, which is why the ratio
    // in the second message is again 0.5.
    set_screen_orientation(rt(), ScreenOrientation::landscape);
    set_room_dimensions(rt(), game_room);
    EXPECT_TRUE(rt().log().contains("NARROW PHONE LANDSCAPE - screen ratio: 0.5"));
}

// ---- Device ----

struct DeviceCase {
    OsType os;
    bool dynamic_island;
    int display_w, display_h;
    DeviceType type;
    // The height follows from the type alone: 50 for Android, 150 with a dynamic island, 100 for a
    // narrow iOS device and 0 for the others.
    double notch;
};

class DeviceQuery : public StartUp, public ::testing::WithParamInterface<DeviceCase> {};

// The launch decides the system, so it comes before the display size and the island flag. Both
// answers are asked for without running a frame.
TEST_P(DeviceQuery, TypeAndNotchFollowTheSystemAndTheRatio) {
    const DeviceCase& c = GetParam();
    relaunch(c.os);
    backend().set_display_size(c.display_w, c.display_h);
    platform_set_dynamic_island(rt(), c.dynamic_island);
    EXPECT_EQ(get_device_type(rt()), c.type);
    EXPECT_EQ(get_device_notch_height(rt()), c.notch);
}

// On iOS the island outranks the ratio: 1500x2000 would be wide without it. Otherwise the shorter
// side over the longer decides: below 0.56 is narrow, 0.56 itself and 0.69 are regular, 0.7 is
// wide. The desktop row has the island flag set and a narrow display, and neither changes its
// type.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceQuery,
    ::testing::Values(DeviceCase{OsType::android, false, 1000, 2000, DeviceType::android, 50},
                      DeviceCase{OsType::android, false, 1500, 2000, DeviceType::android, 50},
                      DeviceCase{OsType::ios, true, 1000, 2000, DeviceType::ios_dynamic_island, 150},
                      DeviceCase{OsType::ios, true, 1500, 2000, DeviceType::ios_dynamic_island, 150},
                      DeviceCase{OsType::ios, false, 1000, 2000, DeviceType::ios_narrow, 100},
                      DeviceCase{OsType::ios, false, 1120, 2000, DeviceType::ios_regular, 0}, // exactly 0.56
                      DeviceCase{OsType::ios, false, 1380, 2000, DeviceType::ios_regular, 0}, // 0.69
                      DeviceCase{OsType::ios, false, 1400, 2000, DeviceType::ios_wide, 0},    // exactly 0.7
                      DeviceCase{OsType::ios, false, 2000, 1000, DeviceType::ios_narrow, 100}, // sideways
                      DeviceCase{OsType::desktop, true, 1000, 2000, DeviceType::desktop, 0}),
    [](const auto& info) {
        const DeviceCase& c = info.param;
        return os_name(c.os) + (c.dynamic_island ? "_island" : "") + display_name(c.display_w, c.display_h);
    });

TEST_F(StartUp, DeviceOrientationIsPortraitOnTheDesktopAndFollowsTheDisplayElsewhere) {
    // A landscape display is reported here, so the portrait answer shows that the desktop does not
    // look at it.
    platform_set_display_orientation(rt(), DisplayOrientation::landscape);
    EXPECT_EQ(get_device_orientation(rt()), ScreenOrientation::portrait);

    relaunch(OsType::ios);
    // Flipped displays count like their upright counterparts, and an unknown one falls back to
    // portrait.
    const std::pair<DisplayOrientation, ScreenOrientation> cases[] = {
        {DisplayOrientation::portrait, ScreenOrientation::portrait},
        {DisplayOrientation::portrait_flipped, ScreenOrientation::portrait},
        {DisplayOrientation::landscape, ScreenOrientation::landscape},
        {DisplayOrientation::landscape_flipped, ScreenOrientation::landscape},
        {DisplayOrientation::unknown, ScreenOrientation::portrait},
    };
    for (const auto& [display, expected] : cases) {
        platform_set_display_orientation(rt(), display);
        EXPECT_EQ(get_device_orientation(rt()), expected);
    }
}

// The desktop whose room follows its window: the window is held as it is shaped, a square one upright.
TEST_F(StartUp, TheDesktopWindowIsHeldAsItIsShapedWhenTheRoomFollowsIt) {
    rt().set_desktop_room(DesktopRoom::window);
    // One pixel more in width than in height is enough for landscape, as 1001x1000 shows; equal
    // sides are not.
    const struct {
        int w, h;
        ScreenOrientation expected;
    } cases[] = {{800, 1000, ScreenOrientation::portrait},
                 {1001, 1000, ScreenOrientation::landscape},
                 {900, 900, ScreenOrientation::portrait}};
    for (const auto& c : cases) {
        backend().set_display_size(c.w, c.h);
        EXPECT_EQ(get_device_orientation(rt()), c.expected) << c.w << "x" << c.h;
    }
    EXPECT_EQ(get_device_type(rt()), DeviceType::desktop) << "window margins and bars as on the desktop";
}

// ---- The cloud save slot ----

struct SlotCase {
    const char* stored; // the raw keys before the start ("" for none)
    // The slot as the getter returns it after one rotation.
    int slot_after;
    bool written;
};

class CloudSlot : public StartUp, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(CloudSlot, AdvancesOnlyWhenAllowedAndStopsAtFive) {
    const SlotCase& c = GetParam();
    // Kept whole, so that the cases without a write can compare the file character for character.
    const std::string before = std::string("[SECTION_SETTING_GLOBAL]\n") + c.stored;
    write_save(before);
    // Called directly, without a launch, so nothing else touches the save file between writing and
    // reading it.
    rotate_icloud_save_slot(rt());
    EXPECT_EQ(get_icloud_current_ios_save_slot(rt()), c.slot_after);
    if (c.written) {
        EXPECT_NE(save_text().find("icloud_current_ios_save_slot=" + std::to_string(c.slot_after)), std::string::npos);
    } else {
        EXPECT_EQ(save_text(), before) << "neither changed nor rewritten";
    }
}

// With the flag set, 2 becomes 3 and 5 stays 5. Missing keys read as slot 0 with the flag off, and
// nothing is written. Of the extreme numbers, 1e300 ends at 5, while -1e300 is held at 0 and then
// raised to 1; a flag of 1e300 counts as set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudSlot,
    ::testing::Values(SlotCase{"icloud_current_ios_save_slot=2\nicloud_can_ios_save_slot_increment=1\n", 3, true},
                      SlotCase{"icloud_current_ios_save_slot=5\nicloud_can_ios_save_slot_increment=1\n", 5, true},
                      SlotCase{"icloud_current_ios_save_slot=3\nicloud_can_ios_save_slot_increment=0\n", 3, false},
                      SlotCase{"", 0, false},
                      // Numbers no slot can be: clamped, never cast out of range.
                      SlotCase{"icloud_current_ios_save_slot=1e300\nicloud_can_ios_save_slot_increment=1\n", 5, true},
                      SlotCase{"icloud_current_ios_save_slot=-1e300\nicloud_can_ios_save_slot_increment=1e300\n", 1,
                               true}),
    [](const auto& info) { return test::param_name(info.param.stored); });

// Since the flag stays set both in memory and in the file, another rotation would advance the slot
// again until it reaches five.
TEST_F(StartUp, CloudSlotFlagIsReadButNeverCleared) {
    write_save("[SECTION_SETTING_GLOBAL]\nicloud_can_ios_save_slot_increment=1\n");
    rotate_icloud_save_slot(rt());
    EXPECT_TRUE(get_icloud_can_ios_save_slot_increment(rt()));
    EXPECT_NE(save_text().find("icloud_can_ios_save_slot_increment=1"), std::string::npos);
}

// ---- Services started by the start-up ----

// The desktop's controllers talk to its stand-in services.
TEST_F(StartUp, TheAdvertAndGameServiceControllersStartOnceAndOutliveRoomEntries) {
    // Keeps the language window from opening in the launches below.
    skip_language_prompt();
    for (OsType os : {OsType::desktop, OsType::android, OsType::ios}) {
        launch_game(relaunch(os));
        // The first pass looks at the controllers after the launch, the second after the game room
        // has been entered once more; a controller made per entry would then be counted twice, and
        // one tied to the room would be gone.
        for (int entry = 0; entry < 2; ++entry) {
            rt().engine().run_frame(false);
            EXPECT_EQ(rt().engine().count<Admob_Mediation>(), 1) << os_name(os);
            // The desktop shares the Android controller, so only iOS expects none here.
            EXPECT_EQ(rt().engine().count<Cloud_Services_Android>(), os == OsType::ios ? 0 : 1) << os_name(os);
            EXPECT_EQ(rt().engine().count<Cloud_Services_IOS>(), os == OsType::ios ? 1 : 0) << os_name(os);
            go_to_room(rt(), game_room);
        }
    }
}

TEST_F(StartUp, FadeInStartsOnceAndIsClearAfterFifteenSteps) {
    fade_in_at_launch(rt());
    // The second call must change nothing while the first fade is still there.
    fade_in_at_launch(rt());
    ASSERT_EQ(rt().engine().count<Fade_In>(), 1);
    // After these steps the fade is fully clear but the instance still exists; it takes one more
    // frame to be removed, which is why its alpha is read before that frame.
    for (int step = 0; step < Fade_In::kSteps; ++step) rt().engine().run_frame(false);
    ASSERT_NE(rt().engine().first<Fade_In>(), nullptr);
    EXPECT_LE(test::must(rt().engine().first<Fade_In>()).alpha(), 0);
    rt().engine().run_frame(false);
    EXPECT_EQ(rt().engine().count<Fade_In>(), 0);
}

} // namespace
} // namespace kl
