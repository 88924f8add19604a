/*
 * Plays out a decided deal on its own. A readiness test looks at the move count and the piles, a
 * starter creates one instance, and that instance's step plays a single move whenever no card
 * animation is running. The next move is worked out afresh from the table at each step, so nothing
 * is remembered between moves, and every path that ends the run goes through one function that
 * logs the reason and destroys the instance.
 */
#include "core/auto_complete.hpp"

#include <optional>

#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "screen/foundation_burst.hpp"

namespace kl {

namespace {

struct AutoMove {
    int lane = 0;
    int pile = 0;
};

// The first lane, in index order, whose last card a foundation takes, with the first such pile.
std::optional<AutoMove> find_auto_move(Game& game) {
    for (int lane = 0; lane < kLaneCount; ++lane) {
        const CardList& list = game.tableau_list[lane];
        if (list.empty()) continue;
        const CardList last{list.back()};
        for (int pile = 0; pile < kFoundationCount; ++pile)
            if (card_list_accepts(game, foundation_code(pile), last)) return AutoMove{lane, pile};
    }
    return std::nullopt;
}

// Makes the move the way a played one is made: transfer, points, reveal, history, save, then
// animation. The reveal comes before the history step because its result is stored in that step,
// and the save follows both so that it includes them.
void play_auto_move(Game& game, const AutoMove& move) {
    Runtime& rt = game.rt();
    CardList& lane = game.tableau_list[move.lane];
    CardList& pile = game.foundation_list[move.pile];
    const ListCode from = lane_code(move.lane), to = foundation_code(move.pile);
    // Taken before the transfer, while the card is still the lane's last; the history step and the
    // animation read this list afterwards.
    game.touch_list = CardList{lane.back()};
    transfer_cards(lane, pile, game.touch_list);
    add_card_transfer_points(rt, from, to);
    const bool revealed = reveal_last_card_of_lane(game, lane, true);
    add_history_step(rt, from, to, game.touch_list, revealed);
    save_game_klondike(rt);
    set_ace_animation_flag(rt, true);
    play_card_animation_basic(game, &lane, pile, &game.touch_list);
    // Reaches every live card_animation_basic, including the one just started, and gives it the
    // short slide time.
    game.engine().for_each<card_animation_basic>([](card_animation_basic& a) { a.set_anim_time_lim(kAutoCompleteSlideUs); });
}

bool any_face_down_lane_card(const Game& game) {
    for (const CardList& lane : game.tableau_list)
        for (Handle<Card> h : lane)
            if (const Card* card = game.engine().get(h); card && !card->face_up()) return true;
    return false;
}

} // namespace

void kln_Auto_Complete::on_step() {
    Runtime& r = rt();
    Game* game = get_game(r);
    if (!game) {
        finish("Destroy Auto Complete object - no game");
        return;
    }
    if (is_game_ended(r)) {
        finish("Destroy Auto Complete object - the game has ended");
        return;
    }
    // Nothing has changed yet at this point, so the same step is simply tried again on the next
    // frame.
    if (is_card_animation_playing(r)) return;
    const std::optional<AutoMove> move = find_auto_move(*game);
    // A table that no legal play could reach (a damaged save) may have no move left: stop rather than
    // lock the game, since input stays off while this object lives.
    if (!move) {
        finish("Destroy Auto Complete object - no move found");
        return;
    }
    play_auto_move(*game, *move);
    // Tested in the same step as the move, so the game ends without waiting for the last card's
    // slide.
    if (check_for_game_completion(*game)) {
        end_game(r);
        finish("Destroy Auto Complete object");
    }
}

void kln_Auto_Complete::finish(const char* reason) {
    rt().log(reason);
    engine().destroy(id());
}

bool check_for_auto_completion(Runtime& rt) {
    const Game* game = get_game(rt);
    if (!game || get_game_moves(rt) < kAutoCompleteMinMoves) return false;
    if (!game->open_deck_list.empty() || !game->deck_list.empty()) return false;
    if (any_face_down_lane_card(*game)) return false;
    rt.log("Game Ready for Auto Complete");
    return true;
}

void auto_complete(Runtime& rt) {
    if (!rt.has_engine() || is_auto_complete_running(rt)) return;
    rt.engine().create<kln_Auto_Complete>(0, 0, 0);
}

bool is_auto_complete_running(Runtime& rt) { return rt.has_engine() && rt.engine().any<kln_Auto_Complete>(); }

} // namespace kl
