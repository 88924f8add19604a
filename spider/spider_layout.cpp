/*
 * Works out where the table's cards rest and puts them there. Card size, spacings and the board's
 * centre come from the room and the deck art; from these follow the x of each lane, the corners
 * for stock and piles, and each lane's card steps, all kept in the game. Placement lists are then
 * built from the stored numbers and the card lists, and applied to the cards. The order counts:
 * sizes before positions, positions before placements, and a lane whose cards have changed needs
 * its steps worked out again first.
 */
#include "spider/spider_layout.hpp"

#include <algorithm>
#include <cmath>

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "spider/spider_game.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

constexpr double kCentreLaneOffset = (kSpiderLaneCount - 1) / 2.0; // lane 0 lies 4.5 steps left of the centre

const Controls_Overlay* overlay_of(const Game_spider& game) { return game.engine().first<Controls_Overlay>(); }

// A board-position key's value, or the default since the registry has no such key.
double board_setting(Runtime& rt, std::string_view key, double def) {
    const std::optional<SettingValue> value = get_setting_value(rt, key);
    return value ? value->as_real() : def;
}

// The top row's y when it stands just below the top bar.
double below_top_bar(const Game_spider& game) {
    // Half a card is added because the row's y is the centre of its cards. Without an overlay the
    // distance is measured from y 0.
    const double below_bar = game.board_margin + game.card_h / 2;
    const Controls_Overlay* overlay = overlay_of(game);
    if (!overlay) return below_bar;
    // The bar's y is its centre, so half its scaled height leads to its lower edge: y 30, scale 1,
    // height 60, margin 16 and card_h 90 give 60 + 16 + 45 = 121.
    return overlay->top_bar_y + overlay->top_bar_sprite_y_scale * overlay->top_bar_height / 2 + below_bar;
}

// The board's centre held so that the whole board stays a margin inside the room; a board wider than
// that is centred.
double held_board_x(const Game_spider& game, double x) {
    const double room_w = game.engine().room_width();
    const double half = spd_get_board_width(game) / 2;
    const double lo = half + game.board_margin, hi = room_w - half - game.board_margin;
    // std::clamp needs lo <= hi, hence the test. In a room of 400 with margin 16, a board of 300
    // may centre between 166 and 234, so x 100 becomes 166; a board of 380 gives 206 and 194 and
    // is centred at 200.
    return lo <= hi ? std::clamp(x, lo, hi) : room_w / 2;
}

CardDepthBand depth_band(const Game_spider& game) { return {game.base_depth, game.click_depth}; }

} // namespace

void spd_init_layout(Game_spider& game) {
    Runtime& rt = game.rt();
    Graphics& gfx = game.engine().gfx();
    const double room_w = game.engine().room_width(), room_h = game.engine().room_height();
    const int main_deck = get_deck_sprite(rt, kDefaultThemeId);
    const double art_w = gfx.sprite_width(main_deck), art_h = gfx.sprite_height(main_deck);
    // Ten cards, nine of the smallest gaps and the two margins fill the room's width at the most.
    const double gap = art_w * kSpiderCardGapCards;
    // Room 600 and art 100 wide: (600 - 10 - 9 * 3.33) / 1000 = 0.56, so cards are 56 wide. Art
    // without width takes 1 and avoids the division by zero.
    const double share = art_w > 0 ? (room_w - 2 * kSpiderRoomMargin - (kSpiderLaneCount - 1) * gap) / (kSpiderLaneCount * art_w) : 1;
    // The upper bound keeps cards from growing beyond their art in a wide room.
    game.cards_scale = std::clamp(share, 0.0, 1.0);
    game.card_w = art_w * game.cards_scale;
    game.card_h = art_h * game.cards_scale;
    game.board_margin = kSpiderBoardMargin;
    game.dock_seperation = kSpiderDockCards * game.card_h;
    // What the cards leave over is shared among the nine gaps. In the example above 600 - 10 - 560
    // = 30 gives gaps of 3.33 and a lane step of 59.33; a wider room stops at a quarter card.
    const double free_w = room_w - 2 * kSpiderRoomMargin - kSpiderLaneCount * game.card_w;
    game.lane_seperation =
        game.card_w + std::clamp(free_w / (kSpiderLaneCount - 1), 0.0, game.card_w * kSpiderMaxLaneGapCards);
    game.deck_seperation = game.foundation_seperation = kSpiderFanStepCards * game.card_w;
    game.closed_card_seperation_min = game.card_h / 15;
    game.closed_card_seperation_max = game.card_h / 7;
    game.open_card_seperation_max = game.card_h / 3;
    const bool portrait = is_screen_orientation_portrait(rt);
    const double bx = board_setting(rt, portrait ? kSpiderBoardXPortraitKey : kSpiderBoardXLandscapeKey, room_w / 2);
    // Needs card_w and lane_seperation from above, since the board's width is made of them.
    game.board_x = held_board_x(game, bx);
    // y grows downwards, so the larger value is the lower place and keeps the row clear of the top
    // bar. Landscape reads no stored y.
    game.board_y = portrait ? std::max(board_setting(rt, kSpiderBoardYPortraitKey, room_h * kSpiderBoardYPortraitRoomShare),
                                       below_top_bar(game))
                            : below_top_bar(game);
    game.base_depth = 0;
    // Smaller depths lie in front: resting cards count down from 0, held ones from -100.
    game.click_depth = -100;
    spd_set_position_variables(game, game.board_x, game.board_y);
}

void spd_set_position_variables(Game_spider& game, double bx, double by) {
    // Read from the setting and not from spd_hand_coeff, which would report the lanes as they
    // stood before this call.
    const double c = is_player_left_handed(game.rt()) ? -1 : 1;
    game.board_x = bx;
    // Must be stored before the loop, because the lane steps depend on the allowed lane height,
    // which is measured from board_y.
    game.board_y = by;
    game.deck_y = by;
    game.tableau_y = game.deck_y + game.dock_seperation;
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        // With bx 300 and a lane step of 60, lane 0 lies at 300 - 270 = 30 and lane 9 at 570; for
        // the left hand the two change places.
        game.tableau_x[i] = bx + c * (i - kCentreLaneOffset) * game.lane_seperation;
        spd_calc_lane_card_seperation(game, i);
    }
    // Both corners are taken from the outer lanes, so stock and piles swap sides with them.
    game.foundation_x = game.tableau_x[0];
    game.deck_x = game.tableau_x[kSpiderLaneCount - 1];
}

void spd_calc_lane_card_seperation(Game_spider& game, int lane) {
    const CardList& cards = game.tableau_list[lane];
    const LaneStepBounds bounds{game.closed_card_seperation_min, game.closed_card_seperation_max,
                                game.open_card_seperation_max, spd_get_max_allowed_lane_height(game), game.card_h};
    // The steps depend on the card count and on the first face-up card, so they go stale when a
    // card is added, removed or turned.
    const LaneSteps steps = calc_lane_steps(bounds, static_cast<int>(cards.size()),
                                            find_first_open_card_index(game.engine(), cards));
    game.closed_card_seperation[lane] = steps.closed;
    game.open_card_seperation[lane] = steps.open;
}

double spd_get_board_height(const Game_spider& game) {
    double bottom = game.engine().room_height();
    // The bar's y is its centre, so this is its upper edge. The minimum keeps the room's bottom as
    // the limit if the bar stands lower.
    if (const Controls_Overlay* overlay = overlay_of(game))
        bottom = std::min(overlay->bottom_bar_y - overlay->bottom_bar_height / 2, bottom);
    return bottom - game.board_margin - (game.board_y - game.card_h / 2 - game.board_margin);
}

double spd_get_max_allowed_lane_height(const Game_spider& game) {
    // Cards of the top row and first lane cards are one dock step apart, so taking it off moves
    // the start from the top row's upper edge to that of the lanes.
    return spd_get_board_height(game) - game.dock_seperation - game.board_margin;
}

double spd_get_max_allowed_lane_height(Runtime& rt) {
    const Game_spider* game = get_game_spider(rt);
    return game ? spd_get_max_allowed_lane_height(*game) : kSpiderNoTableLaneHeight;
}

double spd_get_board_width(const Game_spider& game) { return (kSpiderLaneCount - 1) * game.lane_seperation + game.card_w; }

// Follows the lanes as laid out, not the setting, which is how the input step notices a change of
// hand. Equal positions count as +1.
double spd_hand_coeff(const Game_spider& game) { return game.tableau_x[1] - game.tableau_x[0] < 0 ? -1 : 1; }

// The fans open towards the board's middle: the stock's from the last lane, the piles' from the first.
double spd_deck_fan_x(const Game_spider& game, int i) { return game.deck_x - spd_hand_coeff(game) * i * game.deck_seperation; }

// The sign is opposite to the stock's. With a step of 24, fan card 2 of piles starting at 30 lies
// at 78, and that of a stock at 570 lies at 522.
double spd_foundation_fan_x(const Game_spider& game, int i) {
    return game.foundation_x + spd_hand_coeff(game) * i * game.foundation_seperation;
}

std::vector<SpiderPlacement> spd_lane_placements(const Game_spider& game, int lane) {
    std::vector<SpiderPlacement> out;
    const CardList& cards = game.tableau_list[lane];
    const int first_open = find_first_open_card_index(game.engine(), cards);
    for (int j = 0; j < static_cast<int>(cards.size()); ++j) {
        const double y = get_card_lane_y(game.tableau_y, j, first_open, game.closed_card_seperation[lane],
                                         game.open_card_seperation[lane]);
        // The depth falls by one per card, so each card lies in front of the one before it.
        out.push_back({cards[j], game.tableau_x[lane], y, -j});
    }
    return out;
}

// A completed pile's cards lie beneath its fan card; they are off the table and not drawn.
std::vector<SpiderPlacement> spd_fan_placements(const Game_spider& game) {
    std::vector<SpiderPlacement> out;
    for (int i = 0; i < static_cast<int>(game.deck_card_face_list.size()); ++i)
        out.push_back({game.deck_card_face_list[i], spd_deck_fan_x(game, i), game.deck_y, -i});
    for (int i = 0; i < static_cast<int>(game.foundation_card_face_list.size()); ++i)
        out.push_back({game.foundation_card_face_list[i], spd_foundation_fan_x(game, i), game.deck_y, -i});
    // The index here is the pile's, not the card's: all cards of pile k share the place of fan
    // card k.
    for (int k = 0; k < static_cast<int>(game.foundation_list.size()); ++k)
        for (Handle<Card> card : game.foundation_list[k]) out.push_back({card, spd_foundation_fan_x(game, k), game.deck_y, 0});
    return out;
}

void spd_set_all_card_positions(Game_spider& game) {
    Engine& engine = game.engine();
    // Handles that no longer lead to a card are passed over.
    auto place = [&](const std::vector<SpiderPlacement>& placements) {
        for (const SpiderPlacement& p : placements)
            if (Card* card = engine.get(p.card)) set_card_position(*card, p.x, p.y, p.depth);
    };
    for (int i = 0; i < kSpiderLaneCount; ++i) place(spd_lane_placements(game, i));
    place(spd_fan_placements(game));
    spd_hide_pile_cards(game);
    spd_set_all_card_shadows(game);
}

// The cards of foundation_list are left out, as they are not drawn; their fan cards stand for
// them.
void spd_set_all_card_shadows(Game_spider& game) {
    Engine& engine = game.engine();
    for (const CardList& lane : game.tableau_list) set_list_shadow(engine, depth_band(game), lane);
    set_list_shadow(engine, depth_band(game), game.deck_card_face_list);
    set_list_shadow(engine, depth_band(game), game.foundation_card_face_list);
}

// Only switches drawing off; a card that goes back from a pile to a lane does not become visible
// through this.
void spd_hide_pile_cards(Game_spider& game) {
    for (const CardList& pile : game.foundation_list)
        for (Handle<Card> h : pile)
            if (Card* card = game.engine().get(h)) card->visible = false;
}

// Starts at lane 0 and carries the direction as a sign, so one hit test serves both hands: 30 and
// +1, or 570 and -1.
PileRow spd_lane_row(const Game_spider& game) {
    return {game.tableau_x[0], game.lane_seperation, game.card_w, spd_hand_coeff(game), kSpiderLaneCount};
}

// Has only as many columns as there are completed piles, so none before the first is complete.
PileRow spd_pile_row(const Game_spider& game) {
    return {game.foundation_x, game.foundation_seperation, game.card_w, spd_hand_coeff(game),
            static_cast<int>(game.foundation_list.size())};
}

// Compares addresses, not contents, since two empty lanes would look alike. The list must be the
// game's own: a copy of a lane gives nullopt.
std::optional<int> spd_lane_of(const Game_spider& game, const CardList& list) {
    for (int i = 0; i < kSpiderLaneCount; ++i)
        if (&game.tableau_list[i] == &list) return i;
    return std::nullopt;
}

} // namespace kl
