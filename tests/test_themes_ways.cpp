// The ways into the themes window and the shop and back out, through the real settings window and its
// rows: every trip ends where it started.
#include <gtest/gtest.h>

#include <string>

#include "screen/control_actions.hpp"
#include "settings/settings_rows.hpp"
#include "settings/settings_window.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"
#include "ui/global_window.hpp"
#include "test_settings_support.hpp"

namespace kl {
namespace {

using Kind = SettingsRowKind;

// Both window lookups run again at each call and give null when no such window is open. A closed
// window may be replaced by a new one during a trip, so pointers are not kept across steps.
class ThemesWays : public test::SettingsWindowsTest {
protected:
    window_themes* themes() { return engine().first<window_themes>(); }
    window_shop* shop() { return engine().first<window_shop>(); }
    // The row must be scrolled into view before its side button can be tapped, and the slide must
    // finish before a caller looks at the new window.
    void open_from_settings_row(Kind kind) {
        open_settings();
        scroll_to(kind);
        tap_side_button(*row(kind));
        steps(test::kSlideSteps);
    }
    // Takes the position from the live button, so the tap follows wherever its window stands at
    // that moment.
    template <class Button>
    void tap_button(Handle<Button> h) {
        const Button& b = *engine().get(h);
        tap(b.x, b.y);
    }
    // The themes window's shop button, then the shop's close button: back in a new themes window.
    void through_the_shop() {
        tap_button(themes()->shop_button);
        steps(test::kSlideSteps);
        ASSERT_EQ(themes(), nullptr) << "the themes window left to the left";
        ASSERT_NE(shop(), nullptr);
        tap_button(shop()->close_button);
        // A single step catches the new themes window while it is still left of the middle. After
        // the full slide, its position would no longer show which side it came from.
        steps(1);
        ASSERT_NE(themes(), nullptr);
        EXPECT_LT(themes()->x, engine().room_width() / 2) << "back from the left";
        steps(test::kSlideSteps);
        EXPECT_EQ(shop(), nullptr);
    }
    void close_themes(bool back_key) {
        if (back_key) press_back();
        else tap_button(themes()->close_button);
        steps(test::kSlideSteps);
    }
};

struct Trip {
    const char* name;
    bool from_settings, through_shop, back_key;
};
class ThemesTrip : public ThemesWays, public ::testing::WithParamInterface<Trip> {};

// The settings trip has already waited for its slide inside the helper, while the bar trip relies
// on the wait that follows the branch.
TEST_P(ThemesTrip, EndsWhereItStarted) {
    const Trip& c = GetParam();
    if (c.from_settings) open_from_settings_row(Kind::button_settings_themes);
    else perform_control_button_action(rt(), ControlAction::themes);
    steps(test::kSlideSteps);
    ASSERT_NE(themes(), nullptr);
    EXPECT_EQ(settings(), nullptr);
    if (c.through_shop) through_the_shop();
    close_themes(c.back_key);
    EXPECT_EQ(themes(), nullptr);
    // Comparing the two booleans checks both directions: a settings trip must bring the settings
    // back, and a bar trip must not.
    EXPECT_EQ(settings() != nullptr, c.from_settings) << "the settings window came back from the left";
}

const Trip kTrips[] = {
    {"bar", false, false, false},       {"bar_back_key", false, false, true},
    {"settings", true, false, false},   {"settings_back_key", true, false, true},
    {"bar_shop", false, true, false},   {"settings_shop", true, true, false},
    {"settings_shop_back_key", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Themes, ThemesTrip, ::testing::ValuesIn(kTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemesWays, ShopFromItsSettingsRowReturnsToTheSettings) {
    for (bool back_key : {false, true}) {
        open_from_settings_row(Kind::button_settings_shop);
        ASSERT_NE(shop(), nullptr);
        if (back_key) press_back();
        else tap_button(shop()->close_button);
        steps(test::kSlideSteps);
        EXPECT_EQ(shop(), nullptr);
        ASSERT_NE(settings(), nullptr) << back_key;
        // The first pass ends with the settings window open, so it is cleared before the second
        // pass opens its own.
        engine().destroy_all<global_window>();
        steps();
    }
}

} // namespace
} // namespace kl
