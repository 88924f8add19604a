/*
 * Turns the move finder's answer into something the player sees or the game plays. A hint, asked
 * for or raised by the idle timer, goes through kln_show_hint, which either animates the deck or
 * sends ghost cards along a path worked out from the table layout. Auto-solve feeds the same
 * answer back into the game as a played move, one at a time between animations. Both idle hints
 * and auto-solve are engine objects driven by their on_step, and their create functions keep at
 * most one of each alive.
 */
#include "hints/hints.hpp"

#include <string>

#include "core/auto_complete.hpp"
#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/card_animation.hpp"

namespace kl {

namespace {

// Works on a board snapshot of the game and returns the move as text. An empty text means there is
// no move.
std::string find_move(Runtime& rt, const Game& game) {
    return kln_find_move(game_to_board(game), is_game_mode_klondike_vegas(rt));
}

std::string card_code(const Move& move) { return move.card_id ? std::to_string(*move.card_id) : std::string(); }

// Source, target and card joined by ".".
std::string move_codes(const Move& move) {
    // A move without a card id leaves the last part empty, so the text then ends in a dot.
    return std::string(list_code_text(move.from)) + "." + std::string(list_code_text(move.to)) + "." +
           card_code(move);
}

// The hint bulb's answer to a hint without a move: a lit bulb goes dark with its label rising.
void dim_hint_bulb(Runtime& rt) {
    button_main_hint* bulb = rt.engine().first<button_main_hint>();
    if (!bulb) return;
    if (bulb->lightbulb_state == lightbulb_state_on) bulb->light_off();
    else bulb->light_off_repeat();
}

// Where a stack starting at the given card of a list lies: x, y of that card and the step above it.
struct Slot {
    double x = 0, y = 0, card_sep = 0;
};

// Waste and foundation cards lie on the deck's row with no step between them. In a lane the card's
// place depends on how many closed and open cards lie before it, so its index is looked up by id.
// Nothing is returned when the move names no card or the lane does not hold it.
std::optional<Slot> source_slot(const Game& game, const Board& board, const Move& move) {
    if (move.from == ListCode::waste) return Slot{game.open_deck_x, game.deck_y, 0};
    if (const std::optional<int> f = foundation_index(move.from)) return Slot{game.foundation_x[*f], game.deck_y, 0};
    const std::optional<int> lane = lane_index(move.from);
    if (!lane || !move.card_id) return std::nullopt;
    const BoardList& pile = board.lanes[*lane];
    const int first_open = find_first_open_card_index(game, game.tableau_list[*lane]);
    for (int j = 0; j < static_cast<int>(pile.size()); ++j) {
        if (pile[j].id != *move.card_id) continue;
        const double closed = game.closed_card_seperation[*lane], open = game.open_card_seperation[*lane];
        return Slot{game.tableau_x[*lane], get_card_lane_y(game.tableau_y, j, first_open, closed, open), open};
    }
    return std::nullopt;
}

// The slot of the card that would come next on the target.
std::optional<Slot> target_slot(const Game& game, const Board& board, const Move& move) {
    if (const std::optional<int> f = foundation_index(move.to)) return Slot{game.foundation_x[*f], game.deck_y, 0};
    const std::optional<int> lane = lane_index(move.to);
    if (!lane) return std::nullopt;
    // The pile's size is the index one past its last card: in a lane of 3 cards, at indexes 0 to
    // 2, the ghost lands at index 3.
    const int size = static_cast<int>(board.lanes[*lane].size());
    const int first_open = find_first_open_card_index(game, game.tableau_list[*lane]);
    const double closed = game.closed_card_seperation[*lane], open = game.open_card_seperation[*lane];
    return Slot{game.tableau_x[*lane], get_card_lane_y(game.tableau_y, size, first_open, closed, open), open};
}

// The named card and every card above it in the source pile, by id.
std::vector<int> moved_ids(const Board& board, const Move& move) {
    std::vector<int> ids;
    const BoardList* pile = board.pile(move.from);
    if (!pile || !move.card_id) return ids;
    bool found = false;
    for (const BoardCard& card : *pile) {
        // Once the named card is met the flag stays set, so the rest of the pile follows in order.
        // In a pile 7, 20, 33 with card 20 named, the result is 20, 33.
        found = found || card.id == *move.card_id;
        if (found) ids.push_back(card.id);
    }
    return ids;
}

} // namespace

// ---- Showing a hint ----------------------------------------------------------------------------------

std::optional<HintGhosts> hint_ghosts_for(const Game& game, const Move& move) {
    // A stock click moves no card along a path; kln_show_hint plays the deck animation for it
    // instead.
    if (move.is_stock_click()) return std::nullopt;
    const Board board = game_to_board(game);
    const std::optional<Slot> from = source_slot(game, board, move);
    const std::optional<Slot> to = target_slot(game, board, move);
    HintGhosts ghosts{moved_ids(board, move), {}};
    if (!from || !to || ghosts.card_ids.empty()) return std::nullopt;
    // The order is start and end x, start and end y, then start and end step, so a stack can
    // spread or close up on its way between piles.
    ghosts.path = {from->x, to->x, from->y, to->y, from->card_sep, to->card_sep};
    return ghosts;
}

void kln_show_hint(Runtime& rt) {
    Game* game = get_game(rt);
    if (!game) return;
    const std::optional<Move> move = parse_move_string(find_move(rt, *game));
    if (!move) {
        rt.log("Hint: No moves found");
        dim_hint_bulb(rt);
        return;
    }
    // Counted once a move is known, so a request that finds nothing costs the player no hint.
    // Stock clicks and idle hints count as well.
    increment_game_hints(rt);
    if (rt.log().enabled()) rt.log("Hint move disect: " + move_codes(*move));
    if (move->is_stock_click()) {
        play_hint_animation_deck(rt);
        return;
    }
    if (const std::optional<HintGhosts> ghosts = hint_ghosts_for(*game, *move))
        play_hint_animation_card(rt, ghosts->card_ids, ghosts->path);
}

// ---- Idle hints ----------------------------------------------------------------------------------------

void kln_auto_hints::on_step() {
    Runtime& r = rt();
    const Input& input = engine().input();
    // Touching the screen, pressing back or a time when cards cannot be touched restarts the wait
    // from zero, so the limit measures unbroken idleness.
    if (input.pointer_held() || input.key_pressed(kKeyBack) || !is_card_touch_enabled(r)) {
        m_time = 0;
        return;
    }
    m_time += ms_passed_since_last_step(r);
    if (m_time < kAutoHintsTimeLimUs) return;
    // Reset before the search, so a position without a move is searched again after another full
    // wait and not on each step.
    m_time = 0;
    const Game* game = get_game(r);
    // Asking the finder first keeps an idle table without moves from logging a failed hint and
    // dimming the bulb, which kln_show_hint would do.
    if (game && !find_move(r, *game).empty()) kln_show_hint(r);
}

void create_auto_hints(Runtime& rt) {
    // A second object would run its own timer and show hints of its own beside the first.
    if (!rt.engine().any<kln_auto_hints>()) rt.engine().create<kln_auto_hints>(0, 0, 0);
}

void destroy_auto_hints(Runtime& rt) { rt.engine().destroy_all<kln_auto_hints>(); }

void install_hint_setting_hooks(Runtime& rt) {
    // The hook holds the runtime by reference, so it must not be called after the runtime is gone.
    settings_hooks(rt).on_auto_hints = [&rt](bool on) {
        // The setting can change while there is no engine to hold the timer object; the call then
        // does nothing.
        if (!rt.has_engine()) return;
        if (on) create_auto_hints(rt);
        else destroy_auto_hints(rt);
    };
}

// ---- Auto-solve ------------------------------------------------------------------------------------------

void kln_Auto_Solve::finish(const char* reason) {
    // Logs the reason and removes the solver, so callers have to leave on_step without further
    // work on it.
    rt().log(reason);
    engine().destroy(handle<kln_Auto_Solve>());
}

void kln_Auto_Solve::on_step() {
    Runtime& r = rt();
    // One move is played at a time: the next is not looked for until the cards of the last one
    // have come to rest.
    if (is_card_animation_playing(r)) return;
    // Auto-complete takes over once it is offered.
    if (check_for_auto_completion(r)) {
        engine().destroy(handle<kln_Auto_Solve>());
        return;
    }
    Game* game = get_game(r);
    if (!game) return;
    const std::string text = find_move(r, *game);
    const std::optional<Move> move = parse_move_string(text);
    if (!move) {
        finish("Auto Solve: No more moves");
        return;
    }
    if (r.log().enabled()) {
        r.log("Hint move json: \n" + text);
        r.log(move_codes(*move));
    }
    // The solver stops on a refusal, because the unchanged table would give the same move again on
    // the next step.
    if (!kln_play_move_string(*game, text)) finish("Auto Solve: the move was refused");
}

void kln_auto_solve(Runtime& rt) {
    if (!rt.engine().any<kln_Auto_Solve>()) rt.engine().create<kln_Auto_Solve>(0, 0, 0);
}

} // namespace kl
