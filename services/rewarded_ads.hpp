#pragma once
// Rewarded videos: the advert controller, which keeps one video loaded and retries failed loads after
// 10, 20, 40 and then every 300 seconds; the requests that show a video and pay its reward by stage; the
// daily count of free-coins videos with its reset at the local midnight that ends the stamp's day; and the
// countdown texts of the video buttons.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

// What a watched video pays: 50 coins and one of the day's five views, or the finished deal's coins once
// more (which nothing asks for).
inline constexpr int kRewardStageFreeCoins = 0;
inline constexpr int kRewardStageDoubleCoins = 1;
inline constexpr double kFreeCoinsReward = 50;
inline constexpr int kRewardedWatchedTodayLimit = 5;

// The one advert controller of the run: it talks to the advert SDK (platform/advert_sdk.hpp) and lives
// across room changes.
class Admob_Mediation : public Instance {
public:
    static constexpr std::int64_t kShowAnswerLimitUs = 10000000; // a shown video that never opens failed

    void on_create() override;
    void on_step() override;
    void on_async(const AsyncEvent& event) override;

    // The SDK's answer, by its "type".
    void on_advert_answer(const nlohmann::json& map);

    bool rewarded = false; // the video on screen was watched
    std::array<std::int64_t, 4> rewardedTimeLimit{10000000, 20000000, 40000000, 300000000};
    int rewardedLoadTryCountLimit = 4;
    int rewardedLoadTryCount = 0; // failures since the last successful load
    bool rewardedTimedLoad = false;
    std::int64_t rewardedTime = 0, rewardedTimeLim = 0;
    // A video was asked to show and has neither opened nor failed yet.
    bool show_waiting = false;
    std::int64_t show_wait_time = 0;

private:
    void load_failed();
    void load_next();
};

// ---- The controller -------------------------------------------------------------------------------
// Creates the controller unless it exists. The desktop's is served by the stand-in advert service.
void ads_initialize(Runtime& rt);
// Registers the iOS partner placements, then initialises the SDK with the platform's advert unit.
void ads_setup(Runtime& rt);
void ads_load_rewarded(Runtime& rt);
// Sets the stage; shows the loaded video if there is one (the loaded flag drops at once), else nothing.
void ads_show_rewarded(Runtime& rt, int stage);
void ads_set_rewarded_load_status(Runtime& rt, bool loaded);
bool ads_is_rewarded_loaded(Runtime& rt);
void ads_set_rewarded_stage(Runtime& rt, int stage);
int ads_get_rewarded_stage(Runtime& rt);
// Pays a watched video of the stage; an unknown stage pays nothing.
void ads_perform_reward(Runtime& rt, int stage);

// ---- The daily count -------------------------------------------------------------------------------
void rewardedads_reset_watched_today(Runtime& rt);
void rewardedads_increment_watched_today(Runtime& rt);
int rewardedads_get_watched_today_limit();
// If the clock is past the stored stamp: the watched-today count returns to 0 when the clock has reached
// the local midnight that ends the stamp's day; in both cases the stamp becomes now.
void rewardedads_check_last_timestamp(Runtime& rt);
// The local midnight (a date-time number) that ends the stamp's day.
double rewardedads_reset_moment(double stamp);
// The real time from the stored stamp to its reset moment, in microseconds (never below 0).
std::int64_t rewardedads_get_remaining_reset_time(Runtime& rt);

// ---- Countdown texts -------------------------------------------------------------------------------
// Whole hours, minutes and seconds, each of at least two digits: "01h 02m 05s" and "01:02:05".
std::string create_next_reward_time_string(double seconds);
std::string create_themes_next_reward_time_string(double seconds);

} // namespace kl
