#pragma once
// Spider, the second patience game kept beside Klondike: 104 cards made from one to four suits, ten
// lanes, a stock of five groups of ten that a press deals out one face-up card onto each lane, and the
// completed piles, eight of which end the game. Nothing in the game offers it to the player:
// start_spider_game (the screenshot tool and the tests) puts a Spider table in place of the Klondike one.
//
// Game_spider runs on the shared cards, counters, game phase, clock, history entries, move rules and
// feedback; its lists, layout, card animations and save sections ("spider", "spider_replay") are its own,
// and it never reads or writes the Klondike table or the Klondike sections. What a tap or a drop may do is
// decided by the Klondike lane and foundation rules; no Spider rule beyond them is part of this table.
#include <array>
#include <string>
#include <vector>

#include "core/card.hpp"
#include "engine/instance.hpp"

namespace kl {

class Runtime;

inline constexpr int kSpiderLaneCount = 10;
inline constexpr int kSpiderCardCount = 104;
inline constexpr int kSpiderGroupSize = kSpiderLaneCount; // one card of a stock group for each lane
inline constexpr int kSpiderStockGroups = 5;
inline constexpr int kSpiderPilesToWin = 8;
inline constexpr int kSpiderMaxSuits = 4;
// Lanes 0 to 3 take one card more than the others, so that 54 cards are dealt and 50 make the stock.
inline constexpr int kSpiderLongLanes = 4;
inline constexpr int kSpiderLongLaneCards = 6;
inline constexpr int kSpiderShortLaneCards = 5;

// A card of the deal before it lies on the table: its place in the deal order before the shuffle tells
// copies of one card id apart.
struct SpiderCardRecord {
    int unique_id = 0;
    int card_id = 0;
    friend bool operator==(const SpiderCardRecord&, const SpiderCardRecord&) = default;
};
// Ten records, in dealing order: record i goes onto lane i.
using SpiderStockGroup = std::vector<SpiderCardRecord>;

// The card id of the record at place unique_id of a deal of number_of_suits suits: 51 (the king of
// spades) down, one suit's thirteen ids after another, over again once the suits are used up.
int spider_card_id(int unique_id, int number_of_suits);

class Game_spider : public Instance {
public:
    // Drawn beneath every card, like the Klondike table.
    static constexpr int kDepth = 1;

    explicit Game_spider(int suits = 1) : number_of_suits(suits) {}

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    int number_of_suits = 1; // of the next new deal

    // ---- Lists: the 104 cards are held exactly once across the stock, the lanes and the piles ----
    std::vector<SpiderStockGroup> deck_list;             // the stock; the last group is dealt first
    std::array<CardList, kSpiderLaneCount> tableau_list; // index 0 deepest, last on top
    std::vector<CardList> foundation_list;               // the completed piles, bottom card first
    CardList deck_card_face_list;                        // one face-down card per stock group: the stock fan
    CardList foundation_card_face_list;                  // one face-down card per completed pile
    CardList touch_list;                                 // cards in hand
    std::vector<int> lane_priority_list;                 // drop order scratch
    std::vector<std::string> history;
    int history_last_move = -1;
    CardList* from_list = nullptr; // the lane the cards in hand come from

    // ---- Lift and shadow constants ----
    double card_y_offset_max = -7, card_y_offset_min = 0;
    double card_x_offset_max = -4, card_x_offset_min = 0;
    double card_shadow_y_offset_max = 19, card_shadow_y_offset_min = 6;
    double card_shadow_x_offset_max = 18, card_shadow_x_offset_min = 5;
    double card_shadow_alpha = 0.36;

    // ---- Geometry ----
    double card_w = 0, card_h = 0;
    double cards_scale = 1; // cards are drawn at this scale of the main deck's art
    double board_margin = 16;
    double dock_seperation = 0;
    double lane_seperation = 0;
    double deck_seperation = 0, foundation_seperation = 0;
    double board_x = 0, board_y = 0;
    double deck_x = 0, deck_y = 0;
    std::array<double, kSpiderLaneCount> tableau_x{};
    double tableau_y = 0;
    double foundation_x = 0;
    double closed_card_seperation_min = 0, closed_card_seperation_max = 0;
    double open_card_seperation_max = 0;
    std::array<double, kSpiderLaneCount> closed_card_seperation{};
    std::array<double, kSpiderLaneCount> open_card_seperation{};
    int base_depth = 0, click_depth = -100;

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
    bool tap_to_move = true;
    bool android_back_button_undo = true;
    double vegas_ui_alpha = 0.5;
    bool undo_forever = false, redo_forever = false;
};

// The Spider table, or nullptr when none is in play.
Game_spider* get_game_spider(Runtime& rt);

// Puts a Spider table in place of the Klondike one in the running room: the Klondike table and its card
// animations go (its saved game stays as it is), and the Spider table resumes the saved Spider game, or
// deals number_of_suits (1 to 4) when there is none or it cannot be read.
Game_spider* start_spider_game(Runtime& rt, int number_of_suits);

// A new deal of number_of_suits suits (1 to 4): 104 records shuffled with the game's random generator,
// six cards onto each of lanes 0 to 3 and five onto the others (only each lane's last card face up), the
// other 50 grouped in tens for the stock; fresh counters and history; saved as the game in play and as
// its replay copy. The cards are not placed.
void create_new_game_spider(Game_spider& game, int number_of_suits);

// A card of the Spider table: the shared card with the record's ids, drawn at the table's card scale,
// with the table's resting shadow.
Handle<Card> create_card_spider(Game_spider& game, int unique_id, int card_id, Orientation orientation);

// Destroys every card of the table and empties every list (not the history).
void clear_spider_table(Game_spider& game);

} // namespace kl
