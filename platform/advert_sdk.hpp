#pragma once
// The advert SDK as the game uses it: register the mediation partner's placements (iOS), initialise with
// the platform's rewarded advert unit, load a rewarded video and show the loaded one. Every answer is an
// "advert" answer (platform/service_answers.hpp) with "id" 9817 and one of the types below.
#include <string>
#include <string_view>

namespace kl {

namespace advert_answer {
inline constexpr std::string_view initialized = "ads_initialized";
inline constexpr std::string_view loaded = "rewardedvideo_adloaded";
inline constexpr std::string_view load_failed = "rewardedvideo_loadfailed";
inline constexpr std::string_view opened = "rewardedvideo_adopened";
inline constexpr std::string_view watched = "rewardedvideo_watched"; // with "amount", which the game ignores
inline constexpr std::string_view closed = "rewardedvideo_adclosed";
inline constexpr std::string_view show_failed = "rewardedvideo_showfailed"; // the video could not be shown
} // namespace advert_answer

class AdvertSdk {
public:
    virtual ~AdvertSdk() = default;
    // No answer.
    virtual void register_partner_placement(const std::string& placement_id) = 0;
    // Answers "ads_initialized" once ready.
    virtual void initialise(const std::string& rewarded_unit_id) = 0;
    // Answers "rewardedvideo_adloaded" or "rewardedvideo_loadfailed".
    virtual void load_rewarded() = 0;
    // Answers "rewardedvideo_adopened", then "rewardedvideo_watched" if the player earned the reward,
    // then "rewardedvideo_adclosed"; or "rewardedvideo_showfailed" when nothing could be shown.
    virtual void show_rewarded() = 0;
};

} // namespace kl
