/*
 * Drives the free coins offer through its ready, waiting and limit states, with a scripted advert
 * SDK and a clock set by hand. An offer takes its first state from the stored count, the time
 * stamp and the video's load status, so each test sets these before making one. After that,
 * changes reach it through step(), which gets the tap and the elapsed microseconds. A reward
 * travels from a tap to the SDK, comes back as answers handled during a frame, and shows in the
 * offer at its next step.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings.hpp"
#include "platform/advert_sdk.hpp"
#include "services/free_coins_offer.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/labels.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"

namespace kl {
namespace {

using test::local_datetime;
namespace A = advert_answer;

// Times are in microseconds: a step is about a sixtieth of a second, and an hour is 3600 times
// 1,000,000.
constexpr std::int64_t kStep = 16667;
constexpr std::int64_t kHour = 3600000000;

// An Android run with the advert controller on a scripted SDK and the clock at 22:00 of a June day.
class FreeCoins : public test::AdvertTest {
protected:
    // The stamp lies one hour before the clock on the same day, so the day check keeps the count a
    // test stores. A stamp from another day would set it back to zero.
    void SetUp() override {
        AdvertTest::SetUp();
        engine().set_datetime_override(local_datetime(2025, 6, 10, 22));
        rewardedads_set_last_timestamp(rt(), local_datetime(2025, 6, 10, 21));
    }
    void loaded(bool on) { ads_set_rewarded_load_status(rt(), on); }
    // A watched video: its three answers and the frame they arrive with.
    void reward_arrives() {
        sdk->answer(A::watched);
        sdk->answer(A::closed);
        frames();
    }
};

// The count and load status go in; the state and ratio are what a new offer must show. The name
// becomes the test's name.
struct CreationCase {
    const char* name;
    int watched;
    bool loaded;
    FreeCoinsState state;
    const char* ratio;
};

class FreeCoinsCreation : public FreeCoins, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(FreeCoinsCreation, StateAndRatioFollowTodaysCountAndTheLoadedVideo) {
    const CreationCase& c = GetParam();
    rewardedads_set_watched_today(rt(), c.watched);
    loaded(c.loaded);
    const FreeCoinsOffer offer(rt());
    EXPECT_EQ(offer.state(), c.state);
    EXPECT_EQ(offer.ratio(), c.ratio);
    // Measured from the 21:00 stamp of SetUp this would be three hours; two shows that the stamp
    // has moved to 22:00.
    EXPECT_EQ(offer.time_left_us(), 2 * kHour) << "from the stamp the day check set to now to midnight";
}

// The last case has a video loaded and is still at the limit: a full count outranks a loaded
// video.
INSTANTIATE_TEST_SUITE_P(Cases, FreeCoinsCreation,
                         ::testing::Values(CreationCase{"ready", 2, true, FreeCoinsState::ready, "2/5"},
                                           CreationCase{"waiting", 2, false, FreeCoinsState::waiting, "2/5"},
                                           CreationCase{"at the limit", 5, true, FreeCoinsState::limit, "5/5"}),
                         [](const auto& info) { return test::param_name(info.param.name); });

// The stamp is from 21:00 on the 10th and the clock says 00:05 on the 11th, so the stored five is
// dropped. Without that the state would be limit, not waiting.
TEST_F(FreeCoins, MadeAfterMidnightWithYesterdaysFiveTheCountStartsAgain) {
    rewardedads_set_watched_today(rt(), 5);
    engine().set_datetime_override(local_datetime(2025, 6, 11, 0, 5));
    loaded(false);
    const FreeCoinsOffer offer(rt());
    EXPECT_EQ(offer.state(), FreeCoinsState::waiting);
    EXPECT_EQ(offer.ratio(), "0/5");
}

TEST_F(FreeCoins, ATapShowsAVideoOnlyWhenReady) {
    rewardedads_set_watched_today(rt(), 1);
    loaded(false);
    FreeCoinsOffer offer(rt());
    offer.step(rt(), true, kStep);
    EXPECT_EQ(sdk->count("show_rewarded"), 0) << "waiting";
    loaded(true);
    // A step without a tap lets the offer notice the loaded video before the next tap is tried.
    offer.step(rt(), false, kStep);
    EXPECT_EQ(offer.state(), FreeCoinsState::ready);
    offer.step(rt(), true, kStep);
    EXPECT_EQ(sdk->count("show_rewarded"), 1);
    EXPECT_EQ(offer.state(), FreeCoinsState::waiting) << "the shown video is gone";

    // A new offer is made because the changed count has to be read at creation. The SDK's tally
    // stays at the one video shown above.
    rewardedads_set_watched_today(rt(), 5);
    loaded(true);
    FreeCoinsOffer at_limit(rt());
    at_limit.step(rt(), true, kStep);
    EXPECT_EQ(sdk->count("show_rewarded"), 1) << "no video at the limit";
}

TEST_F(FreeCoins, TheFifthRewardStartsTheCountdownToTheNextMidnightAndKeepsTheFullCount) {
    rewardedads_set_watched_today(rt(), 4);
    loaded(true);
    FreeCoinsOffer offer(rt());
    offer.step(rt(), true, kStep);
    // The clock moves on between the tap and the reward, so the checks below can tell a stamp of
    // 23:30 from one of 22:00. From 23:30 to midnight leaves half an hour.
    engine().set_datetime_override(local_datetime(2025, 6, 10, 23, 30));
    reward_arrives();
    EXPECT_EQ(get_total_coins(rt()), kFreeCoinsReward);
    offer.step(rt(), false, kStep);
    EXPECT_EQ(offer.state(), FreeCoinsState::limit);
    EXPECT_EQ(offer.ratio(), "5/5");
    EXPECT_DOUBLE_EQ(rewardedads_get_last_timestamp(rt()), local_datetime(2025, 6, 10, 23, 30)) << "stamped now";
    EXPECT_EQ(offer.time_left_us(), kHour / 2);
    EXPECT_EQ(create_next_reward_time_string(offer.time_left_seconds()), "00h 30m 00s");
}

TEST_F(FreeCoins, TheEndOfTheCountdownStartsTheDayAgainAtOnce) {
    rewardedads_set_watched_today(rt(), 5);
    engine().set_datetime_override(local_datetime(2025, 6, 10, 23, 59, 58));
    loaded(true);
    FreeCoinsOffer offer(rt());
    ASSERT_EQ(offer.time_left_us(), 2000000);
    // The countdown runs on the time passed to step(), not on the clock, which still says
    // 23:59:58. Of two seconds half a second is left: the text, in whole seconds, already shows
    // zero while the state is still limit.
    offer.step(rt(), false, 1500000);
    EXPECT_EQ(offer.state(), FreeCoinsState::limit);
    EXPECT_EQ(create_themes_next_reward_time_string(offer.time_left_seconds()), "00:00:00") << "the last second";
    engine().set_datetime_override(local_datetime(2025, 6, 11, 0, 0, 1));
    // This takes the remainder to exactly zero, which ends the countdown. The clock was moved past
    // midnight first, since the new stamp is taken from it.
    offer.step(rt(), false, 500000);
    EXPECT_EQ(offer.state(), FreeCoinsState::ready) << "at once";
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 0);
    EXPECT_DOUBLE_EQ(rewardedads_get_last_timestamp(rt()), local_datetime(2025, 6, 11, 0, 0, 1));
    EXPECT_EQ(offer.ratio(), "5/5") << "the sticker follows from the next step";
    EXPECT_EQ(free_coins_ratio(rt()), "0/5");
    offer.step(rt(), false, kStep);
    EXPECT_EQ(offer.ratio(), "0/5");
}

TEST_F(FreeCoins, OpenAcrossMidnightBelowTheLimitItKeepsYesterdaysCountTillTheLimitStartsANewCountdown) {
    rewardedads_set_watched_today(rt(), 4);
    loaded(true);
    FreeCoinsOffer offer(rt());
    // An open offer does not repeat the day check, so the four from the 10th still count at 01:00
    // on the 11th. The next reward makes five, and the limit runs from the 01:00 stamp to the
    // following midnight, 23 hours away.
    engine().set_datetime_override(local_datetime(2025, 6, 11, 1));
    offer.step(rt(), false, kStep);
    EXPECT_EQ(offer.ratio(), "4/5");
    offer.step(rt(), true, kStep);
    reward_arrives();
    offer.step(rt(), false, kStep);
    EXPECT_EQ(offer.state(), FreeCoinsState::limit);
    EXPECT_EQ(offer.time_left_us(), 23 * kHour) << "to the midnight after the new stamp";
}

// Indexes 31 and 32 are the right-to-left languages here: the ratio goes before the label, and the
// plus sign goes after the number.
TEST(FreeCoinsTexts, RightToLeftPutsTheNumbersFirst) {
    EXPECT_EQ(free_coins_today_text(0, "2/5"), lan_shop_today(0) + " 2/5");
    EXPECT_EQ(free_coins_today_text(31, "2/5"), "2/5 " + lan_shop_today(31));
    EXPECT_EQ(free_coins_today_text(32, "2/5"), "2/5 " + lan_shop_today(32));
    EXPECT_EQ(free_coins_reward_text(0), "+50");
    EXPECT_EQ(free_coins_reward_text(32), "50+");
}

} // namespace
} // namespace kl
