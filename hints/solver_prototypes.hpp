#pragma once
// Developer tools beside the move finder: the board dump to the debug log (desktop build only), the
// list of every move the finder sees, and an earlier attempt at dealing winnable games with its own
// shorter move rules. Nothing in the game calls the move list or the solvable-deal prototype.
#include <string>
#include <vector>

#include "core/board.hpp"

namespace kl {

class Runtime;

// ---- Board dump ----

std::string kln_debug_print_board_get_suit_symbol(Suit suit);      // "♦" "♣" "♥" "♠"
std::string kln_debug_print_board_get_card_character(int number); // "A", "2".."10", " J", "Q", "K"
// Suit symbol and rank of a card id.
std::string kln_debug_print_board_create_card_string_via_card_id(int card_id);
// The same, followed by "•" when the card lies face down.
std::string kln_debug_print_board_create_card_string_via_object(const BoardCard& card);
// The dump: foundations, the waste's top three and the stock, then the lanes row by row.
std::string kln_debug_board_text(const Board& board);
// Writes the dump to the debug log on the desktop build while the log is on; the text is not even built
// otherwise, nor on phones and tablets.
void kln_debug_print_board(Runtime& rt, const Board& board);

// ---- Every move the finder sees ----

// The finder's list mode. On the desktop build the list is logged one move per line.
std::vector<std::string> kln_find_move_list(Runtime& rt, const Board& board, bool vegas);

// ---- Solvable-deal prototype ----

struct AlgoCard {
    int unique_id = 0;
    int card_id = 0;
    int card_number = 1;
    Suit card_suit = Suit::diamonds;
    CardColor card_color = CardColor::red;
    Orientation card_orientation = Orientation::down;
};

AlgoCard kln_create_algo_card(int unique_id, int card_id, Orientation orientation);

// Deals a board of its own and logs it, then stops before any search: the search it was meant to run
// never got a way to apply its moves.
void kln_create_solvable_game(Runtime& rt, bool vegas, int draw_amount);
// The same with the scoring (standard or Vegas) and the draw amount (1 or 3) picked at random.
void kln_create_solvable_game_random(Runtime& rt);
// The older, shorter move rules: no safety test, no emptying of lanes for kings, no lookahead. Logs the
// move it finds; returns its move string or "".
std::string kln_solvable_game_find_move(Runtime& rt, const Board& board, bool vegas);

} // namespace kl
