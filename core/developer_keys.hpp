#pragma once
// The developer keys of the desktop build: a keyboard map, tested every frame as the last part of the
// game object's step, that restarts, deals, replays, undoes and redoes without limit, opens windows with
// sample values, changes coins, hand, orientation and language, and drives auto-complete and the move
// finder. Phones and tablets have none of them.
namespace kl {

class Game;
class Runtime;

// Key codes: upper-case ASCII for letters and digits.
enum class DeveloperKey : int {
    back = 8,
    space = ' ',
    new_deal = 'N',
    how_to_play = 'A',
    replay = 'B',
    hint = 'H',
    win = 'K',
    end_window = 'E',
    challenge_window = 'W',
    undo = 'U',
    redo = 'I',
    undo_forever = 'F',
    redo_forever = 'R',
    draw_amount = 'C',
    coins_more = 'M',
    coins_less = 'T',
    hand = 'Q',
    delete_save = '1',
    auto_complete = '2',
    find_move = '3',
    auto_solve = '4',
    rate_window = '5',
    orientation = '8',
    prev_language = '9',
    next_language = '0',
};

inline constexpr double kDeveloperCoinsMore = 1000;
inline constexpr double kDeveloperCoinsLess = 500;

// On the desktop build only: each key acts in the frame it was pressed, in the order of the map; then the
// repeating undo or redo runs.
void game_step_developer_keys(Game& game);

// ---- Shared by the key maps of every table with a history (Klondike's and Spider's) ----

// While a repeat is on, one step is undone or redone with the table's own one-step functions, until the
// history's start or end is reached.
template <class Table>
void repeat_undo_redo(Table& table, void (*undo_one)(Table&), void (*redo_one)(Table&)) {
    if (table.undo_forever) {
        undo_one(table);
        if (table.history_last_move < 0) table.undo_forever = false;
    }
    if (table.redo_forever) {
        redo_one(table);
        if (table.history_last_move >= static_cast<int>(table.history.size()) - 1) table.redo_forever = false;
    }
}

// The language step places on (-1 the previous, +1 the next, wrapping round), logged after the label.
void step_developer_language(Runtime& rt, int step, const char* label);

} // namespace kl
