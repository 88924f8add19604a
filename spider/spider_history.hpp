#pragma once
// The Spider table's history: one entry per stock press and per move, in the shared entry form
// "from|to|cards|revealed" (see core/history.hpp), with the table's own list codes: "D" the stock,
// "T0".."T9" the lanes, "F0", "F1", ... the completed piles, and "T" alone for all ten lanes at once. A
// stock press that dealt 51, 40, ... is "D|T|51a40a...|n"; a run of two from lane 3 to lane 7 that
// turned lane 3's new top card up is "T3|T7|12a11|y". Undo and redo walk it without limit, with the
// moves' animations and sounds; the table's own keys and the back key reach them.
#include <optional>
#include <string>
#include <string_view>

#include "core/card.hpp"

namespace kl {

class Game_spider;
class Runtime;

struct SpiderListCode {
    enum class Kind { stock, all_lanes, lane, pile };
    Kind kind = Kind::stock;
    int index = 0; // of a lane or a pile
    friend bool operator==(const SpiderListCode&, const SpiderListCode&) = default;

    static SpiderListCode stock() { return {Kind::stock, 0}; }
    static SpiderListCode all_lanes() { return {Kind::all_lanes, 0}; }
    static SpiderListCode lane(int i) { return {Kind::lane, i}; }
    static SpiderListCode pile(int k) { return {Kind::pile, k}; }
};

std::string spider_list_code_text(SpiderListCode code);
std::optional<SpiderListCode> parse_spider_list_code(std::string_view text);

struct SpiderHistoryStep {
    SpiderListCode from, to;
    int card_count = 0;
    bool revealed = false;
    bool is_stock_step() const { return from.kind == SpiderListCode::Kind::stock; }
};
// Only entries the table writes: a stock press deals ten cards from "D" to "T" and turns nothing; a
// move takes at least one card from a lane to another lane or a pile.
std::optional<SpiderHistoryStep> parse_spider_history_step(std::string_view entry);

// The card list a lane or pile code names on the table; nullptr for the stock, "T" or a pile not there.
CardList* spd_list_by_code(Game_spider& game, SpiderListCode code);

// Records a change just made and counts a move.
void spd_add_history_step(Game_spider& game, SpiderListCode from, SpiderListCode to, const CardList& cards, bool revealed);

// n > 0 undoes n entries, n < 0 redoes -n, clamped to the history. Returns whether anything changed; then
// the moves (and for an undo the undos) are counted, the game is saved and the end check runs. A walk
// that does not fit the table (a damaged history) is refused whole.
bool spd_undo(Runtime& rt, int n);
// One undo, refused while a card animation plays.
bool spd_press_undo(Runtime& rt);

} // namespace kl
