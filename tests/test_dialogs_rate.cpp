/*
 * Tests when the rating window appears and what each way out of it does to the coins, the prompt
 * settings and the store page. The fixture meets the launch conditions for the prompt, but only
 * the first test goes through rate_prompt; the others create the window directly or call rate.
 * Store openings are read from the backend's platform log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/rate_prompt.hpp"
#include "dialogs/window_rate.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

constexpr std::int64_t kStepUs = 10000;

class RateWindow : public test::RuntimeTest {
protected:
    RateWindow() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        backend().set_step_us(kStepUs);
        window_language_set_prompt_status(rt(), false);
        set_session_count(rt(), 5);
        rate_set_temp_prompt_status(rt(), true);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    window_rate& open() {
        create_rate_window(rt());
        steps(40); // past the 0.3-s drop
        return *engine().first<window_rate>();
    }
    void click(const Instance& control) {
        backend().set_pointer(true, control.x, control.y);
        steps(1);
        backend().set_pointer(false, control.x, control.y);
        steps(1);
    }
    // Looks the window up afresh on each call, so it may be used only while one is open. Button 0
    // rates, 1 declines and 2 is the tick.
    Instance& control(int i) { return *engine().get(engine().first<window_rate>()->button[i]); }
    // Counts log entries that equal the whole Android line, so an iOS store page would not be
    // included.
    int store_pages_opened() {
        const auto& log = backend().platform_log();
        return static_cast<int>(std::count(log.begin(), log.end(), std::string("open_url ") + kStorePageAndroid));
    }
};

TEST_F(RateWindow, OpensOnEveryFifthLaunchOncePerLaunchWhileWanted) {
    struct Case {
        int launches;
        bool wanted, this_launch, opens;
    };
    // Launches 4 and 6 miss the multiple of five, while 5 and 10 hit it. The last two rows keep
    // launch 10 and switch off one condition each, showing that either alone blocks the window.
    const Case cases[] = {{4, true, true, false}, {5, true, true, true},  {6, true, true, false},
                          {10, true, true, true}, {10, false, true, false}, {10, true, false, false}};
    for (const Case& c : cases) {
        set_session_count(rt(), c.launches);
        rate_set_prompt_status(rt(), c.wanted);
        rate_set_temp_prompt_status(rt(), c.this_launch);
        EXPECT_EQ(rate_prompt(rt()), c.opens) << c.launches;
        EXPECT_EQ(engine().any<window_rate>(), c.opens) << c.launches;
        // Without this, a window opened by one case would still be found by the next, which may
        // expect none.
        engine().destroy_all<window_rate>();
    }
}

TEST_F(RateWindow, RateNowPaysFiftyOnceTurnsThePromptOffAndOpensTheStore) {
    const double coins = get_total_coins(rt());
    open();
    click(control(0));
    steps(30);
    EXPECT_EQ(get_total_coins(rt()), coins + kRateCoinPrize);
    EXPECT_FALSE(rate_get_prompt_status(rt()));
    EXPECT_TRUE(rate_is_coin_prize_given(rt()));
    EXPECT_FALSE(rate_get_temp_prompt_status(rt())) << "closing ends the prompt for this launch";
    EXPECT_FALSE(engine().any<window_rate>());
    EXPECT_EQ(store_pages_opened(), 1);
    // The prize marker set by the first call blocks a second payment but not the store page, so
    // the count goes to 2 while the coins stay.
    rate(rt()); // the settings row later
    EXPECT_EQ(get_total_coins(rt()), coins + kRateCoinPrize) << "paid once";
    EXPECT_EQ(store_pages_opened(), 2);
}

TEST_F(RateWindow, OnIosTheNativeCallMayOpenTheStoreItself) {
    rt().set_os(OsType::ios);
    set_ios_rate_call_answer(rt(), true);
    rate(rt());
    // The log must still be empty here, so the answer true is tried before the answer false, which
    // adds an entry. The prize is given even when no page is opened by address.
    EXPECT_TRUE(backend().platform_log().empty());
    EXPECT_TRUE(rate_is_coin_prize_given(rt()));
    set_ios_rate_call_answer(rt(), false);
    rate(rt());
    EXPECT_EQ(backend().platform_log().back(), std::string("open_url ") + kStorePageIos);
}

TEST_F(RateWindow, DeclineKeepsThePromptUnlessDontShowAgainIsTicked) {
    open();
    click(control(1));
    steps(30);
    EXPECT_FALSE(engine().any<window_rate>());
    EXPECT_TRUE(rate_get_prompt_status(rt()));
    EXPECT_EQ(get_total_coins(rt()), 0);
    // Opens directly, so having declined once in this launch does not stop the second round.
    open();
    click(control(2));
    click(control(1));
    steps(30);
    EXPECT_FALSE(rate_get_prompt_status(rt()));
    EXPECT_EQ(store_pages_opened(), 0);
}

TEST_F(RateWindow, TheBackKeyDeclinesWithTheTick) {
    open();
    click(control(2));
    backend().press_key(8);
    steps(1);
    backend().release_key(8);
    steps(30);
    EXPECT_FALSE(engine().any<window_rate>());
    EXPECT_FALSE(rate_get_prompt_status(rt()));
}

TEST_F(RateWindow, ButtonsAreLockedWhileTheWindowDrops) {
    create_rate_window(rt());
    // Two frames are 20 ms into the 0.3 s drop. After the tap the window gets 0.4 s more, time
    // enough to vanish if the decline had been accepted.
    steps(2);
    click(control(1));
    steps(40);
    EXPECT_TRUE(engine().any<window_rate>());
}

} // namespace
} // namespace kl
