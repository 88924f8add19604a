/*
 * Plays the settings window through scripted taps, drags and back presses on the headless backend,
 * and checks the outcome in live instances, setting getters, the save text and the sound and
 * platform logs. A typical test opens the window, brings a row into reach, taps its side button
 * and looks at the state, either at once or after the slide. Instances die with their window, so
 * tests that follow a window past its end keep a handle or an id instead of a reference. Loops
 * over several cases clear all windows between them, because opening the settings while they are
 * open adds no second window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "hints/hints.hpp"
#include "screen/gestures.hpp"
#include "services/game_services.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_rows.hpp"
#include "settings/settings_window.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"
#include "settings/stats_window.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/language_window.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "test_settings_support.hpp"

namespace kl {
namespace {

using Kind = SettingsRowKind;

// These are language indices. The round-trip test also uses them as positions in the language
// window's button and button_rel_y lists, so those lists have to run in language order.
constexpr int kGerman = 3, kJapanese = 11;

class SettingsWindow : public test::SettingsWindowsTest {
protected:
    // Replaces the window's rows by one row of the kind, as a test makes the rows the window does not list.
    settings_menu_item& show_only(Kind kind) {
        // Needs an open window with at least one row. button and button_rel_y are read with the
        // same index when scrolling, so both shrink to one entry, and the new row takes the first
        // row's place. References to the former rows are dead afterwards.
        window_settings& w = *settings();
        for (const auto& h : w.button) engine().destroy(h);
        w.button = {create_settings_row(rt(), kind, w)};
        w.button_rel_y = {w.button_rel_y.front()};
        return *engine().get(w.button.front());
    }
    // Gives a row that can be tapped. A listed row is scrolled to the middle of the list area,
    // because a row under the title bar takes no press. For an unlisted kind the whole list is
    // replaced, so other rows fetched earlier must not be used after the call.
    settings_menu_item& visible_row(Kind kind) {
        if (!row(kind)) return show_only(kind);
        scroll_to(kind);
        return *row(kind);
    }
    // The line breaks on both sides make the match exact: SETTING_GLOBAL_SOUND switched on is
    // searched as a whole line ending in =1, so neither a longer key with the same ending nor a
    // value such as 10 matches. The section is not looked at.
    bool stored(std::string_view key, bool on) {
        return save_text().find("\n" + std::string(key) + "=" + (on ? "1" : "0") + "\n") != std::string::npos;
    }
    // Removes the windows directly instead of through their close buttons, so no closing slide has
    // to be waited for and no window behind them is brought back.
    void close_all() {
        engine().destroy_all<window_animation_generic>();
        engine().destroy_all<global_window>();
        steps();
    }
};

// ---- The list --------------------------------------------------------------------------------------------

TEST_F(SettingsWindow, ListsSeventeenRowsOnTheDesktopAndSixteenWhereNothingVibrates) {
    window_settings& w = open_settings();
    ASSERT_EQ(w.button.size(), 17u);
    // 17 rows of 190 have 16 gaps of 6 between them: 3230 + 96, and with the fixed 20 and 40 the
    // list is 3386 high.
    EXPECT_EQ(w.total_scroll_height, 20 + 17 * 190 + 16 * 6 + 40);
    EXPECT_EQ(engine().get(w.button[6])->kind, Kind::switch_settings_vibration);
    EXPECT_EQ(engine().get(w.button[16])->kind, Kind::button_settings_privacy_policy);
    // Either flag alone is enough to keep the vibration row; it drops out only when both are
    // false.
    EXPECT_EQ(settings_listed_rows(false, false).size(), 16u) << "a phone that cannot vibrate";
    EXPECT_EQ(settings_listed_rows(false, true).size(), 17u);
    EXPECT_EQ(settings_listed_rows(true, false).size(), 17u) << "the desktop build";
}

TEST_F(SettingsWindow, OpensFromTheBarRisingFromBelowAndClosesDownward) {
    create_settings_window(rt());
    // Ten steps are 100 ms, half of the 0.2-s slide, so the window is still on its way. y grows
    // downward, so a value above half the room height means below the centre.
    steps(10);
    ASSERT_NE(settings(), nullptr);
    EXPECT_GT(settings()->y, engine().room_height() / 2);
    EXPECT_DOUBLE_EQ(settings()->x, engine().room_width() / 2);
    steps(test::kSlideSteps);
    EXPECT_DOUBLE_EQ(settings()->y, engine().room_height() / 2);
    EXPECT_TRUE(is_any_window_open(rt()));
    // A second request while the window is open must leave the count at one.
    create_settings_window(rt());
    EXPECT_EQ(engine().count<window_settings>(), 1);
    const button_settings_close& close = *engine().get(settings()->close_button);
    tap(close.x, close.y);
    // The window has to outlive the tap: it still exists here, sliding down, and is gone only once
    // the slide has ended.
    steps(10);
    EXPECT_GT(settings()->y, engine().room_height() / 2);
    steps(test::kSlideSteps);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_FALSE(engine().any<settings_menu_item>()) << "the rows go with the window";
}

// Left alone, the windows draw nothing once their decoration rests, whether the list was moved or not.
TEST_F(SettingsWindow, AWindowAtRestPresentsNothing) {
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have three different types and could not share one braced list.
    for (const auto open : {+[](Runtime& r) { create_settings_window(r); }, +[](Runtime& r) { create_stats_window_from_settings(r); },
                            +[](Runtime& r) { create_howtoplay_window_from_settings(r); }}) {
        open(rt());
        steps(test::kSlideSteps);
        // The drag moves the list 300 up, so the frames that follow must also cover the list
        // coming to rest after a release.
        drag(engine().room_width() / 2, engine().room_height() * 0.7, 0, -300);
        for (std::uint64_t i = 0; i <= global_window::kRestSteps + 60; ++i) engine().run_frame();
        // The count is taken only after the rest period has passed with 61 frames to spare. The
        // next 120 frames, 1.2 s, may not add a single presented one.
        const std::uint64_t presented = engine().presented_frames();
        for (int i = 0; i < 120; ++i) engine().run_frame();
        EXPECT_EQ(engine().presented_frames(), presented);
        close_all();
    }
}

// ---- Switches --------------------------------------------------------------------------------------------

// Each switch flips its picture and writes its key in the step of the tap, with its setter's effect.
TEST_F(SettingsWindow, EverySwitchWritesItsKeyWithItsSettersEffect) {
    struct Case {
        Kind kind;
        std::string_view key;
        std::function<bool()> copy; // what the setter keeps in step, if anything
    };
    // The lambdas look the object up again on each call, so they see the state after the tap. A
    // null entry means that only the row, the getter and the save text are checked.
    const Case cases[] = {
        {Kind::switch_settings_tap_to_move, "SETTING_KLONDIKE_TAP_TO_MOVE", [&] { return game().tap_to_move; }},
        {Kind::switch_settings_hold_undo, "SETTING_KLONDIKE_HOLD_UNDO", nullptr},
        {Kind::switch_settings_auto_hints, "SETTING_KLONDIKE_AUTO_HINTS", [&] { return engine().any<kln_auto_hints>(); }},
        {Kind::switch_settings_no_more_moves, "SETTING_KLONDIKE_NO_MORE_MOVES", nullptr},
        {Kind::switch_settings_swipe_gestures, "SETTING_KLONDIKE_SWIPE_GESTURES",
         [&] { return engine().first<Gesture_Listener>()->swipe_setting_enabled; }},
        {Kind::switch_settings_ending_animation, "SETTING_KLONDIKE_ENDING_ANIMATION", nullptr},
        {Kind::switch_settings_vibration, "SETTING_GLOBAL_VIBRATION", nullptr},
        {Kind::switch_settings_sound, "SETTING_GLOBAL_SOUND", nullptr},
        {Kind::switch_settings_lefthanded, "SETTING_GLOBAL_LEFTY", [&] { return game().left_hand_coeff < 0; }},
        {Kind::switch_settings_android_back_button, "SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO",
         [&] { return game().android_back_button_undo; }},
        {Kind::switch_settings_auto_complete, "SETTING_KLONDIKE_AUTO_COMPLETE", nullptr},
        {Kind::switch_settings_solvable_deals, "SETTING_KLONDIKE_SOLVABLE_DEALS", [&] { return game().solvable_deals; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(settings_row_kind_name(c.kind)));
        // The setting is dereferenced below without a check, so the table may hold nothing but
        // switch kinds.
        ASSERT_TRUE(is_settings_switch_row(c.kind));
        open_settings();
        settings_menu_item& r = visible_row(c.kind);
        const bool before = *settings_row_setting(rt(), c.kind);
        ASSERT_EQ(r.turned_on, before);
        // The first tap flips the setting and the second puts it back: a switch that was on runs
        // through false, then true. Later cases thus start from the same state, and the
        // left-handed layout does not carry over to them. The tap position is worked out anew each
        // time, as that switch moves the button.
        for (const bool now : {!before, before}) {
            tap_side_button(r);
            EXPECT_EQ(r.turned_on, now);
            EXPECT_EQ(r.button_sprite, now ? r.switch_on_sprite : r.switch_off_sprite);
            EXPECT_EQ(settings_row_setting(rt(), c.kind), now);
            EXPECT_TRUE(stored(c.key, now));
            if (c.copy) {
                EXPECT_EQ(c.copy(), now);
            }
        }
        close_all();
        open_settings();
        EXPECT_EQ(visible_row(c.kind).turned_on, before) << "a new window shows the stored state";
        close_all();
    }
}

TEST_F(SettingsWindow, SoundOffClicksThenStopsEverySoundAndSoundOnClicksNot) {
    open_settings();
    settings_menu_item& r = visible_row(Kind::switch_settings_sound);
    // The log is emptied after the window has opened, so it holds only what the tap itself causes.
    backend().clear_sound_log();
    tap_side_button(r);
    ASSERT_FALSE(get_setting_sound(rt()));
    const auto& log = backend().sound_log();
    // Has to stop the test when it fails, because size() - 2 on a shorter log would wrap round to
    // a huge index.
    ASSERT_GE(log.size(), 2u);
    // The click must come before the stop: it is still played while the sound is on, and the stop
    // then silences it with everything else.
    EXPECT_EQ(log[log.size() - 2], "play snd_click");
    EXPECT_EQ(log.back(), "stop_all");
    backend().clear_sound_log();
    tap_side_button(r);
    EXPECT_TRUE(get_setting_sound(rt()));
    for (const auto& line : backend().sound_log()) EXPECT_NE(line, "play snd_click");
}

TEST_F(SettingsWindow, TheHandSwitchMirrorsTheTableAndMovesTheCloseButtonAtOnce) {
    window_settings& w = open_settings();
    const button_settings_close& close = *engine().get(w.close_button);
    // Both positions are copied as numbers before the tap, because close refers to the live
    // button, whose x changes.
    const double right_x = close.x, lane0 = game().tableau_x[0];
    tap_side_button(visible_row(Kind::switch_settings_lefthanded));
    EXPECT_TRUE(is_player_left_handed(rt()));
    // Mirrored about the window's centre: with the centre at 540, a button at 1000 goes to 80. No
    // extra steps run between the tap and this check, so the move may not wait for a slide.
    EXPECT_DOUBLE_EQ(close.x, 2 * w.x - right_x);
    EXPECT_GT(game().tableau_x[0], lane0) << "the first lane moved to the right";
    tap_side_button(*row(Kind::switch_settings_lefthanded));
    EXPECT_DOUBLE_EQ(close.x, right_x);
    EXPECT_DOUBLE_EQ(game().tableau_x[0], lane0);
}

// ---- Presses and the list ----------------------------------------------------------------------------

TEST_F(SettingsWindow, ADragPastTwentyPixelsScrollsAndCancelsTheRowPress) {
    window_settings& w = open_settings();
    settings_menu_item& r = *row(Kind::switch_settings_hold_undo);
    const bool before = r.turned_on;
    const double top = w.scroller._scroll_y;
    // The press point is kept as fixed numbers. Were it read from the row in each pass, it would
    // shift with the scrolling list and the finger's path would no longer be 50 straight up.
    const double bx = r.x + r.button_rel_x, by = r.y + r.button_rel_y;
    pointer(true, bx, by);
    // Moves of 10 each reach 30 in the third pass, beyond the twenty pixels, and end at 50.
    for (int i = 1; i <= 5; ++i) pointer(true, bx, by - 10 * i);
    EXPECT_LT(w.scroller._scroll_y, top) << "the list follows the finger";
    pointer(true, bx, r.y + r.button_rel_y); // back onto the side button, which moved with the list
    pointer(false, bx, r.y + r.button_rel_y);
    // The list may still glide after the release. It has to stand still before its offset is taken
    // as y0 and compared exactly.
    steps(30);
    EXPECT_EQ(r.turned_on, before) << "the scroll cancelled the press";
    EXPECT_EQ(get_setting_hold_undo(rt()), before);

    // Sideways first: the list does not move and the release on the button still acts.
    const double y0 = w.scroller._scroll_y;
    pointer(true, r.x + r.button_rel_x, r.y);
    // 25 sideways passes the limit before there is any upward movement, which settles that this
    // press is no scroll. The 40 upward that follow then leave the list where it is.
    pointer(true, r.x + r.button_rel_x + 25, r.y);
    pointer(true, r.x + r.button_rel_x + 25, r.y - 40);
    pointer(true, r.x + r.button_rel_x, r.y);
    pointer(false, r.x + r.button_rel_x, r.y);
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, y0);
    EXPECT_EQ(r.turned_on, !before);
}

TEST_F(SettingsWindow, ARowUnderTheTitleBarTakesNoPress) {
    window_settings& w = open_settings();
    settings_menu_item& r = *row(Kind::switch_settings_tap_to_move);
    // The first row scrolled up until its side button lies under the title bar.
    scroller_set_y(w.scroller, w.scroller._scroll_y - r.height);
    steps();
    // Makes sure that the set-up holds, as the test would prove nothing with the button in the
    // open. The right side is the top of the list area: a centre of 960, a height of 1600 and a
    // top margin of 200 give 360.
    ASSERT_LT(r.y + r.button_rel_y, w.y - w.height / 2 + w.scroller.scroll_area_top_margin);
    tap_side_button(r);
    // The switch is on at the start, so a tap that got through would leave it off.
    EXPECT_TRUE(r.turned_on);
    EXPECT_TRUE(get_setting_tap_to_move(rt()));
}

TEST_F(SettingsWindow, TheBackKeyWaitsForTheSlideThenClosesTheWindow) {
    create_settings_window(rt());
    // The key goes down after 50 ms and is up again after 70 ms, well inside the 200-ms slide.
    // That press must neither close the window nor be kept for later, which the check for the
    // window at its centre shows.
    steps(5);
    press_back();
    steps(test::kSlideSteps);
    ASSERT_NE(settings(), nullptr);
    EXPECT_DOUBLE_EQ(settings()->y, engine().room_height() / 2);
    press_back();
    steps(test::kSlideSteps);
    EXPECT_EQ(settings(), nullptr);
}

// ---- Rows that open something ----------------------------------------------------------------------------

// Stats, how-to-play and language: settings out to the left, the window in from the right; its way back
// brings the settings in from the left at the kept offset. A new opening from the bar starts at the top.
TEST_F(SettingsWindow, RowsOpenTheirWindowsAndTheWayBackKeepsTheScroll) {
    struct Case {
        Kind kind;
        std::function<bool()> open;
        std::function<void()> close;
    };
    const auto tap_close = [&](const Instance* close) { tap(close->x, close->y); };
    // Statistics and how-to-play are left by their close buttons and the language window by the
    // back key, so both ways of going back are covered.
    const Case cases[] = {
        {Kind::button_settings_stats, [&] { return engine().any<window_stats>(); },
         [&] { tap_close(engine().get(engine().first<window_stats>()->close_button)); }},
        {Kind::button_settings_howtoplay, [&] { return engine().any<window_howtoplay>(); },
         [&] { tap_close(engine().get(engine().first<window_howtoplay>()->close_button)); }},
        {Kind::button_settings_language, [&] { return engine().any<window_languages>(); }, [&] { press_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(settings_row_kind_name(c.kind)));
        window_settings& w = open_settings();
        settings_menu_item& r = visible_row(c.kind);
        // Read after visible_row has scrolled the list and before the tap, so this is the offset
        // that the settings must come back with.
        const double kept = w.scroller._scroll_y;
        // The window is destroyed once it has slid out, after which w may not be touched. The
        // handle can still be asked and then gives null.
        const Handle<global_window> old = w.handle<global_window>();
        tap_side_button(r);
        steps(10);
        ASSERT_TRUE(c.open());
        EXPECT_LT(engine().get(old)->x, engine().room_width() / 2) << "the settings leave to the left";
        steps(test::kSlideSteps);
        EXPECT_EQ(engine().get(old), nullptr);
        EXPECT_EQ(settings(), nullptr);
        c.close();
        steps(10);
        // This is a new settings window, so it is looked up again here and the old reference plays
        // no part.
        ASSERT_NE(settings(), nullptr);
        EXPECT_LT(settings()->x, engine().room_width() / 2) << "back in from the left";
        steps(test::kSlideSteps);
        EXPECT_FALSE(c.open());
        EXPECT_DOUBLE_EQ(settings()->x, engine().room_width() / 2);
        EXPECT_DOUBLE_EQ(settings()->scroller._scroll_y, kept);
        close_all();
    }
    window_settings& w = open_settings();
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, w.scroller._scroll_y_max) << "from the bar the list starts at its top";
}

TEST_F(SettingsWindow, TheKeptOffsetSurvivesTheBottomOfTheList) {
    window_settings& w = open_settings();
    // 5000 upward in 30 moves is about 167 per step, far more than the screen shows, and the 120
    // steps afterwards give the list 1.2 s to stop at its lower limit.
    drag(w.x, w.y + 600, 0, -5000, 30);
    steps(120);
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, w.scroller._scroll_y_min) << "flung to the end";
    // Uses row instead of visible_row, because scrolling the row to the middle would move the list
    // away from its end.
    tap_side_button(*row(Kind::button_settings_stats));
    steps(test::kSlideSteps);
    const window_stats& stats = *engine().first<window_stats>();
    tap(engine().get(stats.close_button)->x, engine().get(stats.close_button)->y);
    steps(test::kSlideSteps);
    EXPECT_DOUBLE_EQ(settings()->scroller._scroll_y, settings()->scroller._scroll_y_min);
}

// Themes, shop and leaderboards call their windows' openers; the new window keeps the settings window as
// the one to return to, except the daily challenge's shop.
TEST_F(SettingsWindow, ThemesShopAndLeaderboardsRowsCallTheirOpeners) {
    struct Case {
        Kind kind;
        const char* name;
        bool settings_leave;
    };
    const Case cases[] = {{Kind::button_settings_themes, "themes", true},
                          {Kind::button_settings_shop, "shop", true},
                          {Kind::button_settings_dailychallenge, "daily challenge", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_settings& w = open_settings();
        // The id is kept because the window is gone by the time it is compared.
        const InstanceId id = w.id();
        tap_side_button(visible_row(c.kind));
        EXPECT_TRUE(c.kind == Kind::button_settings_themes ? engine().any<window_themes>() : engine().any<window_shop>());
        steps(test::kSlideSteps);
        EXPECT_EQ(settings() != nullptr, !c.settings_leave);
        // The id must still count as a settings window's after the window itself has gone, since
        // the themes window holds it as the one to return to.
        EXPECT_TRUE(is_settings_window(rt(), Handle<global_window>{id}));
        if (c.kind == Kind::button_settings_themes) {
            EXPECT_EQ(get_window_before_themes_window(rt()), id);
            EXPECT_TRUE(engine().first<window_themes>()->returns_to_settings());
        } else {
            // Both rows open the same kind of window and differ only in where closing it leads.
            const ShopReturn back = c.kind == Kind::button_settings_shop ? ShopReturn::settings : ShopReturn::none;
            EXPECT_EQ(engine().first<window_shop>()->return_to(), back);
        }
        close_all();
    }
    EXPECT_FALSE(is_settings_window(rt(), Handle<global_window>{}));

    window_settings& w = open_settings();
    tap_side_button(visible_row(Kind::button_settings_leaderboards));
    EXPECT_EQ(gc_get_gamecenter_stage(rt()), GameCenterStage::leaderboards) << "signs in first";
    // Compares addresses, so the very same window must still be there, not a new one in its place.
    EXPECT_EQ(settings(), &w) << "the settings window stays open";
}

TEST_F(SettingsWindow, RateRowPaysOnceAndItsSubtitleShowsUntilTheWindowIsMadeAgain) {
    const double coins = get_total_coins(rt());
    open_settings();
    settings_menu_item& r = visible_row(Kind::button_settings_rate);
    EXPECT_EQ(r.subtitle, lan_settings_rate_subtitle(0));
    tap_side_button(r);
    EXPECT_EQ(get_total_coins(rt()), coins + kRateCoinPrize);
    EXPECT_FALSE(rate_get_prompt_status(rt()));
    EXPECT_EQ(platform_count(std::string("open_url ") + kStorePageAndroid), 1);
    steps(test::kSlideSteps);
    ASSERT_NE(settings(), nullptr) << "the settings window stays open";
    EXPECT_EQ(r.subtitle, lan_settings_rate_subtitle(0)) << "until the window is made again";
    // The second tap must add nothing: the total stays one prize above the start, not two.
    tap_side_button(r);
    EXPECT_EQ(get_total_coins(rt()), coins + kRateCoinPrize);
    close_all();
    open_settings();
    EXPECT_EQ(visible_row(Kind::button_settings_rate).subtitle, "");
}

TEST_F(SettingsWindow, MoreGamesAndPrivacyPolicyOpenTheirPages) {
    struct Case {
        OsType os;
        Kind kind;
        const char* url;
    };
    const Case cases[] = {{OsType::desktop, Kind::button_settings_more_games, kMoreGamesPageAndroid},
                          {OsType::android, Kind::button_settings_more_games, kMoreGamesPageAndroid},
                          {OsType::ios, Kind::button_settings_more_games, kMoreGamesPageIos},
                          {OsType::desktop, Kind::button_settings_privacy_policy, kPrivacyPolicyPage},
                          {OsType::ios, Kind::button_settings_privacy_policy, kPrivacyPolicyPage}};
    for (const Case& c : cases) {
        rt().set_os(c.os);
        open_settings();
        const std::string line = std::string("open_url ") + c.url;
        // The log runs on through all cases, and the desktop and android cases expect the same
        // line. The count is therefore compared with its value just before the tap.
        const int before = platform_count(line);
        tap_side_button(visible_row(c.kind));
        EXPECT_EQ(platform_count(line), before + 1) << c.url;
        steps(test::kSlideSteps);
        EXPECT_NE(settings(), nullptr);
        close_all();
    }
}

// The language row and back, twice: every row of the new window is in the chosen language.
TEST_F(SettingsWindow, TheLanguageRoundTripRebuildsTheWindowInTheChosenLanguage) {
    for (const int language : {kGerman, kJapanese}) {
        SCOPED_TRACE(language);
        open_settings();
        tap_side_button(visible_row(Kind::button_settings_language));
        steps(test::kSlideSteps);
        // The row is centred by the offset at the top of the list plus half the area's height
        // minus the row's own place: 300 + 500 - 1200 = -400 for an area 1000 high.
        window_languages& lw = *engine().first<window_languages>();
        // The language's row, scrolled into the list area.
        scroller_set_y(lw.scroller, lw.scroller._scroll_y_max + lw.scroller.scroll_area_height / 2 -
                                        lw.button_rel_y[static_cast<std::size_t>(language)]);
        // A frame has to pass before the row's position is read for the tap, so that it follows
        // the new offset.
        steps();
        const language_button& choice = *engine().get(lw.button[static_cast<std::size_t>(language)]);
        tap(choice.x, choice.y);
        ASSERT_EQ(get_language(rt()), language);
        tap(engine().get(lw.close_button)->x, engine().get(lw.close_button)->y);
        steps(test::kSlideSteps);
        window_settings& w = *settings();
        EXPECT_EQ(w.title, lan_settings_title(language));
        EXPECT_EQ(row(Kind::switch_settings_tap_to_move)->title, lan_settings_tap_to_move_title(language));
        EXPECT_EQ(row(Kind::button_settings_language)->subtitle, lan_language_desc(language));
        close_all();
    }
}

// ---- Layout --------------------------------------------------------------------------------------------

TEST_F(SettingsWindow, RightToLeftMirrorsIconTextsAndSideButtonAndRunsTheLegendFromTheRight) {
    for (const int language : {kLanguageEnglish, kLanguageArabic}) {
        SCOPED_TRACE(language);
        set_language(rt(), language);
        open_settings();
        const settings_menu_item& r = *row(Kind::switch_settings_swipe_gestures);
        const bool rtl = language == kLanguageArabic;
        EXPECT_EQ(r.right_aligned, rtl);
        // Comparing two truth values checks both directions in one line: the icon is right of the
        // centre for Arabic and not right of it for English.
        EXPECT_EQ(r.icon_x > 0, rtl);
        EXPECT_EQ(r.button_rel_x < 0, rtl);
        EXPECT_EQ(r.title_x > 0, rtl);
        // The distances from the centre are the same for both directions; only the sign changes. A
        // row 1000 wide has its icon at 410 and its side button at 400.
        EXPECT_DOUBLE_EQ(std::abs(r.icon_x), r.width / 2 - 90);
        EXPECT_DOUBLE_EQ(std::abs(r.button_rel_x), r.width / 2 - 100);
        // The left arrow's "Undo" stands at the left, the right arrow's "Redo" at the right; the legend
        // starts at the text's start (the right end for right-to-left) and each word follows its arrow.
        const SwipeLegend& l = r.legend;
        EXPECT_EQ(l.word[0], lan_control_button_undo(language));
        EXPECT_EQ(l.word[2], lan_control_button_redo(language));
        EXPECT_TRUE(l.arrow_x[0] < l.arrow_x[1] && l.arrow_x[1] < l.arrow_x[2]);
        // The arrows keep their left-to-right order in both languages, so the one nearest the
        // start of the text is index 0 for English and index 2 for Arabic.
        const int first = rtl ? 2 : 0;
        // The arrow's outer edge lies on the subtitle's start, so its centre is half its scaled
        // width away: 20 for a sprite 80 wide at scale 0.5.
        EXPECT_NEAR(std::abs(l.arrow_x[first] - r.subtitle_x), engine().gfx().sprite_width(
            engine().gfx().sprite_index("settings_swipe_arrow")) * l.arrow_scale / 2, 1e-6);
        for (int i = 0; i < SwipeLegend::kParts; ++i) EXPECT_EQ(l.word_x[i] < l.arrow_x[i], rtl);
        EXPECT_GT(l.y, r.subtitle_y) << "the legend's line lies under the subtitle";
        close_all();
    }
}

TEST_F(SettingsWindow, ATitleTooLongForItsRoomShrinksOnOneLine) {
    open_settings();
    settings_menu_item& r = *row(Kind::button_settings_leaderboards);
    const std::string long_title(60, 'W');
    r.settings_menu_item_prepare(long_title);
    engine().gfx().set_font(r.title_font);
    // The scale is the room divided by the unscaled width: 2400 wide in a room of 600 gives 0.25.
    EXPECT_NEAR(r.title_scale * engine().gfx().string_width(long_title), r.max_title_width, 1e-6);
    EXPECT_LT(r.title_scale, settings_menu_item::kTitleScale);
    // Preparing the same row again must start from the full scale, or a short title would stay as
    // small as the long one before it.
    r.settings_menu_item_prepare("Rate");
    EXPECT_DOUBLE_EQ(r.title_scale, settings_menu_item::kTitleScale);
    EXPECT_DOUBLE_EQ(r.title_y, r.title_scale * r.font_offset_y) << "a title alone is centred";
}

} // namespace
} // namespace kl
