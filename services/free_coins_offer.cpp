/*
 * Moves one control between its three states using the stored daily count and the loaded flag of
 * the rewarded video. The constructor settles the day and derives the starting state; after that
 * step() drives every change. The count rises elsewhere, when a watched video is paid, so step()
 * reads it again instead of keeping a copy.
 */
#include "services/free_coins_offer.hpp"

#include "core/settings.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

FreeCoinsOffer::FreeCoinsOffer(Runtime& rt) {
    // Comes before the reads below: it may clear a past day's count, and it moves the stamp from
    // which the remaining time is measured.
    rewardedads_check_last_timestamp(rt);
    refresh_ratio(rt);
    m_time_left = rewardedads_get_remaining_reset_time(rt);
    m_state = rewardedads_get_watched_today(rt) >= rewardedads_get_watched_today_limit() ? FreeCoinsState::limit
                                                                                          : below_limit_state(rt);
}

void FreeCoinsOffer::refresh_ratio(Runtime& rt) { m_ratio = free_coins_ratio(rt); }

FreeCoinsState FreeCoinsOffer::below_limit_state(Runtime& rt) const {
    return ads_is_rewarded_loaded(rt) ? FreeCoinsState::ready : FreeCoinsState::waiting;
}

// Entering or leaving the limit stamps the present time, and the countdown runs to the midnight after it.
void FreeCoinsOffer::enter(Runtime& rt, FreeCoinsState state) {
    const bool was_limit = limit_reached();
    m_state = state;
    if (was_limit == limit_reached()) return;
    // Without this the next step would still find the full count and fall straight back into the
    // limit.
    if (!limit_reached()) rewardedads_reset_watched_today(rt);
    rewardedads_set_last_timestamp(rt);
    m_time_left = rewardedads_get_remaining_reset_time(rt);
}

void FreeCoinsOffer::step(Runtime& rt, bool tapped, std::int64_t step_us) {
    const bool below_limit = rewardedads_get_watched_today(rt) < rewardedads_get_watched_today_limit();
    if (tapped && ads_is_rewarded_loaded(rt) && below_limit) ads_show_rewarded(rt, kRewardStageFreeCoins);
    // Runs down in every state but is consulted only at the limit, where enter() has just set it
    // anew.
    m_time_left -= step_us;
    if (limit_reached()) {
        if (m_time_left <= 0) enter(rt, below_limit_state(rt));
        return;
    }
    refresh_ratio(rt);
    if (rewardedads_get_watched_today(rt) >= rewardedads_get_watched_today_limit()) enter(rt, FreeCoinsState::limit);
    else m_state = below_limit_state(rt);
}

std::string free_coins_ratio(Runtime& rt) {
    return std::to_string(rewardedads_get_watched_today(rt)) + "/" + std::to_string(rewardedads_get_watched_today_limit());
}

std::string free_coins_today_text(int language, const std::string& ratio) {
    const std::string label = lan_shop_today(language);
    return lan_is_right_to_left(language) ? ratio + " " + label : label + " " + ratio;
}

std::string free_coins_reward_text(int language) {
    // Through int, because std::to_string of the double would give "50.000000".
    const std::string reward = std::to_string(static_cast<int>(kFreeCoinsReward));
    return lan_is_right_to_left(language) ? reward + "+" : "+" + reward;
}

} // namespace kl
