#pragma once
// Where the Spider table lies: ten lanes one lane step apart around the board's centre (lane 0 on the
// left, or on the right for a left-handed player), the top row with the stock above the last lane and the
// completed piles above the first, each fanning towards the board's middle so the two never meet, and the
// card steps of each lane, shrunk so the longest lane still ends above the bottom bar. The card size and
// the lane step let the ten lanes fit the room in either orientation.
#include <optional>
#include <vector>

#include "core/card.hpp"
#include "core/card_input.hpp"

namespace kl {

class Game_spider;
class Runtime;

// ---- Named sizes ----
inline constexpr double kSpiderRoomMargin = 5;            // room pixels beside the outer lanes, at least
inline constexpr double kSpiderCardGapCards = 1.0 / 30;   // the smallest gap between lanes, in card widths
inline constexpr double kSpiderMaxLaneGapCards = 0.25;    // the largest gap between lanes, in card widths
inline constexpr double kSpiderFanStepCards = 0.4;        // step of the stock and completed-pile fans
inline constexpr double kSpiderDockCards = 1.12;          // card heights from the top row to the lane tops
inline constexpr double kSpiderBoardMargin = 16;
inline constexpr double kSpiderNoTableLaneHeight = 100;

// The board-position keys a Spider table reads; the registry holds none of them, so each has a default
// here: the room's horizontal centre for the board's x, and for the portrait top row the Klondike
// table's (a quarter of the room down), never above the room just below the top bar.
inline constexpr std::string_view kSpiderBoardXPortraitKey = "SETTING_KLONDIKE_BOARD_X_PORTRAIT";
inline constexpr std::string_view kSpiderBoardXLandscapeKey = "SETTING_KLONDIKE_BOARD_X_LANDSCAPE";
inline constexpr std::string_view kSpiderBoardYPortraitKey = "SETTING_KLONDIKE_BOARD_Y_PORTRAIT";
inline constexpr double kSpiderBoardYPortraitRoomShare = 0.25;

// Where a card comes to rest.
struct SpiderPlacement {
    Handle<Card> card;
    double x = 0, y = 0;
    int depth = 0;
};

// The layout at creation: card size and scale, the spacings, the board's position for the orientation,
// the lane step bounds, every place and every lane's steps, the depths. Moves no card.
void spd_init_layout(Game_spider& game);
// Lays the board out around centre x bx and top-row y by, with every lane's steps; moves no card.
void spd_set_position_variables(Game_spider& game, double bx, double by);
void spd_calc_lane_card_seperation(Game_spider& game, int lane);
// From the top row's upper edge to the top of the bottom bar (or the room's bottom), less the margins.
double spd_get_board_height(const Game_spider& game);
double spd_get_max_allowed_lane_height(const Game_spider& game);
double spd_get_max_allowed_lane_height(Runtime& rt); // 100 without a Spider table
// Nine lane steps and a card.
double spd_get_board_width(const Game_spider& game);

// Every card at its resting place at once, then the shadows.
void spd_set_all_card_positions(Game_spider& game);
void spd_set_all_card_shadows(Game_spider& game);
// A completed pile's own cards lie beneath its fan card, off the table: they are not drawn.
void spd_hide_pile_cards(Game_spider& game);

// The resting places of one lane's cards; of the two fans' cards and the completed piles' cards.
std::vector<SpiderPlacement> spd_lane_placements(const Game_spider& game, int lane);
std::vector<SpiderPlacement> spd_fan_placements(const Game_spider& game);
// x of fan card i of the stock and of the completed piles.
double spd_deck_fan_x(const Game_spider& game, int i);
double spd_foundation_fan_x(const Game_spider& game, int i);

// The ten lanes and the completed piles as rows for the hit and drop tests.
PileRow spd_lane_row(const Game_spider& game);
PileRow spd_pile_row(const Game_spider& game);

// +1 while lane 1 lies right of lane 0, else -1.
double spd_hand_coeff(const Game_spider& game);
// The lane index of a list of the table, if it is a lane.
std::optional<int> spd_lane_of(const Game_spider& game, const CardList& list);

} // namespace kl
