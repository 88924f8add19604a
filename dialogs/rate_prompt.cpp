#include "dialogs/rate_prompt.hpp"

#include "core/settings.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {
constexpr int kRatePromptEveryLaunches = 5;

struct RatePromptState {
    bool temp_prompt_status = false;
};
} // namespace

void rate_set_temp_prompt_status(Runtime& rt, bool on) { rt.state<RatePromptState>().temp_prompt_status = on; }

bool rate_get_temp_prompt_status(Runtime& rt) { return rt.state<RatePromptState>().temp_prompt_status; }

bool rate_prompt(Runtime& rt) {
    const bool due = get_session_count(rt) % kRatePromptEveryLaunches == 0;
    if (!rate_get_prompt_status(rt) || !due || !rate_get_temp_prompt_status(rt)) return false;
    create_rate_window(rt);
    return true;
}

// Replaced when the rate window is built.
void create_rate_window(Runtime& rt) { rt.log("rate window"); }

} // namespace kl
