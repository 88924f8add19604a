#pragma once
// What the new-game window offers and does, apart from its drawing: the sections of its two switches and
// where they start, the coins that abandoning the running deal credits, and the two ways out (New Deal
// with the chosen options, Replay Deal with the stored ones), each settling the running deal once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kl {

class Runtime;

inline constexpr std::array<int, 2> kDrawAmountOptions = {1, 3};
inline constexpr std::array<int, 3> kGameModeOptions = {0, 1, 2};
inline constexpr int kGameModeCumulativeSection = 2;

// A stored draw amount of 1 starts on "Draw 1", any other on "Draw 3".
int draw_amount_initial_section(int stored);
// The first section holding the stored mode; "Normal" for a mode outside 0..2.
int game_mode_initial_section(int stored);

struct NewGameChoice {
    int draw_amount = 1;
    int game_mode = 0;
    bool reset_cumulative = false;
};

// The coins abandoning the running deal credits (twice one share of the earnings rule under the stored
// mode); none when the deal has already been completed.
std::optional<std::int64_t> new_game_abandon_coins(Runtime& rt);
// "Current game:  +N" (mirrored in a right-to-left language), or the deal-completed text.
std::string new_game_coin_text(Runtime& rt, int language);

// Settles the running deal as abandoned under the stored options, then writes the chosen draw amount
// and mode, sets the reset flag of the cumulative score to the tick and deals anew.
void new_game_start_new_deal(Runtime& rt, const NewGameChoice& choice);
// Settles the running deal as abandoned and replays it with the stored options.
void new_game_replay_deal(Runtime& rt);

} // namespace kl
