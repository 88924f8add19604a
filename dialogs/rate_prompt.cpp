/*
 * Decides when to ask for a rating and carries out the player's answer. Lasting choices go through
 * the settings, while the temporary status and the iOS answer live in the Runtime's state and
 * start as false, so no prompt appears until the temporary status is switched on.
 */
#include "dialogs/rate_prompt.hpp"

#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

struct RatePromptState {
    bool temp_prompt_status = false;
    bool ios_rate_call_answer = false;
};

RatePromptState& rate_state(Runtime& rt) { return rt.state<RatePromptState>(); }

} // namespace

void rate_set_temp_prompt_status(Runtime& rt, bool on) { rate_state(rt).temp_prompt_status = on; }

bool rate_get_temp_prompt_status(Runtime& rt) { return rate_state(rt).temp_prompt_status; }

bool rate_prompt(Runtime& rt) {
    // A session count of 0 is due as well.
    const bool due = get_session_count(rt) % kRatePromptEveryLaunches == 0;
    if (!rate_get_prompt_status(rt) || !due || !rate_get_temp_prompt_status(rt)) return false;
    create_rate_window(rt);
    return true;
}

bool ios_rate_call(Runtime& rt) { return rate_state(rt).ios_rate_call_answer; }

void set_ios_rate_call_answer(Runtime& rt, bool answer) { rate_state(rt).ios_rate_call_answer = answer; }

void rate(Runtime& rt) {
    rate_set_prompt_status(rt, false);
    // The flag makes the prize a one-time credit; a repeated call still opens the store page.
    if (!rate_is_coin_prize_given(rt)) {
        rate_set_coin_prize_given(rt, true);
        add_to_total_coins(rt, kRateCoinPrize);
    }
    // Without an engine the settings and coins above are still changed.
    if (!rt.has_engine()) return;
    switch (rt.os()) {
    case OsType::ios:
        // A true answer replaces the store page.
        if (!ios_rate_call(rt)) rt.engine().open_url(kStorePageIos);
        break;
    case OsType::android:
    case OsType::desktop: rt.engine().open_url(kStorePageAndroid); break;
    }
}

void rate_decline(Runtime& rt, bool never_show_again) {
    if (never_show_again) rate_set_prompt_status(rt, false);
    close_rate_window(rt);
}

} // namespace kl
