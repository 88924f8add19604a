/*
 * Turns the single pointer's press, hold and release into deals and moves on the table, a little
 * in each step. A press on a lane copies the grabbed run into touch_list and keeps its lane in
 * from_list; the hold moves those cards, and the release offers them to one target after another
 * through spd_apply_move or lays them back. Two flags carry the gesture from step to step: pressed
 * means a run is in hand, drag means the release counts as a drop and not as a tap. The lane's own
 * list stays whole during the gesture.
 */
#include "spider/spider_input.hpp"

#include <algorithm>
#include <cmath>

#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_game.hpp"
#include "spider/spider_history.hpp"
#include "spider/spider_keys.hpp"
#include "spider/spider_layout.hpp"
#include "spider/spider_moves.hpp"
#include "spider/spider_saves.hpp"

namespace kl {

namespace {

Card* card_of(const Game_spider& game, Handle<Card> h) { return game.engine().get(h); }

// A press within a card's half width outside the stock, or over its fan towards the board's middle.
bool is_stock_press(const Game_spider& game, double px) {
    // Positive towards the board's middle for either hand, since the coefficient flips along with
    // the stock's side. With card_w 60, a fan step of 24 and four entries in deck_list, a press
    // counts from 30 outside the stock's centre to 30 + 96 = 126 inside it. An empty stock still
    // takes presses on its own card place.
    const double inward = spd_hand_coeff(game) * (game.deck_x - px);
    const double fan = static_cast<double>(game.deck_list.size()) * game.deck_seperation;
    return inward > -game.card_w / 2 && inward < game.card_w / 2 + fan;
}

bool in_lane_zone(const Game_spider& game, double py) {
    // tableau_y is the centre of a lane's first card, so the zone begins half a card higher, at
    // that card's upper edge.
    const double top = game.tableau_y - game.card_h / 2;
    return py > top && py < top + spd_get_max_allowed_lane_height(game);
}

// A face-up lane card with every card above it, raised above every resting card in lane order.
void pick_up(Game_spider& game, int lane, double px, double py) {
    CardList& list = game.tableau_list[lane];
    const int first_open = find_first_open_card_index(game.engine(), list);
    // The empty test must come before the indexing; an empty lane yields a null card and the press
    // picks up nothing.
    const Card* first = list.empty() ? nullptr : card_of(game, list[first_open]);
    if (!first || !first->face_up()) return;
    const double step = game.open_card_seperation[lane];
    // Upper edge of the first face-up card: with tableau_y 200, card_h 90 and three closed cards 6
    // apart it is 200 - 45 + 18 = 173.
    const double top = game.tableau_y - game.card_h / 2 + first_open * game.closed_card_seperation[lane];
    const std::optional<int> index = hit_lane_card(top, step, game.card_h, first_open, static_cast<int>(list.size()), py);
    if (!index) return;
    // Copies the run and leaves the lane untouched, so a refused move has no list to restore.
    game.touch_list.assign(list.begin() + *index, list.end());
    for (int j = *index; j < static_cast<int>(list.size()); ++j)
        if (Card* card = card_of(game, list[j])) card->depth = game.click_depth - j;
    const Card* picked = card_of(game, list[*index]);
    game.from_list = &list;
    game.pressed = true;
    // Distance from pointer to card centre, kept so that the card does not jump under the pointer
    // when the hold starts to move it.
    game.mouse_offset_x = game.tableau_x[lane] - px;
    game.mouse_offset_y = (picked ? picked->y : py) - py;
    game.touch_card_seperation = step;
    spd_set_all_card_shadows(game);
    spd_play_card_animation_click_up(game, game.touch_list);
}

void press(Game_spider& game) {
    Runtime& rt = game.rt();
    const Input& in = game.engine().input();
    if (!in.pointer_pressed() || !is_card_touch_enabled(rt)) return;
    const double px = in.pointer_x(), py = in.pointer_y();
    game.pressed = false;
    game.mouse_offset_x = game.mouse_offset_y = 0;
    // With tap to move off, each release counts as a drop from the start, even if the pointer
    // never moved.
    game.drag = !game.tap_to_move;
    game.from_list = nullptr;
    game.initial_mouse_x = px;
    game.initial_mouse_y = py;
    game.left_hand_coeff = spd_hand_coeff(game);
    // The whole height of the top row belongs to this branch: a press there beside the stock
    // clears the held list and does nothing more.
    if (std::abs(py - game.deck_y) < game.card_h / 2) {
        game.touch_list.clear();
        if (is_stock_press(game, px)) spd_press_stock(game);
    } else if (in_lane_zone(game, py) && !spd_is_card_animation_playing(rt)) {
        game.touch_list.clear();
        if (const std::optional<int> lane = hit_pile_column(spd_lane_row(game), px)) pick_up(game, *lane, px, py);
    }
}

void hold(Game_spider& game) {
    const Input& in = game.engine().input();
    if (!game.pressed || !in.pointer_held()) return;
    const double px = in.pointer_x(), py = in.pointer_y();
    move_held_cards(game.engine(), game.touch_list, px, py, game.mouse_offset_x, game.mouse_offset_y,
                    game.touch_card_seperation);
    // The flag is only ever raised here, so a pointer that wanders off and comes back to its
    // starting point still drops the cards.
    if (is_past_drag_offset(px, py, game.initial_mouse_x, game.initial_mouse_y, game.drag_offset)) game.drag = true;
}

// The first of the candidates (not the source) that takes the cards gets them.
template <class Code>
bool try_targets(Game_spider& game, int source, const std::vector<int>& candidates, Code code, const CardList& cards) {
    // The order of the candidates is their priority. Skipping the source matters for lanes alone:
    // pile 3 never equals lane 3, because the kinds differ.
    for (int i : candidates) {
        if (code(i) == SpiderListCode::lane(source)) continue;
        if (spd_apply_move(game, SpiderListCode::lane(source), code(i), cards)) return true;
    }
    return false;
}

std::vector<int> indices(int count) {
    std::vector<int> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out[i] = i;
    return out;
}

// The size test keeps longer runs away from the piles. Among lanes the lowest index that takes the
// run wins, so with lanes 2 and 6 both open to it, lane 2 gets it.
bool release_tap(Game_spider& game, int source, const CardList& cards) {
    if (cards.size() == 1 && try_targets(game, source, indices(static_cast<int>(game.foundation_list.size())),
                                         SpiderListCode::pile, cards))
        return true;
    return try_targets(game, source, indices(kSpiderLaneCount), SpiderListCode::lane, cards);
}

// Judges the drop by the centre of the run's first card, not by the pointer, so grabbing a card
// near its edge does not shift the target.
bool release_drop(Game_spider& game, int source, const CardList& cards) {
    const Card* lead = card_of(game, cards.front());
    if (!lead) return false;
    if (lead->y > game.tableau_y - game.card_h / 2 && lead->y < game.engine().room_height()) {
        game.lane_priority_list = drop_candidates(spd_lane_row(game), lead->x);
        return try_targets(game, source, game.lane_priority_list, SpiderListCode::lane, cards);
    }
    if (std::abs(lead->y - game.deck_y) < game.card_h / 2 && cards.size() == 1) {
        game.lane_priority_list = drop_candidates(spd_pile_row(game), lead->x);
        return try_targets(game, source, game.lane_priority_list, SpiderListCode::pile, cards);
    }
    return false;
}

void put_back(Game_spider& game, const CardList& cards) {
    spd_play_card_animation_click_down(game, cards);
    spd_reposition_table(game);
}

void release(Game_spider& game) {
    if (!game.pressed || !game.engine().input().pointer_released()) return;
    // A copy, so the run handed to the move and to the animations does not depend on what happens
    // to touch_list meanwhile.
    const CardList cards = game.touch_list;
    const std::optional<int> source = game.from_list ? spd_lane_of(game, *game.from_list) : std::nullopt;
    const bool tap = !game.drag;
    // The missing source is tested first because the next test dereferences from_list. A game that
    // ended while the cards were held takes no move either.
    if (!source || !still_in_source(*game.from_list, cards) || get_game_phase(game.rt()) == GamePhase::ended) {
        put_back(game, cards);
    } else if (!(tap ? release_tap(game, *source, cards) : release_drop(game, *source, cards))) {
        put_back(game, cards);
        if (tap) spd_play_card_animation_wiggle(game, cards);
    }
    game.pressed = false;
    game.touch_list.clear();
    game.drag = false;
}

// The clock of a Spider game is stored in the Spider section, never in the Klondike one.
void run_clock(Game_spider& game) {
    // The phase test stands first, so the clock advances only in a running game, and the time is
    // saved only when the advance reports true.
    if (get_game_phase(game.rt()) == GamePhase::running && advance_game_clock(game.rt())) save_game_spider_time(game.rt());
}

// On every platform: one undo while the back key undoes, else the app ends.
void back_key(Game_spider& game) {
    Runtime& rt = game.rt();
    if (!game.engine().input().key_pressed(kKeyBack) || !is_card_touch_enabled(rt)) return;
    if (game.android_back_button_undo) spd_press_undo(rt);
    else game.engine().request_quit();
}

// The settings window's switches reach the Klondike table through their hooks; the Spider table takes
// their values each step: tap to move and the back key's undo for the next press, and a change of hand
// (the switch or key Q) mirrors the table at once.
void follow_settings(Game_spider& game) {
    Runtime& rt = game.rt();
    game.tap_to_move = get_setting_tap_to_move(rt);
    game.android_back_button_undo = get_setting_android_back_button(rt);
    const double wanted = is_player_left_handed(rt) ? -1 : 1;
    // Compares the setting with the hand the lanes are laid out for, so the mirroring below runs
    // once per change and not in every step.
    if (wanted == spd_hand_coeff(game)) return;
    spd_terminate_card_animations(game.rt());
    // Lanes first, then cards, which take their places from them; spd_hand_coeff reads the lanes
    // too and gives the new sign only after this call.
    spd_set_position_variables(game, game.board_x, game.board_y);
    spd_set_all_card_positions(game);
    game.left_hand_coeff = spd_hand_coeff(game);
}

} // namespace

// Settings go first because the press copies tap_to_move into drag. The release follows the hold,
// whose drag flag decides between tap and drop.
void spd_step_input(Game_spider& game) {
    follow_settings(game);
    press(game);
    hold(game);
    release(game);
    run_clock(game);
    back_key(game);
    spd_step_developer_keys(game);
}

} // namespace kl
