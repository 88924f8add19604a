#pragma once
// What the two free-coins controls (the shop's video tile and the themes window's video button) share:
// today's count of videos against the daily five, a video asked for on a tap while one is loaded and the
// count is below the limit, and once the limit is reached a countdown to the local midnight that ends the
// stamp's day, after which the count starts again from zero. Each control holds its own offer.
#include <cstdint>
#include <string>

namespace kl {

class Runtime;

enum class FreeCoinsState {
    ready,   // below the limit, a video loaded: a tap shows it
    waiting, // below the limit, no video loaded: the spinner turns
    limit,   // the limit is reached: the countdown runs
};

class FreeCoinsOffer {
public:
    // The control's creation: the day check, today's count and, at the limit, the countdown.
    explicit FreeCoinsOffer(Runtime& rt);

    // One step of the control with its step time; `tapped` when its action fired in this step.
    void step(Runtime& rt, bool tapped, std::int64_t step_us);

    FreeCoinsState state() const { return m_state; }
    bool limit_reached() const { return m_state == FreeCoinsState::limit; }
    // Today's count and the limit, as 2/5; it keeps the full count while the limit stands.
    const std::string& ratio() const { return m_ratio; }
    std::int64_t time_left_us() const { return m_time_left; }
    double time_left_seconds() const { return static_cast<double>(m_time_left) / 1000000.0; }

private:
    void enter(Runtime& rt, FreeCoinsState state);
    void refresh_ratio(Runtime& rt);
    FreeCoinsState below_limit_state(Runtime& rt) const;

    FreeCoinsState m_state = FreeCoinsState::waiting;
    std::string m_ratio;
    std::int64_t m_time_left = 0;
};

// Today's count and the limit as they stand, as 2/5.
std::string free_coins_ratio(Runtime& rt);
// Today's count against the limit as the shop's sticker shows it: "Today 2/5", the ratio first in the
// right-to-left languages.
std::string free_coins_today_text(int language, const std::string& ratio);
// The reward as its title shows it: "+50", or "50+" right to left.
std::string free_coins_reward_text(int language);

} // namespace kl
