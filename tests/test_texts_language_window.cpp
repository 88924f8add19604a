/*
 * Drives the language window with simulated touches, keys and 10-ms steps, then reads back its
 * fields, the stored settings and the log. The fixture opens the window and waits for its slide,
 * and presses are aimed at coordinates read from the live rows. A tap on a row writes the language
 * index, which the tick and the labels of other screens follow. A separate prompt flag decides
 * whether the window opens at launch and is cleared by closing. Time is counted in steps, so the
 * number of idle calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/counters.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/overlay_titles.hpp"
#include "texts/labels.hpp"
#include "settings/settings_window.hpp"
#include "texts/language_window.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "test_ui_support.hpp"

namespace kl {
namespace {

using namespace test;

constexpr int kSlideSteps = 20; // 0.2 s of 10-ms steps

class LanguageWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        test::StandInAssets a = ui_stand_ins();
        // The frame count comes from kLanguageCount, so the icons grow in number together with the
        // rows.
        a.sprite(asset_names::kLanguageIcons, kLanguageCount, 120, 120);
        load_stand_ins(a);
        linear_curve(63, "movement_open");
        for (const char* channel : {"down", "up"}) linear_curve(34, channel, 1, 1);
        linear_curve(9, "up", 1, 1);
        linear_curve(9, "angle", 0, 0);
    }

    // Null when no window is open, which the closing tests rely on. row and close_button
    // dereference it unchecked, so they need an open window.
    window_languages* window() { return engine().first<window_languages>(); }
    // Refers to the live row, whose x and y change while the list scrolls or the window slides.
    // Copy them where a fixed finger position is needed.
    language_button& row(int language) { return *engine().get(window()->button[language]); }
    button_languages_close& close_button() { return *engine().get(window()->close_button); }

    // Opens the window from below and lets the slide end.
    void open() {
        create_languages_window_from_control_panel(rt());
        // One step more than the slide takes, so the window has settled and accepts presses.
        idle(kSlideSteps + 1);
    }
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }
    // Presses the row's centre as it stands now. The row must lie in the visible part of the list,
    // so a far one such as Hebrew has to be scrolled into view first.
    void tap_row(int language) { tap(row(language).x, row(language).y); }
    // Counts over the whole table, so a result of 1 together with a known ticked row proves that
    // the former tick is gone.
    int ticked_rows() {
        int n = 0;
        for (int i = 0; i < kLanguageCount; ++i) n += row(i).selected;
        return n;
    }
    // Steps run after the press and after the release, so that the window gets to see both. They
    // also count towards a slide in progress.
    void press_back() {
        backend().press_key(kKeyBack);
        idle();
        backend().release_key(kKeyBack);
        idle();
    }
    // Returns the line with its key, or an empty string if the save has no such key. When no
    // newline follows, find gives npos and substr clamps the huge length to the end of the text.
    std::string stored_prompt() {
        const std::string s = save_text();
        const auto at = s.find("SETTING_GLOBAL_LANGUAGE_PROMPT=");
        return at == std::string::npos ? "" : s.substr(at, s.find('\n', at) - at);
    }
};

// ---- The first-launch prompt ------------------------------------------------------------------------

TEST_F(LanguageWindowTest, PromptOpensOneWindowWhilePendingAndOnlyClosingClearsIt) {
    EXPECT_TRUE(window_language_get_prompt_status(rt())) << "pending on a new installation";
    EXPECT_TRUE(window_language_prompt(rt()));
    EXPECT_TRUE(window_language_prompt(rt())) << "still answered while a window is open";
    // True from the prompt means that a window is up, not that this call made one: two calls leave
    // a single window.
    EXPECT_EQ(engine().count<window_languages>(), 1);
    idle(kSlideSteps + 1);
    tap_row(1);
    EXPECT_TRUE(window_language_get_prompt_status(rt())) << "choosing a language keeps the prompt";
    press_back();
    // The flag drops when closing starts and is in the save at once, while the window itself lasts
    // until its slide out has ended.
    EXPECT_FALSE(window_language_get_prompt_status(rt()));
    EXPECT_EQ(stored_prompt(), "SETTING_GLOBAL_LANGUAGE_PROMPT=0");
    EXPECT_FALSE(window_language_prompt(rt()));
    idle(kSlideSteps + 1);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(LanguageWindowTest, BackKeyDoesNothingDuringTheOpeningSlide) {
    create_languages_window_from_control_panel(rt());
    // Five of the 20 steps have passed, so the key meets a moving window. The flag is checked
    // because closing clears it immediately, which would reveal a close even before the window had
    // gone.
    idle(5);
    press_back();
    EXPECT_TRUE(window_language_get_prompt_status(rt()));
    idle(kSlideSteps);
    ASSERT_NE(window(), nullptr);
    EXPECT_DOUBLE_EQ(window()->y, engine().room_height() / 2);
}

// A launch of a new installation: the deal with the window rising over it, English ticked, no rate window.
class LanguagePromptLaunch : public LanguageWindowTest {};

TEST_F(LanguagePromptLaunch, FreshInstallOpensTheWindowAndAClosedPromptStaysClosed) {
    launch_game(rt());
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(rt().log().contains("rate window"));
    idle(kSlideSteps + 1);
    EXPECT_EQ(window()->title, "Language");
    EXPECT_TRUE(row(0).selected);
    EXPECT_EQ(ticked_rows(), 1);
    tap(close_button().x, close_button().y);
    idle(kSlideSteps + 1);
    EXPECT_EQ(window(), nullptr);
    // Entering the game room anew would give a pending prompt another chance to open a window.
    go_to_room(rt(), game_room);
    idle(2);
    EXPECT_EQ(window(), nullptr) << "no prompt once closed";
}

// ---- The title -----------------------------------------------------------------------------------------

TEST_F(LanguageWindowTest, TitleHoldsFadesAndCyclesThroughEveryLanguage) {
    set_language(rt(), 5);
    open(); // 0.21 s of the hold have passed
    window_languages& w = *window();
    EXPECT_EQ(w.title, "Língua");
    // One language takes 800 steps: 500 of hold, 150 of fade-out and 150 of fade-in. The 21 steps
    // spent in open and these 479 make up the hold.
    idle(479); // 5 s in
    EXPECT_EQ(w.title_stage, window_languages::title_fade_out);
    idle(75); // half the fade-out
    EXPECT_NEAR(w.title_alpha, 0.5, 0.01);
    EXPECT_EQ(w.title, "Língua");
    // The text changes at the end of the fade-out, when the title is faintest: index 5 gives way
    // to 6 at step 650.
    idle(75);
    EXPECT_EQ(w.title, "Linguaggio");
    EXPECT_EQ(w.title_stage, window_languages::title_fade_in);
    idle(150);
    EXPECT_DOUBLE_EQ(w.title_alpha, 1);
    EXPECT_EQ(w.title_stage, window_languages::title_hold);
    EXPECT_EQ(w.font, get_language_font(6));
    // 26 more changes reach Hebrew, one more wraps round to English.
    for (int change = 0; change < 26; ++change) idle(800);
    // The first cycle ended on step 800, at the start of a hold. A further 800 steps reach the
    // same point of the next language, so 6 + 26 gives 32.
    EXPECT_EQ(w.language, 32);
    EXPECT_EQ(w.title, lan_language_title(32));
    idle(800);
    EXPECT_EQ(w.language, 0);
    EXPECT_EQ(w.title, "Language");
}

// ---- Rows ------------------------------------------------------------------------------------------

TEST_F(LanguageWindowTest, ATapTicksThatRowAloneAndMakesItsLanguageCurrent) {
    open();
    // Taken after opening, so a sound made by the opening itself cannot upset the comparison.
    const int clicks = sound_count("snd_click");
    tap_row(1);
    EXPECT_EQ(get_language(rt()), 1);
    EXPECT_TRUE(row(1).selected);
    EXPECT_EQ(ticked_rows(), 1);
    EXPECT_EQ(sound_count("snd_click"), clicks + 1);
    EXPECT_TRUE(rt().log().contains("Set language: 1"));
    EXPECT_EQ(row(0).title, "English") << "the other rows keep their names";
    EXPECT_NE(window(), nullptr) << "the window stays open";
    tap_row(1);
    EXPECT_EQ(get_language(rt()), 1) << "the ticked row again writes the same language";
}

TEST_F(LanguageWindowTest, APressThatLeavesTheRowSelectsOnlyWhenItComesBack) {
    open();
    const language_button& french = row(1);
    down(french.x, french.y);
    // Rows stand 196 px apart, so 150 px below this centre is 46 px short of the next one. The
    // release there selects neither row, and English stays ticked.
    hold(french.x, french.y + 150); // onto the next row: off this one
    up(french.x, french.y + 150);
    EXPECT_EQ(get_language(rt()), 0);
    EXPECT_EQ(ticked_rows(), 1);
    down(french.x, french.y);
    // Moving off sideways does not scroll the list, so the press is kept and the release counts
    // once the finger is back on the row.
    hold(french.x + 500, french.y); // off to the side
    hold(french.x, french.y);       // and back
    up(french.x, french.y);
    EXPECT_EQ(get_language(rt()), 1);
}

TEST_F(LanguageWindowTest, AVerticalDragScrollsAndCancelsThePressASidewaysOneDoesNot) {
    open();
    window_languages& w = *window();
    const double top = w.scroller._scroll_y;
    // Copied before the drag because the row moves with the list, while the finger positions have
    // to be measured from one fixed start.
    const double x = row(2).x, y = row(2).y;
    down(x, y);
    hold(x, y - 10);
    // The finger is now 30 px from its start, past the limit of 20. The list moves by the full 30,
    // not by the 10 beyond the limit.
    hold(x, y - 30);
    EXPECT_FALSE(row(2).pressed) << "a drag past 20 px drops the press";
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, top - 30) << "the list follows the whole distance";
    EXPECT_DOUBLE_EQ(row(2).y, y - 30);
    up(x, y - 30);
    EXPECT_EQ(get_language(rt()), 0);
    EXPECT_EQ(ticked_rows(), 1);
    idle(60); // the fling ends

    // The fling may carry the list further than the drag did, so both the baseline and the next
    // row's position are read again after it.
    const double settled = w.scroller._scroll_y;
    const double x3 = row(3).x, y3 = row(3).y;
    down(x3, y3);
    // The first move settles the direction for the whole press. Having gone 30 px sideways, the
    // finger can go 60 px up without moving the list, and the row is still selected when the
    // finger returns to it.
    hold(x3 + 30, y3);
    hold(x3 + 30, y3 - 60);
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, settled) << "a sideways start never scrolls";
    hold(x3 + 30, y3);
    up(x3 + 30, y3);
    EXPECT_EQ(get_language(rt()), 3) << "the release on the row still selects it";
}

TEST_F(LanguageWindowTest, TheLastRowIsReachedByScrollingAndIsMirrored) {
    open();
    window_languages& w = *window();
    // _scroll_y falls as the list moves up, so its minimum shows the last row. The distance
    // between the two limits is the part of the content that does not fit in the visible height.
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y_min - w.scroller._scroll_y_max,
                     -(window_languages::kContentHeight - w.scroller.surf_height));
    scroller_set_y(w.scroller, w.scroller._scroll_y_min);
    // Lets the rows follow the scroller before their positions are read.
    idle();
    const language_button& hebrew = row(kLanguageHebrew);
    EXPECT_LT(hebrew.y + language_button::kHeight / 2, w.y + w.height / 2 - w.height_inner_margin);
    tap(hebrew.x, hebrew.y);
    EXPECT_EQ(get_language(rt()), kLanguageHebrew);
    // English now lies under the title band: a press there is outside the list and selects nothing.
    tap(w.x, w.y - w.height / 2 + 60);
    EXPECT_EQ(get_language(rt()), kLanguageHebrew);
}

TEST_F(LanguageWindowTest, PressesDuringTheSlideOrOutsideTheListSelectNothing) {
    create_languages_window_from_control_panel(rt());
    // Two steps before the end the row is almost in place, so it is the slide that rejects this
    // tap, not a miss.
    idle(kSlideSteps - 2);
    tap(row(1).x, row(1).y);
    EXPECT_EQ(get_language(rt()), 0) << "during the slide";
    idle(3);
    window_languages& w = *window();
    tap(w.x, w.y - w.height / 2 + 60); // the title band
    EXPECT_EQ(get_language(rt()), 0);
    EXPECT_EQ(ticked_rows(), 1);
}

// Rows are mirrored by their own language only: icon right, name right-aligned, tick left.
TEST_F(LanguageWindowTest, RightToLeftRowsAreMirroredWhateverTheCurrentLanguage) {
    // Arabic is made current to tell the two possible rules apart: if rows followed the current
    // language, English would be mirrored as well.
    set_language(rt(), kLanguageArabic);
    open();
    for (int i = 0; i < kLanguageCount; ++i) {
        const language_button& r = row(i);
        const bool mirrored = i == kLanguageArabic || i == kLanguageHebrew;
        EXPECT_EQ(r.right_aligned, mirrored) << i;
        // Offsets count from the row's centre, so the sign gives the side.
        EXPECT_EQ(r.icon_rel_x > 0, mirrored) << i;
        EXPECT_EQ(r.title_x > 0, mirrored) << i;
        EXPECT_EQ(r.tick_rel_x < 0, mirrored) << i;
        EXPECT_EQ(r.title, lan_language_desc(i)) << i;
        // Each name in its own language's font and, for Chinese and Japanese, its own regional face.
        EXPECT_EQ(r.font, lan_own_face_font(get_language_font(i), i)) << i;
    }
    // Languages 9, 10 and 11 share body font 3, and their rows are in the list together. The
    // engine has one current face at a time, so 10 and 11 need fonts of their own here.
    EXPECT_EQ(row(11).font, kJapaneseBodyFont);
    EXPECT_EQ(row(10).font, kTraditionalBodyFont);
    EXPECT_EQ(row(9).font, get_language_font(9));
    EXPECT_DOUBLE_EQ(row(0).icon_rel_x, -row(0).width / 2 + 90);
    EXPECT_DOUBLE_EQ(row(0).title_x, row(0).icon_rel_x + 80);
    EXPECT_DOUBLE_EQ(row(0).tick_rel_x, row(0).width / 2 - 110);
    EXPECT_DOUBLE_EQ(row(32).y - row(0).y, 32 * 196);
}

// A stored index that names no language: English ticked, texts empty elsewhere, a tap stores a valid one.
TEST_F(LanguageWindowTest, AStoredIndexOutsideTheTableIsRepairedByATap) {
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LANGUAGE, 40);
    open();
    // Index 40 lies past the last language, 32. The fallback to English serves the display only:
    // lan_settings_title gives empty text until the tap stores 3.
    EXPECT_TRUE(row(0).selected);
    EXPECT_EQ(ticked_rows(), 1);
    EXPECT_EQ(window()->title, "Language");
    EXPECT_EQ(lan_settings_title(get_language(rt())), "");
    tap_row(3);
    EXPECT_EQ(get_language(rt()), 3);
    EXPECT_EQ(lan_settings_title(get_language(rt())), lan_settings_title(3));
}

// ---- Closing ---------------------------------------------------------------------------------------------

TEST_F(LanguageWindowTest, ClosingSlidesDownOrBackToANewSettingsWindow) {
    open();
    const double x = window()->x;
    tap(close_button().x, close_button().y);
    // Halfway out only y has changed: a window opened from the control panel leaves downwards, the
    // way it came.
    idle(kSlideSteps / 2);
    ASSERT_NE(window(), nullptr);
    EXPECT_DOUBLE_EQ(window()->x, x);
    EXPECT_GT(window()->y, engine().room_height() / 2);
    idle(kSlideSteps);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(engine().any<window_settings>());

    open_languages_window_from_settings_row(rt());
    idle(kSlideSteps / 2);
    EXPECT_GT(window()->x, engine().room_width() / 2) << "in from the right";
    idle(kSlideSteps);
    // return_to keeps the way in and picks the way out. With settings, the new settings window
    // exists at once, while this one is still sliding off to the right.
    EXPECT_EQ(window()->return_to, LanguageWindowReturn::settings);
    tap(close_button().x, close_button().y);
    EXPECT_TRUE(engine().any<window_settings>()) << "a new settings window comes in";
    idle(kSlideSteps / 2);
    EXPECT_GT(window()->x, engine().room_width() / 2) << "out to the right";
    EXPECT_DOUBLE_EQ(window()->y, engine().room_height() / 2);
    idle(kSlideSteps);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(window_language_get_prompt_status(rt()));
}

TEST_F(LanguageWindowTest, CloseButtonSitsAtTheLeftForTheLeftHand) {
    open();
    EXPECT_GT(close_button().x, window()->x);
    // The first window is closed and its slide finished before the setting changes, so window()
    // finds the one opened with the left hand in force.
    close_languages_window(rt());
    idle(kSlideSteps + 1);
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, 1);
    open();
    EXPECT_LT(close_button().x, window()->x);
    EXPECT_DOUBLE_EQ(close_button().y, window()->y - window()->height / 2 + 18 + 56);
}

// ---- With the game screen ------------------------------------------------------------------------------

TEST_F(LanguagePromptLaunch, ATapTurnsTheTopBarTitleAndTheHintLabelAtOnce) {
    launch_game(rt());
    idle(kSlideSteps + 1);
    // No room change follows the tap, so the checks below show that objects already on screen take
    // up the new language.
    tap_row(1);
    const Controls_Overlay* overlay = engine().first<Controls_Overlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->title_list.empty());
    const co_title_generic* title = engine().get(overlay->title_list.back());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->item_list.front(), string_game_mode_text(rt()));
    // Composed from two parts in French, so a label that changed in one half only would fail.
    EXPECT_EQ(string_game_mode_text(rt()), lan_game_mode(1, 0) + " - " + lan_draw_amount(1, 1));
    const button_main_hint* hint = engine().first<button_main_hint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text, lan_control_button_hint_no_more_moves(1));
}

} // namespace
} // namespace kl
