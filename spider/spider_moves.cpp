/*
 * Carries out a stock press or a card move by changing the card lists first and sliding the cards
 * to fit them afterwards. A press deals one group, while a move is tested against its target and
 * then shifts cards between two lists. Both add a history step before they save, so the stored
 * game includes it. The stock exists twice, as records in deck_list and as face-down fan cards,
 * and dealing or taking back must change both.
 */
#include "spider/spider_moves.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/move_rules.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_game.hpp"
#include "spider/spider_layout.hpp"
#include "spider/spider_saves.hpp"

namespace kl {

namespace {

BoardList board_list_of(const Game_spider& game, const CardList& list) {
    BoardList out;
    for (Handle<Card> h : list)
        if (const Card* card = game.engine().get(h)) out.push_back({card->card_id, card->card_orientation});
    return out;
}

// The record a card of the table was made from.
SpiderCardRecord record_of(const Card& card) { return {card.unique_id, card.card_id}; }

} // namespace

// Only the front card is compared with the target; the caller must pass a proper group, as the
// order of the cards behind it is not tested here. An unknown list code, an empty group or a lead
// handle without a card is refused.
bool spd_card_list_accepts(Game_spider& game, SpiderListCode target, const CardList& cards) {
    const CardList* list = spd_list_by_code(game, target);
    const Card* lead = cards.empty() ? nullptr : game.engine().get(cards.front());
    if (!list || !lead) return false;
    if (target.kind == SpiderListCode::Kind::pile)
        return cards.size() == 1 && foundation_accepts(board_list_of(game, *list), lead->card_id);
    return lane_accepts(board_list_of(game, *list), lead->card_id);
}

void spd_flip_card(Game_spider& game, Card& card, Orientation orientation, bool animate) {
    // The side changes before the animation starts, so a save made while the card is still turning
    // already stores the new side.
    card.card_orientation = orientation;
    if (animate) spd_play_card_animation_flip(game, card.handle<Card>());
    else set_card_visual(card, card.card_id, orientation);
}

bool spd_reveal_last_card_of_lane(Game_spider& game, CardList& list, bool animate) {
    if (!spd_lane_of(game, list) || list.empty()) return false;
    Card* last = game.engine().get(list.back());
    if (!last || last->face_up()) return false;
    spd_flip_card(game, *last, Orientation::up, animate);
    return true;
}

void spd_reposition_table(Game_spider& game) {
    std::vector<SpiderPlacement> ends = spd_fan_placements(game);
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        spd_calc_lane_card_seperation(game, i);
        const std::vector<SpiderPlacement> lane = spd_lane_placements(game, i);
        ends.insert(ends.end(), lane.begin(), lane.end());
    }
    spd_play_card_slide(game, ends);
}

// Each record of the group becomes a face-up card on its lane, set at the stock's place above every
// resting card, and the group's fan card goes.
bool spd_deal_stock_group(Game_spider& game) {
    if (game.deck_list.empty()) return false;
    // Moved out before pop_back, which destroys the element back() refers to.
    const SpiderStockGroup group = std::move(game.deck_list.back());
    game.deck_list.pop_back();
    for (int i = 0; i < kSpiderLaneCount && i < static_cast<int>(group.size()); ++i) {
        const Handle<Card> h = create_card_spider(game, group[i].unique_id, group[i].card_id, Orientation::up);
        if (Card* card = game.engine().get(h)) set_card_position(*card, game.deck_x, game.deck_y, game.click_depth - i);
        game.tableau_list[i].push_back(h);
    }
    if (!game.deck_card_face_list.empty()) {
        game.engine().destroy(game.deck_card_face_list.back());
        game.deck_card_face_list.pop_back();
    }
    spd_reposition_table(game);
    return true;
}

void spd_take_back_stock_group(Game_spider& game) {
    // Records are gathered in lane order, the order in which spd_deal_stock_group hands them out,
    // so a new deal returns each card to its lane. Moves made after the deal must be undone first,
    // since whatever lies on top of a lane is taken.
    SpiderStockGroup group;
    for (CardList& lane : game.tableau_list) {
        if (lane.empty()) continue;
        if (const Card* card = game.engine().get(lane.back())) group.push_back(record_of(*card));
        game.engine().destroy(lane.back());
        lane.pop_back();
    }
    game.deck_list.push_back(std::move(group));
    const Handle<Card> fan = create_card_spider(game, 0, 0, Orientation::down);
    if (Card* card = game.engine().get(fan)) set_card_position(*card, game.deck_x, game.deck_y, game.click_depth);
    game.deck_card_face_list.push_back(fan);
    spd_reposition_table(game);
}

bool spd_press_stock(Game_spider& game) {
    Runtime& rt = game.rt();
    if (game.deck_list.empty() || spd_is_card_animation_playing(rt)) return false;
    spd_deal_stock_group(game);
    start_game(rt);
    aud_play_card_shuffle(rt);
    // Right after the deal the last card of each lane is the dealt one, which gives the history
    // step its cards in lane order.
    CardList dealt;
    for (const CardList& lane : game.tableau_list)
        if (!lane.empty()) dealt.push_back(lane.back());
    spd_add_history_step(game, SpiderListCode::stock(), SpiderListCode::all_lanes(), dealt, false);
    save_game_spider(rt);
    spd_check_for_end_game(rt);
    return true;
}

bool spd_apply_move(Game_spider& game, SpiderListCode from, SpiderListCode to, const CardList& cards) {
    Runtime& rt = game.rt();
    CardList* source = spd_list_by_code(game, from);
    CardList* target = spd_list_by_code(game, to);
    // All refusals come before the first change, so a refused move leaves lists, history and save
    // as they were.
    if (!source || !target || from == to || !spd_card_list_accepts(game, to, cards)) return false;
    transfer_cards(*source, *target, cards);
    // The turn-up is stored with the step because the moved cards alone do not tell whether the
    // card beneath them was turned.
    const bool revealed = spd_reveal_last_card_of_lane(game, *source, true);
    spd_add_history_step(game, from, to, cards, revealed);
    save_game_spider(rt);
    spd_check_for_end_game(rt);
    spd_play_card_animation_click_down(game, cards);
    spd_reposition_table(game);
    start_game(rt);
    return true;
}

} // namespace kl
