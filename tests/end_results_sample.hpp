#pragma once
// The results of a won game as the end windows show them: a score, time and moves, each a new best, and
// the coins the win earned.
#include "core/end_of_game.hpp"
#include "engine/runtime.hpp"

namespace kl::test {

inline void store_sample_results(Runtime& rt) {
    set_temp_value_points(rt, 1015);
    set_temp_value_time(rt, 234650000);
    set_temp_value_moves(rt, 139);
    set_temp_value_coin_earnings(rt, 192);
    set_temp_best_score_achieved(rt, true);
    set_temp_best_time_achieved(rt, true);
    set_temp_best_moves_achieved(rt, true);
}

} // namespace kl::test
