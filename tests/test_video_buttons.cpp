/*
 * Checks the two buttons that pay coins for a rewarded video, one in the shop and one in the
 * themes window, against a scripted advert service and a fixed clock. Each test sets the day's
 * watched count and whether a video is loaded, opens a window, and then reads the button's fields
 * or taps it. Advert answers are fed in by hand, so a reward arrives only when a test sends it.
 * The last test covers the same themes window when a cloud save brings in an owned theme.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings.hpp"
#include "platform/advert_sdk.hpp"
#include "screen/control_actions.hpp"
#include "platform/scripted_services.hpp"
#include "platform/service_layers.hpp"
#include "services/cloud_save.hpp"
#include "services/rewarded_ads.hpp"
#include "services/video_buttons.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "themes/theme_item.hpp"
#include "themes/window_shop.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"
#include "test_themes_support.hpp"

namespace kl {
namespace {

using test::local_datetime;
using test::must;
namespace A = advert_answer;

// The themes window and the shop over a game whose adverts answer from a script; the clock stands at 21:00
// on a day whose count is stamped.
class VideoButtons : public test::ThemesWindowTest {
protected:
    void SetUp() override {
        ThemesWindowTest::SetUp();
        sdk = &install_service_layer<ScriptedAdvertSdk>(rt(), set_advert_sdk);
        engine().set_datetime_override(local_datetime(2025, 6, 10, 21));
        // The stamp is an hour before the clock on the same date, so the count given to today()
        // stands for the current day.
        rewardedads_set_last_timestamp(rt(), local_datetime(2025, 6, 10, 20));
    }
    void today(int watched, bool loaded) {
        rewardedads_set_watched_today(rt(), watched);
        ads_set_rewarded_load_status(rt(), loaded);
    }
    void open_shop() {
        create_shop_window_from_settings(rt());
        // The slide has to end before a test taps a tile at its coordinates; clearing the log
        // afterwards leaves sound counts to the taps alone.
        idle(test::kWindowSlideSteps + 1);
        backend().clear_sound_log();
    }
    // Relies on the video tile being the first handle in the shop's list; with another type there
    // the cast yields null.
    button_shop_video& shop_tile() {
        const window_shop& shop = must(engine().first<window_shop>(), "shop");
        return must(dynamic_cast<button_shop_video*>(engine().get(shop.tiles.handles.at(0))), "video tile");
    }
    button_themes_videoad& themes_button() { return must(engine().first<button_themes_videoad>(), "video button"); }
    // Borrowed from the layer that SetUp installs; nothing here deletes it.
    ScriptedAdvertSdk* sdk = nullptr;
};

struct StateCase {
    const char* name;
    int watched;
    bool loaded;
    std::string sticker;                    // the shop tile's
    std::optional<std::string> shop_button; // none: the spinner
    std::optional<std::string> themes_text; // none: the spinner
    double themes_box;
};

class VideoButtonStates : public VideoButtons, public ::testing::WithParamInterface<StateCase> {};

TEST_P(VideoButtonStates, EachButtonShowsItsStateText) {
    const StateCase& c = GetParam();
    today(c.watched, c.loaded);
    open_shop();
    const button_shop_video& tile = shop_tile();
    EXPECT_EQ(tile.consumable_title, lan_shop_today(0) + " " + c.sticker);
    // "Free Coins" in the table is a marker, swapped here for the label of language 0. Other
    // values are compared as they stand; an empty optional never equals the marker, so the spinner
    // case passes through as empty.
    EXPECT_EQ(tile.price_text, c.shop_button == "Free Coins" ? std::optional(lan_shop_free_coins(0)) : c.shop_button);
    EXPECT_EQ(tile.coin_title, "+50");
    EXPECT_EQ(tile.channel_down.curve, c.watched >= 5 ? 64 : 26) << "the disabled feedback at the limit";

    // The reference to the shop tile must not be used after this, since its window is gone.
    engine().destroy_all<window_shop>();
    open_themes();
    const button_themes_videoad& button = themes_button();
    EXPECT_EQ(button.text, c.themes_text);
    EXPECT_EQ(button.box_width, c.themes_box);
    EXPECT_EQ(button.free_coins_ads_limit_reached, c.watched >= 5);
}

// The limit outranks a loaded video: the third case has one ready and still shows the countdown.
// From 21:00:00 to 23:59:59 leaves 02:59:59, which the shop and the themes button format
// differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoButtonStates,
    ::testing::Values(StateCase{"ready", 2, true, "2/5", "Free Coins", "2/5", 92},
                      StateCase{"waiting", 2, false, "2/5", std::nullopt, std::nullopt, 92},
                      StateCase{"at the limit", 5, true, "5/5", "02h 59m 59s", "02:59:59", 120}),
    [](const auto& info) { return test::param_name(info.param.name); });

TEST_F(VideoButtons, AReadyTileShowsAVideoAndTheFifthRewardStartsTheCountdownWhileTheCoinsCountUp) {
    today(4, true);
    set_total_coins(rt(), 100);
    open_shop();
    button_shop_video& tile = shop_tile();
    tap(tile.x, tile.y);
    EXPECT_EQ(sdk->count("show_rewarded"), 1);
    EXPECT_EQ(sound_count("snd_click"), 1);
    idle();
    EXPECT_FALSE(tile.price_text.has_value()) << "waiting for the next video";
    // The answers follow the order of a video watched to its end: 100 coins plus 50 make 150, and
    // the count goes from 4 to 5, which is the limit.
    sdk->answer(A::opened);
    sdk->answer(A::watched);
    sdk->answer(A::closed);
    idle(2);
    EXPECT_EQ(get_total_coins(rt()), 150);
    EXPECT_EQ(tile.consumable_title, lan_shop_today(0) + " 5/5");
    EXPECT_EQ(tile.price_text, std::optional<std::string>("02h 59m 59s"));
    EXPECT_TRUE(must(engine().first<window_shop>()).coins.counting()) << "the coin box counts up to the new total";

    // Emptied so that the single click counted below belongs to the second tap.
    backend().clear_sound_log();
    tap(tile.x, tile.y);
    EXPECT_EQ(sdk->count("show_rewarded"), 1) << "at the limit a tap only clicks";
    EXPECT_EQ(sound_count("snd_click"), 1);
}

TEST_F(VideoButtons, TheThemesButtonTakesATapInsideItsBoxWhenReady) {
    today(0, true);
    open_themes();
    button_themes_videoad& button = themes_button();
    // The button's x and y are its centre: this point lies 5 past the right edge, while the next
    // tap lands 3 inside the top edge.
    tap(button.x + button.width / 2 + 5, button.y);
    EXPECT_EQ(sdk->count("show_rewarded"), 0) << "outside the hit box";
    tap(button.x, button.y - button.height / 2 + 3);
    EXPECT_EQ(sdk->count("show_rewarded"), 1);
    idle();
    EXPECT_FALSE(button.text.has_value()) << "the spinner while the next video loads";
    // Taken once the spinner shows, so that one more idle() must turn it by exactly one step.
    const double angle = button.spinner_angle;
    idle();
    EXPECT_EQ(button.spinner_angle, angle + button_themes_videoad::kSpinnerStep);
}

TEST_F(VideoButtons, RightToLeftTheNumbersComeFirst) {
    set_language(rt(), 31);
    today(3, true);
    open_shop();
    EXPECT_EQ(shop_tile().consumable_title, "3/5 " + lan_shop_today(31));
    EXPECT_EQ(shop_tile().coin_title, "50+");
}

TEST_F(VideoButtons, ThemesOwnedThroughTheCloudUnlockTheirTilesOnAnOpenThemesWindow) {
    open_themes();
    ASSERT_FALSE(tile("neon").unlocked);
    const double coins = get_total_coins(rt());
    // The theme list is a JSON array held inside a JSON string, hence the escaped quotes. It
    // arrives while the window is open, so tiles that already exist have to change, and no coins
    // may be charged.
    prepare_cloud_save_string(rt(), R"({"theme_list_string":"[\"neon\"]"})");
    EXPECT_TRUE(tile("neon").unlocked);
    EXPECT_TRUE(tile("neon").unlock_motion_running(ThemeTarget::background));
    EXPECT_FALSE(tile("cat").unlocked);
    EXPECT_EQ(get_total_coins(rt()), coins);
    EXPECT_EQ(get_current_deck_id(rt()), "main") << "the selection stays";
}

} // namespace
} // namespace kl
