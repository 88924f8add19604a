/*
 * Checks how settings behave in memory and in the save file: defaults, exact file text, limits on
 * stored numbers, setter hooks, and the opening and closing of the file. The usual path is to
 * write a file or call a setter, call load_settings on this launch or a fresh one, and compare the
 * getters or the file's bytes. Setters write through to the file, so a relaunch can follow
 * straight after a set. kRegistry holds the expected table for the default checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/runtime.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

// A fresh launch with its own save folder.
class Settings : public test::RuntimeTest {
protected:
    Settings() : RuntimeTest(Start::bare) {}
    // The next launch on the same save folder.
    Runtime& relaunch() { return launch_bare(); }
};

// The registry table as the file sees it: name, section and default.
struct KeyRow {
    const char* name;
    const char* section;
    SettingValue def;
};

// Rows stand in SettingKey order, because expect_all_defaults compares a row's index with the
// numeric value of its key. A new setting needs its row at the matching position, and the row
// count has to equal kSettingCount. The type of the default matters as well: a text default marks
// a text key, a number marks a number key.
const KeyRow kRegistry[] = {
    {"SETTING_REWARDEDADS_LAST_TIMESTAMP", "SECTION_SETTING_GLOBAL", 25570.0},
    {"SETTING_REWARDEDADS_WATCHED_TODAY", "SECTION_SETTING_GLOBAL", 0},
    {"SETTING_GLOBAL_LANGUAGE", "SECTION_SETTING_GLOBAL", 0},
    {"SETTING_GLOBAL_LEFTY", "SECTION_SETTING_GLOBAL", 0},
    {"SETTING_GLOBAL_SOUND", "SECTION_SETTING_GLOBAL", 1},
    {"SETTING_GLOBAL_VIBRATION", "SECTION_SETTING_GLOBAL", 1},
    {"GLOBAL_SESSION_COUNT", "SECTION_SETTING_GLOBAL", 0},
    {"SETTING_GLOBAL_THEME_DECK_ID", "SECTION_SETTING_GLOBAL", "main"},
    {"SETTING_GLOBAL_THEME_CARDBACK_ID", "SECTION_SETTING_GLOBAL", "main"},
    {"SETTING_GLOBAL_THEME_BACKGROUND_ID", "SECTION_SETTING_GLOBAL", "main"},
    {"GLOBAL_GAME_MODE", "SECTION_SETTING_GLOBAL", "klondike"},
    {"KLONDIKE_GAME_MODE", "SECTION_SETTING_KLONDIKE", 0},
    {"KLONDIKE_DRAW_CARD_AMOUNT", "SECTION_SETTING_KLONDIKE", 1},
    {"KLONDIKE_GAME_COMPLETED", "SECTION_SETTING_KLONDIKE", 0},
    {"KLONDIKE_ENDING_ANIMATION", "SECTION_SETTING_KLONDIKE", 0},
    {"SETTING_GLOBAL_CONTROL_PANEL_MODE", "SECTION_SETTING_GLOBAL", 1},
    {"SETTING_KLONDIKE_ANIMATION_SPEED", "SECTION_SETTING_KLONDIKE", 100000},
    {"SETTING_KLONDIKE_SOLVABLE_DEALS", "SECTION_SETTING_KLONDIKE", 0},
    {"SETTING_KLONDIKE_TAP_TO_MOVE", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_KLONDIKE_HOLD_UNDO", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_KLONDIKE_SWIPE_GESTURES", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_KLONDIKE_AUTO_COMPLETE", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_KLONDIKE_ENDING_ANIMATION", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_KLONDIKE_AUTO_HINTS", "SECTION_SETTING_KLONDIKE", 0},
    {"SETTING_KLONDIKE_NO_MORE_MOVES", "SECTION_SETTING_KLONDIKE", 1},
    {"SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO", "SECTION_SETTING_GLOBAL", 1},
    {"SETTING_GLOBAL_RATE_PROMPT", "SECTION_SETTING_GLOBAL", 1},
    {"SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN", "SECTION_SETTING_GLOBAL", 0},
    {"SETTING_GLOBAL_LANGUAGE_PROMPT", "SECTION_SETTING_GLOBAL", 1},
    {"CURRENCY_GLOBAL_COINS", "SECTION_PLAYER_STATS", 0},
    {"TOTAL_PLAYER_POINTS", "SECTION_PLAYER_STATS", 0},
};

// Looks up each row by name and compares its position, section, default, current value and kind,
// so it fits only a runtime whose settings still hold their defaults. A failed ASSERT_TRUE returns
// from this helper alone; the calling test goes on.
void expect_all_defaults(Runtime& rt) {
    for (int i = 0; i < kSettingCount; ++i) {
        const KeyRow& row = kRegistry[i];
        auto key = find_setting_key(row.name);
        ASSERT_TRUE(key) << row.name;
        EXPECT_EQ(static_cast<int>(*key), i) << row.name << " out of load order";
        EXPECT_EQ(get_setting_section(rt, row.name), std::optional<std::string>(row.section)) << row.name;
        EXPECT_EQ(get_setting_default_value(rt, row.name), row.def) << row.name;
        EXPECT_EQ(get_setting_value(rt, row.name), row.def) << row.name;
        EXPECT_EQ(get_setting_kind(*key), row.def.is_text() ? SettingKind::text : SettingKind::number) << row.name;
    }
}

TEST_F(Settings, NoFileGivesEveryDefaultAndCreatesNothing) {
    // Checked first, because the helper indexes kRegistry up to kSettingCount.
    ASSERT_EQ(std::size(kRegistry), static_cast<std::size_t>(kSettingCount));
    load_settings(rt());
    expect_all_defaults(rt());
    // Loading and reading leave the disk untouched; it takes a set to create the file.
    EXPECT_FALSE(save_exists());
    EXPECT_TRUE(get_setting_sound(rt()));
    EXPECT_TRUE(get_setting_no_more_moves(rt()));
    EXPECT_FALSE(get_setting_auto_hints(rt()));
    EXPECT_EQ(get_draw_amount(rt()), 1);
    EXPECT_EQ(get_game_mode(rt()), "klondike");
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    EXPECT_EQ(get_setting_control_panel_mode(rt()), 1);
    EXPECT_EQ(rewardedads_get_last_timestamp(rt()), kRewardedAdsDefaultTimestamp);
}

TEST_F(Settings, FirstSetCreatesFileWithExactlyThatKey) {
    load_settings(rt());
    set_total_coins(rt(), 25);
    // The other keys' defaults are not written along with the one that was set. A whole number is
    // stored without a decimal point, a switch as 0 or 1, and a new section goes after those
    // already in the file.
    EXPECT_EQ(save_text(), "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=25\n");
    set_setting_sound(rt(), false);
    EXPECT_EQ(save_text(), "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=25\n"
                           "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_SOUND=0\n");
}

TEST_F(Settings, SetChangesOnlyItsKeyInAFileOthersOwn) {
    // The fixture gathers what a careless rewrite would disturb: a comment, uneven spacing, a
    // blank line, quoted text, and keys and sections that are not in the registry.
    const std::string fixture =
        "; older save\n"
        "[SECTION_SETTING_GLOBAL]\n"
        "loggedinbefore = 1\n"
        "SETTING_GLOBAL_SOUND   =  1   \n"
        "SETTING_GLOBAL_THEME_DECK_ID=\"roses\"\n"
        "\n"
        "[klondike]\n"
        "history=\"D|O|12|n\"\n"
        "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\n"
        "STAT_BEST_TIME=999999999999\n";
    write_save(fixture);
    load_settings(rt());
    EXPECT_TRUE(get_setting_sound(rt()));
    EXPECT_EQ(get_current_deck_id(rt()), "roses");

    set_setting_sound(rt(), false);
    // The expected text is the fixture with one line swapped. The changed key loses its padding,
    // while the rest, including the spaces in "loggedinbefore = 1", stays byte for byte.
    std::string expected = fixture;
    const std::string old_line = "SETTING_GLOBAL_SOUND   =  1   ";
    expected.replace(expected.find(old_line), old_line.size(), "SETTING_GLOBAL_SOUND=0");
    EXPECT_EQ(save_text(), expected);

    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_DECK_ID, "roses"); // same value, same bytes
    EXPECT_EQ(save_text(), expected);
}

TEST_F(Settings, ValuesReadBackExactlyAfterARelaunch) {
    // Each number is set on one launch and read on the next, so it passes through the file as
    // text. The comparison is exact: writing 45000.123456789 or 1e-7 with a few fixed decimals
    // would lose digits and fail.
    const SettingValue numbers[] = {999999999999.0, -999999999999.0, -52, 0.5, 45000.123456789, 1e-7};
    for (const auto& v : numbers) {
        set_setting_value(rt(), SettingKey::SETTING_REWARDEDADS_LAST_TIMESTAMP, v);
        load_settings(relaunch());
        EXPECT_EQ(rewardedads_get_last_timestamp(rt()), v.as_real()) << save_text();
    }
    // Text made of digits, such as "123", has to come back equal to the text that was set.
    const SettingValue texts[] = {"main", "winter", "123", ""};
    for (const auto& v : texts) {
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, v);
        load_settings(relaunch());
        EXPECT_EQ(get_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID), v) << save_text();
    }
    set_setting_auto_hints(rt(), true);
    EXPECT_NE(save_text().find("SETTING_KLONDIKE_AUTO_HINTS=1\n"), std::string::npos);
}

// Whatever number the file holds, a whole-number key reads as a value the game can use.
TEST_F(Settings, StoredWholeNumbersAreClampedOrTheirDefault) {
    struct Case {
        SettingKey key;
        const char* stored;
        double held;
    };
    // The rows show several rules. Session count and animation speed are clamped, so 1e300 becomes
    // 2147483646 or 1000000 and a negative becomes 0. Draw amount holds 1 or 3, and the other
    // numbers tried go to 3. Game mode and control panel mode return to their default when out of
    // range: 3 gives 0 and 9 gives 1. A fraction is rounded, 6.6 to 7, and nan gives the default.
    const Case cases[] = {
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "1", 1},
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "3", 3},
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "2", 3},
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "0", 3},
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "1e300", 3},
        {SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "nan", 1},
        {SettingKey::KLONDIKE_GAME_MODE, "2", 2},
        {SettingKey::KLONDIKE_GAME_MODE, "3", 0},
        {SettingKey::KLONDIKE_GAME_MODE, "-1e300", 0},
        {SettingKey::GLOBAL_SESSION_COUNT, "1e300", 2147483646},
        {SettingKey::GLOBAL_SESSION_COUNT, "-4", 0},
        {SettingKey::GLOBAL_SESSION_COUNT, "6.6", 7},
        {SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, "1e300", 1000000},
        {SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, "-5", 0},
        {SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, "250000", 250000},
        {SettingKey::SETTING_REWARDEDADS_WATCHED_TODAY, "-1e300", 0},
        {SettingKey::SETTING_GLOBAL_CONTROL_PANEL_MODE, "9", 1},
    };
    for (const Case& c : cases) {
        const std::string name(setting_name(c.key));
        // The whole file is replaced and a new launch made for each case, so the value set at the
        // end of the previous case cannot leak into this one.
        write_save("[" + get_setting_section(rt(), c.key) + "]\n" + name + "=" + c.stored + "\n");
        load_settings(relaunch());
        EXPECT_EQ(get_setting_value(rt(), c.key), SettingValue(c.held)) << name << "=" << c.stored;
        // The same text goes in through the setter and has to obey the same rule as it did on
        // loading.
        set_setting_value(rt(), c.key, c.stored);
        EXPECT_EQ(get_setting_value(rt(), c.key), SettingValue(c.held)) << "set " << name << "=" << c.stored;
    }
    write_save("[SECTION_SETTING_GLOBAL]\nGLOBAL_SESSION_COUNT=1e300\n");
    load_settings(relaunch());
    EXPECT_EQ(get_session_count(rt()), 2147483646) << "a stored count past the top reads as the top";
}

// Launch after launch the count rises by one and, at its top, steps back by five: it never overflows and
// every fifth launch still falls on a multiple of five, so the rate prompt keeps coming round.
TEST_F(Settings, SessionCountAtItsTopKeepsEveryFifthLaunch) {
    // The starts cover the bottom, a point ten launches short of the top, and the top itself.
    for (const int start : {0, 2147483636, 2147483646}) {
        SCOPED_TRACE(start);
        set_session_count(rt(), start);
        int multiples = 0;
        for (int launch = 1; launch <= 25; ++launch) {
            const int before = get_session_count(rt());
            increment_session_count(rt());
            const int count = get_session_count(rt());
            EXPECT_GE(count, 0);
            EXPECT_LE(count, 2147483646);
            // At the top, 2147483646, the remainder by 5 is 1, so the next count must leave 2. One
            // up and five back gives 2147483642, which does.
            EXPECT_EQ(count % 5, (before % 5 + 1) % 5) << "launch " << launch;
            multiples += count % 5 == 0;
        }
        // Twenty-five launches go through the five remainders five times, so five of the counts
        // are multiples wherever the start lies.
        EXPECT_EQ(multiples, 5);
    }
}

TEST_F(Settings, NumberKeyHoldingNoNumberReadsAsDefault) {
    // Text that is not wholly a number gives the default, so "7x" reads as 0 and not as 7. Quotes
    // around a real number do no harm: "3" reads as 3. A key with nothing after the equals sign
    // also gives its default, here 100000.
    write_save(
        "[SECTION_SETTING_GLOBAL]\n"
        "SETTING_GLOBAL_SOUND=loud\n"
        "GLOBAL_SESSION_COUNT=\"7x\"\n"
        "SETTING_GLOBAL_LANGUAGE=\"3\"\n"
        "[SECTION_SETTING_KLONDIKE]\n"
        "SETTING_KLONDIKE_ANIMATION_SPEED=\n");
    load_settings(rt());
    EXPECT_TRUE(get_setting_sound(rt()));
    EXPECT_EQ(get_session_count(rt()), 0);
    EXPECT_EQ(get_setting_value(rt(), SettingKey::SETTING_GLOBAL_LANGUAGE), SettingValue(3));
    EXPECT_EQ(get_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED), SettingValue(100000));

    // A setter given text holds the key's kind too.
    set_setting_value(rt(), SettingKey::GLOBAL_SESSION_COUNT, "12");
    EXPECT_EQ(get_session_count(rt()), 12);
    // Text that cannot be parsed puts the default 1 in place instead of keeping the earlier value
    // or storing the word. In the other direction, a text key turns the number 7 into "7".
    set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, "three");
    EXPECT_EQ(get_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT), SettingValue(1));
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_DECK_ID, 7);
    EXPECT_EQ(get_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_DECK_ID), SettingValue("7"));
}

TEST_F(Settings, ThemeIdWrittenBeforeLoadIsWhatLoadReturns) {
    write_save("[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_THEME_BACKGROUND_ID=\"locked\"\n");
    // The set comes before the load, while the file still says "locked". Loading must not bring
    // that older value back, or a theme chosen early in a launch would be lost.
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_BACKGROUND_ID, "main");
    load_settings(rt());
    EXPECT_EQ(get_current_background_id(rt()), "main");
}

TEST_F(Settings, KeyOutsideTableChangesNothing) {
    const std::string fixture = "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_SOUND=0\n";
    write_save(fixture);
    load_settings(rt());
    // An unknown name is ignored on writing and gives an empty optional on reading. The file keeps
    // its bytes and is not left open.
    set_setting_value(rt(), "NOT_A_SETTING", 5);
    save_setting(rt(), "NOT_A_SETTING");
    EXPECT_EQ(save_text(), fixture);
    EXPECT_FALSE(get_setting_value(rt(), "NOT_A_SETTING"));
    EXPECT_FALSE(get_setting_section(rt(), "NOT_A_SETTING"));
    EXPECT_FALSE(get_setting_default_value(rt(), "NOT_A_SETTING"));
    EXPECT_FALSE(get_setting_sound(rt()));
    EXPECT_FALSE(is_save_file_open(rt()));
}

TEST_F(Settings, SingleRealReadCreatesNothing) {
    // A missing section or key yields the caller's fallback, here -52, and the read does not
    // create the file.
    EXPECT_EQ(load_single_real(rt(), "klondike_replay", "game_points", -52), -52);
    EXPECT_FALSE(save_exists());

    const std::string fixture = "[klondike]\nsaved_game_exists=1\n";
    write_save(fixture);
    launch_headless(); // the file is read once per launch
    EXPECT_EQ(load_single_real(rt(), "klondike", "game_time", 0), 0);
    EXPECT_EQ(load_single_real(rt(), "klondike", "saved_game_exists", 0), 1);
    EXPECT_EQ(save_text(), fixture);

    // The single-value calls need no open or close around them: the saved value is readable at
    // once, and the file is closed again afterwards.
    save_single_real(rt(), "klondike", "game_time", 234650000);
    EXPECT_EQ(load_single_real(rt(), "klondike", "game_time", 0), 234650000);
    EXPECT_FALSE(is_save_file_open(rt()));
}

TEST_F(Settings, CoinsAndLevelPointsNeverGoBelowZero) {
    struct Case {
        double start, add, expected;
    };
    const Case cases[] = {{20, -50, 0}, {20, -20, 0}, {20, 5, 25}, {0, -1, 0}, {999999, 1, 1000000}};
    // Both totals follow one rule, which is to add and then stop at zero: 20 with -50 gives 0, not
    // -30. The last row leaves the level points at 1000000, and the check after the relaunch
    // relies on that.
    for (const auto& c : cases) {
        set_total_coins(rt(), c.start);
        add_to_total_coins(rt(), c.add);
        EXPECT_EQ(get_total_coins(rt()), c.expected);
        set_total_level_points(rt(), c.start);
        add_to_total_level_points(rt(), c.add);
        EXPECT_EQ(get_total_level_points(rt()), c.expected);
    }
    // A negative total that is set directly, without an add, is raised to zero too, and the
    // relaunch shows that zero is what was stored.
    set_total_coins(rt(), -3);
    EXPECT_EQ(get_total_coins(rt()), 0);
    load_settings(relaunch());
    EXPECT_EQ(get_total_coins(rt()), 0);
    EXPECT_EQ(get_total_level_points(rt()), 1000000);
}

TEST_F(Settings, VegasQueriesUseTheGivenModeFirst) {
    struct Case {
        int held;
        std::optional<int> given;
        bool vegas, cumulative;
    };
    // Held modes 1 and 2 both count as vegas, and 2 is also cumulative. A given mode replaces the
    // held one in the vegas query, even when it is 0. The cumulative query takes no mode and looks
    // at the held one, so with 2 held and 0 given the answers are false and true.
    const Case cases[] = {
        {0, std::nullopt, false, false}, {1, std::nullopt, true, false}, {2, std::nullopt, true, true},
        {1, 0, false, false},           {2, 0, false, true},            {0, 2, true, false},
        {0, 3, false, false},
    };
    for (const auto& c : cases) {
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, c.held);
        EXPECT_EQ(is_game_mode_klondike_vegas(rt(), c.given), c.vegas) << c.held;
        EXPECT_EQ(is_vegas_scoring_cumulative(rt()), c.cumulative) << c.held;
    }
}

TEST_F(Settings, SessionCountAndCompletedFlagPersist) {
    // No load comes first: the count starts from its default of 0, so two increments must read as
    // 2 on the next launch.
    increment_session_count(rt());
    increment_session_count(rt());
    set_klondike_game_completed(rt(), true);
    load_settings(relaunch());
    EXPECT_EQ(get_session_count(rt()), 2);
    EXPECT_TRUE(is_klondike_game_completed(rt()));
}

// ---- Setter hooks --------------------------------------------------------------------------------

struct HookCase {
    const char* what;
    void (*set)(Runtime&, bool);
    // A pointer to member selects which hook the row installs. It has to be the hook that the
    // row's setter calls, and key has to be the setting that the setter stores.
    std::function<void(bool)> SettingsHooks::*hook;
    SettingKey key;
};

TEST_F(Settings, HooksGetTheStoredValueAfterTheWrite) {
    const HookCase cases[] = {
        {"solvable deals", set_setting_solvable_deals, &SettingsHooks::on_solvable_deals,
         SettingKey::SETTING_KLONDIKE_SOLVABLE_DEALS},
        {"tap to move", set_setting_tap_to_move, &SettingsHooks::on_tap_to_move, SettingKey::SETTING_KLONDIKE_TAP_TO_MOVE},
        {"swipes", set_setting_swipe_gestures, &SettingsHooks::on_swipe_gestures,
         SettingKey::SETTING_KLONDIKE_SWIPE_GESTURES},
        {"auto hints", set_setting_auto_hints, &SettingsHooks::on_auto_hints, SettingKey::SETTING_KLONDIKE_AUTO_HINTS},
        {"sound", set_setting_sound, &SettingsHooks::on_sound, SettingKey::SETTING_GLOBAL_SOUND},
        {"back button", set_setting_android_back_button, &SettingsHooks::on_android_back_button,
         SettingKey::SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<bool, double>> calls; // value handed over, value found in the file then
        // The .* operator binds more loosely than the plain dot, so c.hook is read first and then
        // applied to the hooks object.
        settings_hooks(rt()).*c.hook = [&](bool on) {
            // The setter has to close the file before it calls the hook, because a hook may read
            // the file itself, as the load_single_real call below does.
            EXPECT_FALSE(is_save_file_open(rt())) << c.what;
            std::string section = get_setting_section(rt(), c.key);
            // A fallback of -1 cannot be mistaken for a stored switch, which is 0 or 1, so a key
            // not yet written would show up in calls.
            calls.emplace_back(on, load_single_real(rt(), section, setting_name(c.key), -1));
        };
        c.set(rt(), true);
        c.set(rt(), false);
        // The parentheses around the vector keep the commas inside its braces from splitting the
        // macro's arguments.
        EXPECT_EQ(calls, (std::vector<std::pair<bool, double>>{{true, 1}, {false, 0}})) << c.what;
    }
}

TEST_F(Settings, NoMoreMovesHookRunsOnlyWhenTurnedOn) {
    int checks = 0;
    // This hook takes no value, since it runs for true alone. Turning the switch on when it is
    // already on runs it again, hence two checks from two calls.
    settings_hooks(rt()).on_no_more_moves_on = [&] { ++checks; };
    set_setting_no_more_moves(rt(), false);
    EXPECT_EQ(checks, 0);
    set_setting_no_more_moves(rt(), true);
    set_setting_no_more_moves(rt(), true);
    EXPECT_EQ(checks, 2);
}

TEST_F(Settings, EverySwitchPersistsWithNoHookSet) {
    struct Switch {
        void (*set)(Runtime&, bool);
        bool (*get)(Runtime&);
    };
    // Each row pairs a setter with the getter that reads the same key. If two rows shared a key,
    // the second flip would undo the first and the final loop would fail.
    const Switch switches[] = {
        {set_setting_no_more_moves, get_setting_no_more_moves},
        {set_setting_solvable_deals, get_setting_solvable_deals},
        {set_setting_tap_to_move, get_setting_tap_to_move},
        {set_setting_hold_undo, get_setting_hold_undo},
        {set_setting_swipe_gestures, get_setting_swipe_gestures},
        {set_setting_auto_complete, get_setting_auto_complete},
        {set_setting_ending_animation, get_setting_ending_animation},
        {set_setting_auto_hints, get_setting_auto_hints},
        {set_setting_sound, get_setting_sound},
        {set_setting_android_back_button, get_setting_android_back_button},
        {set_setting_vibration, get_setting_vibration},
        {rate_set_prompt_status, rate_get_prompt_status},
        {rate_set_coin_prize_given, rate_is_coin_prize_given},
        {window_language_set_prompt_status, window_language_get_prompt_status},
        {set_klondike_game_completed, is_klondike_game_completed},
    };
    std::vector<bool> before;
    for (const auto& s : switches) {
        before.push_back(s.get(rt()));
        // Flipping the value found, instead of setting a fixed one, makes a lost write visible:
        // the next launch would read the default again.
        s.set(rt(), !before.back());
    }
    load_settings(relaunch());
    for (std::size_t i = 0; i < std::size(switches); ++i) EXPECT_EQ(switches[i].get(rt()), !before[i]) << i;
}

// ---- The save file discipline --------------------------------------------------------------------

TEST_F(Settings, NestedOpenIsLoggedAndCommitsOnceAtTheOuterClose) {
    // A second open is logged but still hands back the same IniFile, so both writes gather in one
    // place. The closes are counted: the first leaves the file open with nothing on disk, and the
    // second writes both keys together.
    IniFile& outer = OPEN_SAVE_FILE(rt());
    outer.write_real("klondike", "game_time", 5);
    IniFile& inner = OPEN_SAVE_FILE(rt());
    EXPECT_TRUE(rt().log().contains("already open"));
    EXPECT_EQ(&inner, &outer);
    inner.write_real("klondike", "saved_game_exists", 1);
    CLOSE_SAVE_FILE(rt());
    EXPECT_TRUE(is_save_file_open(rt()));
    EXPECT_FALSE(save_exists());
    CLOSE_SAVE_FILE(rt());
    EXPECT_FALSE(is_save_file_open(rt()));
    EXPECT_EQ(save_text(), "[klondike]\ngame_time=5\nsaved_game_exists=1\n");

    // This close has no open to match, and it is logged instead of being passed over in silence.
    CLOSE_SAVE_FILE(rt());
    EXPECT_TRUE(rt().log().contains("not open"));
}

TEST_F(Settings, UnreadableSaveFileIsNotReplaced) {
    // A directory at this path makes reading fail although the path exists, which is a different
    // case from having no file at all.
    fs::create_directory(save_path()); // "save.ini" exists but is no readable file
    load_settings(rt());
    expect_all_defaults(rt());
    // Writing now would put a single key where a whole save might stand, so the set has to leave
    // the path as it is and log the failed read.
    set_total_coins(rt(), 100);
    EXPECT_TRUE(fs::is_directory(save_path()));
    EXPECT_TRUE(rt().log().contains("could not be read"));
}

} // namespace
} // namespace kl
