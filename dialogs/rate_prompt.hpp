#pragma once
// The rate prompt as the game room's start asks for it. Replaced when the rate window is built.
namespace kl {

class Runtime;

// The per-launch flag (not saved): start-up sets it, closing the rate window clears it.
void rate_set_temp_prompt_status(Runtime& rt, bool on);
bool rate_get_temp_prompt_status(Runtime& rt);

// Opens the rate window and answers true when the prompt is still wanted, the launch count is a multiple
// of 5 and this launch has not shown it yet; otherwise opens nothing and answers false.
bool rate_prompt(Runtime& rt);

void create_rate_window(Runtime& rt);

} // namespace kl
