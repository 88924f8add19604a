#pragma once
// The move history of the game object: one text entry per change the player makes (a stock draw, a
// recycle of the waste, a card move), and undo and redo without limit, which replay the recorded changes
// backwards or again with their points, card turns, animations and sounds.
//
// An entry is "from|to|cards|revealed": two list codes, the moved card ids joined by "a" ("12a25a3", ""
// for a recycle) and "y" when the move turned a face-down lane card up, else "n". A draw of 12, 25 and 3
// is "D|O|12a25a3|n", a recycle "D|O||n". Replaying uses only the card count: the last k cards move.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"

namespace kl {

class Game;
class Runtime;

// One entry read back.
struct HistoryStep {
    ListCode from = ListCode::stock;
    ListCode to = ListCode::waste;
    int card_count = 0;
    bool revealed = false;

    // A draw from the stock (k > 0) or a recycle of the waste (k = 0).
    bool is_stock_step() const { return from == ListCode::stock; }
};

// ---- Entry texts ----

std::string create_card_list_string(const std::vector<int>& card_ids);
std::string create_card_list_string(Runtime& rt, const CardList& cards);
// Letters "a" plus one, or 0 for "".
int get_card_count_from_card_string(std::string_view text);
std::string_view get_revealed_code(bool revealed);
bool was_last_card_revealed(std::string_view code);
std::string create_history_string(ListCode from, ListCode to, std::string_view card_list, bool revealed);
// The same with the two list codes given as their texts, for a table with lists of its own.
std::string create_history_string(std::string_view from, std::string_view to, std::string_view card_list, bool revealed);

// The four fields of an entry whose card list and turn-up code are well formed; the list codes are left
// to the table that reads them.
struct HistoryFields {
    std::string_view from, to;
    int card_count = 0;
    bool revealed = false;
};
std::optional<HistoryFields> split_history_entry(std::string_view entry);
// Only entries the game itself can write: a stock step goes from "D" to "O" and reveals nothing; a card
// move takes at least one card from a waste, foundation or lane to another foundation or lane.
std::optional<HistoryStep> parse_history_step(std::string_view entry);

// ---- Lists of the game object by code ----

// The code of one of the game's thirteen lists; nothing for any other list.
std::optional<ListCode> get_list_code(const Game& game, const CardList* list);
std::optional<ListCode> get_list_code(const Game& game, const std::vector<int>* list);
// The card list a code names; nullptr for the stock, which holds bare ids (game.deck_list).
CardList* get_list_by_code(Game& game, ListCode code);

// ---- Recording, undo and redo ----

// Records a change that has just been made: drops the redo tail, appends the entry, points at it and
// counts a move. Does nothing without a game object.
void add_history_step(Runtime& rt, ListCode from, ListCode to, const std::vector<int>& card_ids, bool revealed);
// The recording part alone, on any history: drops the entries after last_move, appends the entry, points
// last_move at it and counts a move.
void append_history_entry(Runtime& rt, std::vector<std::string>& history, int& last_move, std::string entry);
void add_history_step(Runtime& rt, ListCode from, ListCode to, const CardList& cards, bool revealed);

// n > 0 undoes n entries, n < 0 redoes -n. Returns whether anything changed; then the moves (and for an
// undo the undos) are counted, the game is saved and the end check runs. Entries that do not fit the
// table (a damaged history) are refused as a whole, changing nothing.
bool kln_undo(Runtime& rt, int n);
// Undo and redo of one entry, refused while a card animation plays.
bool kln_press_undo(Runtime& rt);
void kln_press_redo(Runtime& rt);

} // namespace kl
