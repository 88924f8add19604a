#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "platform/advert_sdk.hpp"
#include "platform/desktop_services.hpp"
#include "platform/service_answers.hpp"
#include "platform/standin_views.hpp"
#include "services/rewarded_ads.hpp"
#include "services/services_config.hpp"
#include "ui/button_global.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"

namespace kl {
namespace {

using test::local_datetime;
using test::ScriptedClock;
namespace A = advert_answer;

class RewardedAds : public test::AdvertTest {
protected:
    Admob_Mediation& controller() { return test::must(engine().first<Admob_Mediation>(), "advert controller"); }
    // The first answer makes the controller ask for a video and the second delivers it, so the
    // order is fixed. A failed ASSERT leaves only this helper.
    void load_a_video() {
        answer(A::initialized);
        answer(A::loaded);
        ASSERT_TRUE(ads_is_rewarded_loaded(rt()));
    }
};

// ---- Setting up and loading ----

struct SetupCase {
    OsType os;
    // The complete list of SDK calls in the expected order. The last one, the initialise call,
    // differs from system to system and so also serves as the name of the case.
    std::vector<std::string> calls;
};

// Builds on ServiceTest directly, because the test has to start on the system named by its
// parameter.
class AdvertSetup : public test::ServiceTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(AdvertSetup, RegistersThePartnerPlacementsOnIosThenInitialisesWithThePlatformsUnit) {
    start(GetParam().os);
    ScriptedAdvertSdk& sdk = scripted_adverts();
    ads_initialize(rt());
    // The second call must change nothing: there is still one controller, and the SDK has received
    // each call once.
    ads_initialize(rt());
    EXPECT_EQ(engine().count<Admob_Mediation>(), 1);
    EXPECT_EQ(sdk.call_lines(), GetParam().calls);
    EXPECT_FALSE(ads_is_rewarded_loaded(rt()));
    EXPECT_EQ(ads_get_rewarded_stage(rt()), kRewardStageFreeCoins);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, AdvertSetup,
    ::testing::Values(
        SetupCase{OsType::android, {"initialise placeholder-rewarded-unit-android"}},
        SetupCase{OsType::ios,
                  {"register_partner_placement placeholder-partner-placement-1",
                   "register_partner_placement placeholder-partner-placement-2",
                   "register_partner_placement placeholder-partner-placement-3",
                   "register_partner_placement placeholder-partner-placement-4",
                   "register_partner_placement placeholder-partner-placement-5",
                   "register_partner_placement placeholder-partner-placement-6",
                   "register_partner_placement placeholder-partner-placement-7",
                   "register_partner_placement placeholder-partner-placement-8",
                   "initialise placeholder-rewarded-unit-ios"}},
        SetupCase{OsType::desktop, {"initialise placeholder-rewarded-unit-desktop"}}),
    [](const auto& info) { return test::param_name(info.param.calls.back()); });

TEST_F(RewardedAds, TheReadySdkLoadsAVideoAndALoadedVideoCanBeShown) {
    answer(A::initialized);
    EXPECT_EQ(sdk->count("load_rewarded"), 1);
    EXPECT_FALSE(ads_is_rewarded_loaded(rt()));
    answer(A::loaded);
    EXPECT_TRUE(ads_is_rewarded_loaded(rt()));
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    EXPECT_EQ(sdk->count("show_rewarded"), 1);
    EXPECT_FALSE(ads_is_rewarded_loaded(rt())) << "a shown video is gone";
}

// The stage is stored even though no video is there to show, so the stage alone does not tell that
// one is playing.
TEST_F(RewardedAds, ARequestWithoutALoadedVideoShowsNothingButKeepsItsStage) {
    ads_show_rewarded(rt(), kRewardStageDoubleCoins);
    EXPECT_EQ(sdk->count("show_rewarded"), 0);
    EXPECT_EQ(ads_get_rewarded_stage(rt()), kRewardStageDoubleCoins);
}

// Each answer misses in one way: a different id, no id, the id as text, an unknown type, an array
// in place of an object, and a correct body posted as another kind of service answer. Taking the
// first for real would start a load, and taking one of the loaded answers would offer a video.
TEST_F(RewardedAds, AnswersOfAnotherEventIdOrOfNoKnownTypeChangeNothing) {
    sdk->answer_raw({{"id", 1234}, {"type", A::initialized}});
    sdk->answer_raw({{"type", A::loaded}});
    sdk->answer_raw({{"id", "9817"}, {"type", A::loaded}});
    sdk->answer("interstitial_adloaded");
    sdk->answer_raw(nlohmann::json::array({1, 2}));
    post_service_answer(engine(), kGameServiceAnswer, {{"id", kAdvertEventId}, {"type", A::loaded}});
    frames();
    EXPECT_EQ(sdk->count("load_rewarded"), 0);
    EXPECT_FALSE(ads_is_rewarded_loaded(rt()));
}

// ---- What a shown video pays ----

struct ShowCase {
    const char* name;
    std::vector<std::string_view> answers; // after the show
    double coins;
    int watched_today;
    // Load requests made after the show, not counting the one that brought the shown video.
    int loads_after;
};

class VideoAnswers : public RewardedAds, public ::testing::WithParamInterface<ShowCase> {};

// The answers are all handed over before the frames run, so they must be handled in their order. A
// later loaded answer then has to find the rewarded flag down, even where the video was watched
// but never closed.
TEST_P(VideoAnswers, PayOnlyForAVideoWatchedThenClosedAndLoadTheNext) {
    const ShowCase& c = GetParam();
    load_a_video();
    const int loads_before = sdk->count("load_rewarded");
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    for (auto type : c.answers) sdk->answer(type);
    frames();
    EXPECT_EQ(get_total_coins(rt()), c.coins);
    EXPECT_EQ(rewardedads_get_watched_today(rt()), c.watched_today);
    EXPECT_EQ(sdk->count("load_rewarded") - loads_before, c.loads_after);
    answer(A::loaded);
    EXPECT_FALSE(controller().rewarded) << "nothing carries over to the next video";
}

// Payment needs a watched answer followed by a close. A repeated watched answer does not pay
// twice; a second close pays nothing more but does ask for another load, hence 2. A watched answer
// after the close is too late. Without a close or a failure no load is requested.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoAnswers,
    ::testing::Values(ShowCase{"watched then closed", {A::opened, A::watched, A::closed}, 50, 1, 1},
                      ShowCase{"closed before the end", {A::opened, A::closed}, 0, 0, 1},
                      ShowCase{"watched twice", {A::opened, A::watched, A::watched, A::closed}, 50, 1, 1},
                      ShowCase{"closed twice", {A::watched, A::closed, A::closed}, 50, 1, 2},
                      ShowCase{"watched after the close", {A::opened, A::closed, A::watched}, 0, 0, 1},
                      ShowCase{"could not be shown", {A::show_failed}, 0, 0, 1},
                      ShowCase{"opened and never closed", {A::opened, A::watched}, 0, 0, 0}),
    [](const auto& info) { return test::param_name(info.param.name); });

TEST_F(RewardedAds, AShownVideoThatNeverAnswersIsGivenUpAndTheNextOneLoads) {
    load_a_video();
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    const int loads = sdk->count("load_rewarded");
    // Stops 0.1 s before the limit, where the controller must still be waiting. The 0.2 s that
    // follow carry it 0.1 s past the limit.
    run_for(Admob_Mediation::kShowAnswerLimitUs - 100000);
    EXPECT_EQ(sdk->count("load_rewarded"), loads);
    run_for(200000);
    EXPECT_EQ(sdk->count("load_rewarded"), loads + 1);
    answer(A::loaded);
    EXPECT_TRUE(ads_is_rewarded_loaded(rt())) << "the buttons can offer a video again";
}

TEST_F(RewardedAds, TheRewardNeverDependsOnTheAmountTheServiceReports) {
    load_a_video();
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    // The reported amount is far above the fixed reward, so using it would show in the total at
    // once.
    sdk->answer(A::watched, {{"amount", 100000}});
    sdk->answer(A::closed);
    frames();
    EXPECT_EQ(get_total_coins(rt()), kFreeCoinsReward);
}

TEST_F(RewardedAds, TheDoubleCoinsStagePaysTheFinishedDealsCoinsOnceMoreAndCountsNoView) {
    // The double stage pays these 38 coins. The call with 7 must add nothing, so the total stays
    // at 38, and neither call counts as a watched video.
    set_temp_value_coin_earnings(rt(), 38);
    ads_perform_reward(rt(), kRewardStageDoubleCoins);
    ads_perform_reward(rt(), 7);
    EXPECT_EQ(get_total_coins(rt()), 38);
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 0);
}

// ---- Retries ----

// Time from now until the SDK is next asked to load, counted in frames of the longest step.
std::int64_t time_until_next_load(test::ServiceTest& t, ScriptedAdvertSdk& sdk, std::int64_t give_up_us) {
    // The count is compared with its value on entry, so earlier requests do not matter. The frame
    // in which the request comes is included in the waiting time, and -1 means that the limit
    // passed without one.
    const int loads = sdk.count("load_rewarded");
    std::int64_t waited = 0;
    while (sdk.count("load_rewarded") == loads && waited < give_up_us) {
        t.rt().engine().run_frame(false);
        waited += test::kLongStepUs;
    }
    return sdk.count("load_rewarded") == loads ? -1 : waited;
}

TEST_F(RewardedAds, FailedLoadsRetryAfterTenTwentyFortyThenEveryThreeHundredSeconds) {
    answer(A::initialized);
    // Each frame now lasts as long as time_until_next_load counts for it.
    backend().set_step_us(test::kLongStepUs);
    const std::int64_t step = test::kLongStepUs;
    // The wait doubles twice and then goes straight from 40 to 300 seconds, where it stays.
    const std::int64_t expected_s[] = {10, 20, 40, 300, 300, 300};
    for (std::int64_t delay_s : expected_s) {
        sdk->answer(A::load_failed);
        // The limit of 400 s lies above the longest wait. A retry that does not come gives -1 and
        // fails the lower bound.
        const std::int64_t waited = time_until_next_load(*this, *sdk, 400000000);
        // The answer arrives with the first of these frames, whose step already counts.
        EXPECT_GE(waited, delay_s * 1000000) << "retry after " << delay_s << " s";
        // Two steps of slack cover the frames at either end, as time is only looked at once per
        // frame.
        EXPECT_LT(waited, delay_s * 1000000 + 2 * step) << "retry after " << delay_s << " s";
    }
}

// Two failures first bring the wait up to 20 seconds, so a third in a row would mean 40. The
// success in between must set it back to 10. The 50 s limit is long enough to measure a wrong wait
// of 40 and not just report -1.
TEST_F(RewardedAds, ALoadAfterASuccessWaitsTenSecondsAgain) {
    answer(A::initialized);
    backend().set_step_us(test::kLongStepUs);
    sdk->answer(A::load_failed);
    ASSERT_GT(time_until_next_load(*this, *sdk, 20000000), 0);
    sdk->answer(A::load_failed);
    ASSERT_GT(time_until_next_load(*this, *sdk, 30000000), 0);
    answer(A::loaded);
    sdk->answer(A::load_failed);
    const std::int64_t waited = time_until_next_load(*this, *sdk, 50000000);
    EXPECT_GE(waited, 10000000);
    EXPECT_LT(waited, 10200000);
}

TEST_F(RewardedAds, ASuccessfulLoadEndsARetryStillWaiting) {
    answer(A::initialized);
    // This failure starts the ten-second wait that the loaded answer has to cancel. The watch of
    // 15 seconds below would see the retry if it were still pending.
    sdk->answer(A::load_failed);
    sdk->answer(A::loaded); // an earlier request answers late
    frames();
    EXPECT_TRUE(ads_is_rewarded_loaded(rt()));
    EXPECT_EQ(time_until_next_load(*this, *sdk, 15000000), -1) << "no load while a video is loaded";
}

// ---- The daily count ----

struct DayCase {
    const char* name;
    double stamp, now;
    int watched_after;
    // The stamp moves to the present time, except when the clock reads earlier than the stamp.
    double stamp_after;
};

class RewardedDay : public test::ServiceTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(RewardedDay, CountReturnsToZeroOnceTheMidnightThatEndsTheStampsDayIsReached) {
    const DayCase& c = GetParam();
    start(OsType::android);
    rewardedads_set_last_timestamp(rt(), c.stamp);
    // Any count other than zero would do; 5 tells a kept count from a reset one.
    rewardedads_set_watched_today(rt(), 5);
    engine().set_datetime_override(c.now);
    rewardedads_check_last_timestamp(rt());
    EXPECT_EQ(rewardedads_get_watched_today(rt()), c.watched_after);
    EXPECT_DOUBLE_EQ(rewardedads_get_last_timestamp(rt()), c.stamp_after);
}

// One hour before midnight, so the cases can come close to the limit from both sides: 23:59:59
// keeps the count and 00:00:00 clears it.
const double k2300 = local_datetime(2025, 3, 10, 23, 0);
// The default stamp of a first launch counts as a past day and clears the count. With the clock
// set back from 11 March to 10 March, both the count and the later stamp stay, so turning the
// clock back does not start a new day.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedDay,
    ::testing::Values(
        DayCase{"first launch", kRewardedAdsDefaultTimestamp, local_datetime(2025, 3, 10, 12), 0,
                local_datetime(2025, 3, 10, 12)},
        DayCase{"later the same evening", k2300, local_datetime(2025, 3, 10, 23, 30), 5, local_datetime(2025, 3, 10, 23, 30)},
        DayCase{"after midnight", k2300, local_datetime(2025, 3, 11, 0, 10), 0, local_datetime(2025, 3, 11, 0, 10)},
        DayCase{"at midnight exactly", k2300, local_datetime(2025, 3, 11), 0, local_datetime(2025, 3, 11)},
        DayCase{"a second before midnight", k2300, local_datetime(2025, 3, 10, 23, 59, 59), 5,
                local_datetime(2025, 3, 10, 23, 59, 59)},
        DayCase{"clock at the stamp", k2300, k2300, 5, k2300},
        DayCase{"clock set back", local_datetime(2025, 3, 11, 10), local_datetime(2025, 3, 10, 9), 5,
                local_datetime(2025, 3, 11, 10)},
        DayCase{"days later", local_datetime(2025, 3, 1, 8), local_datetime(2025, 3, 10, 8), 0,
                local_datetime(2025, 3, 10, 8)}),
    [](const auto& info) { return test::param_name(info.param.name); });

// Across the nights the clocks change: the count starts again at local midnight, and the time left till
// then is the real time, as a countdown on frame time needs it.
struct ClockChangeCase {
    const char* name;
    double stamp;                         // local
    int before_y, before_m, before_d, before_h, before_min; // UTC, one second before the local midnight
    // Measured from the stamp to the next local midnight. 22.5 hours, for example, are 81000
    // seconds, or 81000000000 in the microseconds the test compares.
    double real_hours_to_midnight;
};

class RewardedDayAcrossClockChange : public test::ServiceTest,
                                     public ::testing::WithParamInterface<ClockChangeCase> {};

TEST_P(RewardedDayAcrossClockChange, ResetsAtLocalMidnightAndCountsTheRealTimeTillThen) {
    const ClockChangeCase& c = GetParam();
    ScriptedClock clock;
    start(OsType::android);
    rewardedads_set_last_timestamp(rt(), c.stamp);
    EXPECT_EQ(rewardedads_get_remaining_reset_time(rt()), std::llround(c.real_hours_to_midnight * 3600e6));

    rewardedads_set_watched_today(rt(), 5);
    // The minute field has to be 59, because the second check below moves to the next full hour:
    // 21:59:59 is followed by 22:00:00, which is the local midnight itself.
    ScriptedClock::set_utc(engine(), c.before_y, static_cast<unsigned>(c.before_m), static_cast<unsigned>(c.before_d),
                           c.before_h, c.before_min, 59);
    rewardedads_check_last_timestamp(rt());
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 5) << "a second before local midnight";
    ScriptedClock::set_utc(engine(), c.before_y, static_cast<unsigned>(c.before_m), static_cast<unsigned>(c.before_d),
                           c.before_h + 1, 0, 0);
    rewardedads_check_last_timestamp(rt());
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 0) << "at local midnight";
}

// Each stamp is 00:30 local time, which leaves 23.5 hours on the wall clock. The spring night
// takes one hour away and the autumn night adds one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedDayAcrossClockChange,
    ::testing::Values(
        // 30 March 2025: 02:00 becomes 03:00; the day has 23 hours. Midnight after it is 22:00 UTC.
        ClockChangeCase{"spring forward", local_datetime(2025, 3, 30, 0, 30), 2025, 3, 30, 21, 59, 22.5},
        // 26 October 2025: 03:00 becomes 02:00; the day has 25 hours. Midnight after it is 23:00 UTC.
        ClockChangeCase{"fall back", local_datetime(2025, 10, 26, 0, 30), 2025, 10, 26, 22, 59, 24.5},
        ClockChangeCase{"an ordinary day", local_datetime(2025, 6, 10, 0, 30), 2025, 6, 10, 21, 59, 23.5}),
    [](const auto& info) { return test::param_name(info.param.name); });

// The time left depends on the stamp and not on the present clock. A stamp of 23:59:30 leaves 30
// seconds, while one exactly at midnight belongs to the day that begins and leaves a full 24
// hours, not zero.
TEST_F(RewardedAds, RemainingTimeRunsFromTheStampToItsMidnight) {
    rewardedads_set_last_timestamp(rt(), local_datetime(2025, 6, 10, 23, 59, 30));
    EXPECT_EQ(rewardedads_get_remaining_reset_time(rt()), 30000000);
    rewardedads_set_last_timestamp(rt(), local_datetime(2025, 6, 10));
    EXPECT_EQ(rewardedads_get_remaining_reset_time(rt()), 86400000000);
}

// ---- Countdown texts ----

struct CountdownCase {
    double seconds;
    const char* shop;
    const char* themes;
};

// Fractions are cut off and not rounded, so 59.99 shows 59 seconds. 3725.9 splits into 1 x 3600 +
// 2 x 60 + 5. Hours do not roll over into days, so 360000 seconds show as 100 hours. A negative
// time and a NaN both show zeros.
TEST(RewardCountdown, TableOfCases) {
    const CountdownCase cases[] = {
        {3725.9, "01h 02m 05s", "01:02:05"},    {59.99, "00h 00m 59s", "00:00:59"},
        {0, "00h 00m 00s", "00:00:00"},         {360000, "100h 00m 00s", "100:00:00"},
        {25509, "07h 05m 09s", "07:05:09"},     {86399.999, "23h 59m 59s", "23:59:59"},
        {-1, "00h 00m 00s", "00:00:00"},        {std::nan(""), "00h 00m 00s", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(create_next_reward_time_string(c.seconds), c.shop) << c.seconds;
        EXPECT_EQ(create_themes_next_reward_time_string(c.seconds), c.themes) << c.seconds;
    }
}

// ---- The desktop's stand-in video ----

class DesktopVideo : public test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        start(OsType::desktop);
        ads_initialize(rt());
        // Waits out both delays of the desktop SDK plus 0.1 s, so each test starts with a video
        // ready to show.
        run_for(DesktopAdvertSdk::kInitialiseUs + DesktopAdvertSdk::kLoadUs + 100000);
    }
    void tap(double x, double y) {
        backend().set_pointer(true, x, y);
        // Frames run between press and release, so that the engine sees the button go down and
        // come up again.
        frames();
        backend().set_pointer(false, x, y);
        frames();
    }
};

// A button under the video, to see what the game's instances are given while it plays.
class probe_button : public Button_Global {
public:
    // The size is set after the base's on_create, which therefore cannot overwrite it. It is large
    // enough for the taps in the test to fall on the button.
    void on_create() override {
        Button_Global::on_create();
        width = 4000;
        height = 4000;
    }
    void on_step() override {
        // The base step runs first, as performAction has to be worked out before it is read.
        Button_Global::on_step();
        if (performAction) ++actions;
        if (engine().input().pointer_pressed()) ++presses_seen;
    }
    // One counts presses accepted by the button, the other raw presses seen in the engine's input.
    // The second shows whether a touch is hidden from the game altogether.
    int actions = 0, presses_seen = 0;
};

TEST_F(DesktopVideo, PlaysForFiveSecondsPaysWhenClosedAndLoadsTheNext) {
    ASSERT_TRUE(ads_is_rewarded_loaded(rt()));
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    frames();
    auto* video = engine().first<standin_rewarded_video>();
    ASSERT_NE(video, nullptr);
    // Runs 0.1 s past the end of the video. It has earned its reward by then, but stays open and
    // pays nothing until it is closed.
    run_for(standin_rewarded_video::kLengthUs + 100000);
    EXPECT_EQ(video->stage, VideoStage::rewarded);
    EXPECT_EQ(get_total_coins(rt()), 0) << "paid when the video closes";
    tap(video->close_x(), video->close_y());
    frames();
    EXPECT_FALSE(engine().any<standin_rewarded_video>());
    EXPECT_EQ(get_total_coins(rt()), kFreeCoinsReward);
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 1);
    // Closing the video starts the next load, which takes its usual time before a video is on
    // offer again.
    run_for(DesktopAdvertSdk::kLoadUs + 100000);
    EXPECT_TRUE(ads_is_rewarded_loaded(rt()));
}

TEST_F(DesktopVideo, ClosedBeforeItsEndItPaysNothing) {
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    frames();
    // Two seconds in, the video has not reached its end, so closing it with the key must pay
    // nothing and count no view.
    run_for(2000000);
    backend().press_key(8);
    frames(3);
    EXPECT_FALSE(engine().any<standin_rewarded_video>());
    EXPECT_EQ(get_total_coins(rt()), 0);
    EXPECT_EQ(rewardedads_get_watched_today(rt()), 0);
}

TEST_F(DesktopVideo, OwnsTheTouchScreenWhilePlaying) {
    auto* probe = engine().get(engine().create<probe_button>(768, 960, 0));
    ads_show_rewarded(rt(), kRewardStageFreeCoins);
    frames();
    // Both taps land at the centre of the probe. While the video plays, neither the button's
    // action nor the raw press may reach it.
    tap(768, 960);
    tap(768, 960);
    EXPECT_EQ(probe->actions, 0);
    EXPECT_EQ(probe->presses_seen, 0);
    // Runs to the end of the video before the close button is tapped. That tap also lies over the
    // probe, so it must be used up by the video; only the next one counts as an action.
    run_for(standin_rewarded_video::kLengthUs);
    auto* video = engine().first<standin_rewarded_video>();
    ASSERT_NE(video, nullptr);
    tap(video->close_x(), video->close_y());
    EXPECT_EQ(probe->actions, 0) << "the tap that closes the video is the video's";
    tap(768, 960);
    EXPECT_EQ(probe->actions, 1) << "the game has its touch screen back";
}

} // namespace
} // namespace kl
