#pragma once
// What changes the Spider table: a stock press deals the last stock group, one face-up card onto each lane
// from the stock's place, and the cards slide to their lanes, spaced anew; a move takes a card and every
// card above it from a lane to the end of another lane or a completed pile. Each is followed, in this
// order, by the turn-up of a face-down card left on top of the source lane, a history entry, the save,
// the end check and the slides. Moves score no points: the points rule belongs to Klondike.
//
// What takes cards is the Klondike rule: a lane takes a king as lead card when empty, else a lead card of
// the other colour and one lower than its top card; a completed pile takes one card, an ace when empty,
// else the next card of its suit.
#include "core/card.hpp"
#include "spider/spider_history.hpp"

namespace kl {

class Game_spider;

// The player's stock press: nothing when the stock is empty or a card animation plays; else the deal,
// the start of the game, the shuffle sound, a history entry, the save and the end check.
bool spd_press_stock(Game_spider& game);
// The player's move of cards (a face-up card and every card above it in a lane) to a target that takes
// them; the game starts. Nothing happens for a target that refuses them.
bool spd_apply_move(Game_spider& game, SpiderListCode from, SpiderListCode to, const CardList& cards);
bool spd_card_list_accepts(Game_spider& game, SpiderListCode target, const CardList& cards);

// ---- Parts of the above that undo and redo replay ----
// Deals the last stock group onto the lanes with their slides; false for an empty stock.
bool spd_deal_stock_group(Game_spider& game);
// Takes each lane's top card back into a new last stock group (a deal undone).
void spd_take_back_stock_group(Game_spider& game);
// Turns up the last card of a lane when it lies face down; false for any other list or card.
bool spd_reveal_last_card_of_lane(Game_spider& game, CardList& list, bool animate = true);
// Turns a card to the side, with the turn animation or at once.
void spd_flip_card(Game_spider& game, Card& card, Orientation orientation, bool animate = true);
// Every lane spaced anew and its cards sliding to their places, and the fans with them; raised cards take
// their resting depths at the end.
void spd_reposition_table(Game_spider& game);

} // namespace kl
