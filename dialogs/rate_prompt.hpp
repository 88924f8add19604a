#pragma once
// The rate prompt: on every fifth launch, once per launch, the rate window asks the player to rate the
// game; the first rating pays 50 coins. The rate action is shared with the settings window's rate row.
namespace kl {

class Runtime;

inline constexpr int kRatePromptEveryLaunches = 5;
inline constexpr int kRateCoinPrize = 50;

// The store pages; configuration of the app.
inline constexpr const char* kStorePageAndroid = "https://play.google.com/store/apps/details?id=com.example.klondike";
inline constexpr const char* kStorePageIos = "https://apps.apple.com/app/id0000000000?action=write-review";

// The per-launch flag (not saved): start-up sets it, closing the rate window clears it.
void rate_set_temp_prompt_status(Runtime& rt, bool on);
bool rate_get_temp_prompt_status(Runtime& rt);

// Opens the rate window and answers true when the prompt is still wanted, the launch count is a multiple
// of 5 and this launch has not shown it yet; otherwise opens nothing and answers false.
bool rate_prompt(Runtime& rt);

// Turns the prompt off for good, pays the prize once, then opens the store page: on iOS only when the
// native rate call answers false, on Android and the desktop build the Android page.
void rate(Runtime& rt);
// "No, thank you": with "Don't Show Again" ticked the prompt is off for good.
void rate_decline(Runtime& rt, bool never_show_again);

// The iOS native rate call (true: the system asked for the rating itself). A stand-in elsewhere.
bool ios_rate_call(Runtime& rt);
void set_ios_rate_call_answer(Runtime& rt, bool answer);

void create_rate_window(Runtime& rt);
void close_rate_window(Runtime& rt);

} // namespace kl
