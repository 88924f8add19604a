#pragma once
// The Klondike table: the stock, the waste, four foundations and seven lanes with every card on them, the
// table geometry, the card in hand and the settings copies that input needs. Exactly one exists while the
// game room is shown; operations elsewhere reach it through get_game() and use its lists directly.
#include <array>
#include <string>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"
#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Engine;
class Runtime;

class Game : public Instance {
public:
    // Drawn beneath every card: resting cards lie at 0 and below.
    static constexpr int kDepth = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // ---- Card lists: the 52 cards of a deal are held exactly once across them. ----
    std::vector<int> deck_list;                  // the stock as card ids, index 0 drawn next
    CardList open_deck_list;                     // the waste, last on top
    std::array<CardList, 4> foundation_list;     // ace first, last on top
    std::array<CardList, 7> tableau_list;        // index 0 deepest, last exposed
    CardList touch_list;                         // cards in hand
    std::vector<int> lane_priority_list;         // drop order scratch
    std::vector<std::string> history;            // move history entries
    int history_last_move = -1;

    // ---- Play state ----
    int draw_card_amount = 1;
    int deck_pass_through = 0;
    CardList* from_list = nullptr; // the list the cards in hand come from (one of the lists above)
    CardList* to_list = nullptr;

    // ---- Lift and shadow constants, copied by every new card ----
    double card_y_offset_min = 0, card_y_offset_max = -7;
    double card_x_offset_min = 0, card_x_offset_max = -4;
    double card_shadow_y_offset_min = 5, card_shadow_y_offset_max = 20;
    double card_shadow_x_offset_min = 4, card_shadow_x_offset_max = 19;
    double card_shadow_alpha = 0.36;
    double card_shadow_margin = 9;
    double card_back_shadow_y_offset = 4;

    // ---- Geometry ----
    double card_w = 0, card_h = 0;
    double board_margin = 16;
    double dock_seperation = 0;
    double lane_seperation = 0;
    double open_deck_seperation = 0;
    double board_x = 0, board_y = 0;
    double closed_card_seperation_min = 0, closed_card_seperation_max = 0;
    double open_card_seperation_max = 0;
    std::array<double, 7> closed_card_seperation{};
    std::array<double, 7> open_card_seperation{};
    double deck_x = 0, deck_y = 0, open_deck_x = 0;
    std::array<double, 4> foundation_x{};
    std::array<double, 7> tableau_x{};
    double tableau_y = 0;
    int base_depth = 0, click_depth = -100;
    double vegas_ui_alpha = 0.5;

    // ---- Input ----
    bool pressed = false;
    double mouse_offset_x = 0, mouse_offset_y = 0;
    double drag_offset = 9;
    bool drag = false;
    double initial_mouse_x = 0, initial_mouse_y = 0;
    double touch_card_seperation = 0;
    double left_hand_coeff = 1;

    // ---- Art and setting copies ----
    int cardback_sprite = -1;
    int card_placeholder_sprite = -1;
    bool solvable_deals = false;
    bool tap_to_move = true;
    bool android_back_button_undo = true;
    bool undo_forever = false, redo_forever = false;
};

// The one game object, or nullptr outside the game room.
Game* get_game(Runtime& rt);

// Lets the setters of the copied settings reach the game object while one exists.
void install_game_setting_hooks(Runtime& rt);

// ---- Card-list operations of every move ----

// Removes and returns the stock's next card id; -1 (no card) when the stock is empty.
int draw_from_deck(Game& game);
// Appends each given card to the target and removes it from the source, in the given order.
void transfer_cards(CardList& from, CardList& to, const CardList& cards);
// Sets the card's side and its picture. With animate on, this is where the flip animation will start.
void flip_card(Card& card, Orientation orientation, bool animate = true);
// Turns up the last card of a lane when it lies face down; false for any other list or card.
bool reveal_last_card_of_lane(Game& game, CardList& list, bool animate = true);
// Destroys every card the list holds (gone entries skipped) and empties it.
void clear_list_with_objects(Engine& engine, CardList& list);

// ---- The table as a plain value ----

Board game_to_board(const Game& game);
// Replaces the table's cards with new card instances made from the board (cards not yet placed).
void game_load_board(Game& game, const Board& board);

} // namespace kl
