/*
 * Turns stored settings into switch positions and coin text, and carries out the two ways of
 * leaving a deal. The deal and its options live in the Runtime, so both ways settle the running
 * deal before they create the next one.
 */
#include "dialogs/new_game_choice.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_common.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/paragraph.hpp"

namespace kl {

int draw_amount_initial_section(int stored) { return stored == kDrawAmountOptions[0] ? 0 : 1; }

// Gives a position in kGameModeOptions, not the mode itself; a stored 7 is not found and gives 0.
int game_mode_initial_section(int stored) {
    const auto it = std::find(kGameModeOptions.begin(), kGameModeOptions.end(), stored);
    return it == kGameModeOptions.end() ? 0 : static_cast<int>(it - kGameModeOptions.begin());
}

std::optional<std::int64_t> new_game_abandon_coins(Runtime& rt) {
    if (is_klondike_game_completed(rt)) return std::nullopt;
    return 2 * calc_coin_earnings(rt, get_game_points(rt), get_game_mode_klondike(rt), false);
}

std::string new_game_coin_text(Runtime& rt, int language) {
    const std::optional<std::int64_t> coins = new_game_abandon_coins(rt);
    // Only a completed deal has no value; earnings of 0 still read "+0".
    if (!coins) return lan_newgame_deal_completed(language);
    const std::string label = lan_newgame_current_game_coins(language);
    const std::string amount = std::to_string(*coins);
    return lan_is_right_to_left(language) ? amount + "+  :" + label : label + ":  +" + amount;
}

// lose_game refuses a deal already settled (a won one), so a finished deal is never counted twice.
void new_game_start_new_deal(Runtime& rt, const NewGameChoice& choice) {
    // Settling goes by the stored options, so it comes before the writes below; after them the old
    // deal would be counted under the newly chosen mode.
    lose_game(rt);
    set_setting_value(rt, SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, choice.draw_amount);
    set_setting_value(rt, SettingKey::KLONDIKE_GAME_MODE, choice.game_mode);
    set_reset_vegas_cum_score_flag(rt, choice.reset_cumulative);
    kln_create_new_deal(rt);
}

void new_game_replay_deal(Runtime& rt) {
    lose_game(rt);
    kln_create_replay_deal(rt);
}

} // namespace kl
