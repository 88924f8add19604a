#pragma once
// The Spider table's developer keys (desktop build only), tested every frame as the last part of its
// step, and the earned-coins toast that key T shows. The keys that would reach the Klondike table act on
// the Spider one instead (N deals, B replays, U / I / F / R undo and redo its history) or do nothing (C,
// the draw amount; 3 and 4, the Klondike move finder and solver).
#include "ui/toast.hpp"

namespace kl {

class Game_spider;
class Runtime;

enum class SpiderDeveloperKey : int {
    space = ' ',
    new_deal = 'N',
    replay = 'B',
    hint = 'H',
    win = 'K',
    end_window = 'E',
    earned_coins = 'T',
    undo = 'U',
    redo = 'I',
    undo_forever = 'F',
    redo_forever = 'R',
    draw_amount = 'C',
    coins_more = 'M',
    hand = 'Q',
    delete_save = '1',
    auto_complete = '2',
    find_move = '3',
    auto_solve = '4',
    rate_window = '5',
    prev_language = '9',
    next_language = '0',
};

inline constexpr int kSpiderToastCoins = 500;

// "Coins won +500" (the number first in a right-to-left language), shown as a toast.
class earned_coins_toast : public toast {
public:
    void on_create() override;
    void set_coins(int coins);
};

void create_earned_coins_toast(Runtime& rt, int coins);

void spd_step_developer_keys(Game_spider& game);

} // namespace kl
