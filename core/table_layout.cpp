/*
 * Works out the table's geometry and moves cards into it. init_table_layout sets card size,
 * spacings and step bounds, then set_position_variables derives the pile positions and lane steps
 * and stores them in the Game, where the placement helpers read them. The reposition functions lay
 * out one list: they raise depths, build one placement per card and hand these to move_cards,
 * which starts a slide or places the cards directly. Lists are recognised by address, so callers
 * must pass the Game's own lists, not copies.
 */
#include "core/table_layout.hpp"
#include "screen/card_animation.hpp"
#include "screen/deal_animation.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/controls_overlay.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

// The top row borrows its x from the lanes: the foundations stand over the first lanes, the waste
// over lane 5, the stock over lane 6. Lane 3 lies at the board's centre, so mirroring leaves it in
// place.
constexpr int kCentreLane = 3;
constexpr int kStockLane = 6;
constexpr int kWasteLane = 5;
constexpr int kFanPositions = 3; // the waste's top card, the one beneath, and all deeper cards

// Where one card of a list comes to rest.
struct CardPlacement {
    Handle<Card> card;
    double x = 0, y = 0;
    int depth = 0;
};

double hand_coeff(Runtime& rt) { return is_player_left_handed(rt) ? -1 : 1; }

const Controls_Overlay* overlay_of(const Game& game) { return game.engine().first<Controls_Overlay>(); }

// The landscape top row sits below the overlay's top bar.
double landscape_board_y(const Game& game) {
    const double below_bar = game.board_margin + game.card_h / 2;
    const Controls_Overlay* overlay = overlay_of(game);
    if (!overlay) return below_bar;
    return overlay->top_bar_y + overlay->top_bar_sprite_y_scale * overlay->top_bar_height / 2 + below_bar;
}

// Seven cards leave eight gaps, six between lanes and one at either side. A room of 1080 with
// cards of 140 gives (1080 - 980) / 8 = 12.5; a wide room stops at the cap, here about 34.1, and
// one too narrow for the cards gives 0.
double lane_gap(double room_width, double card_w) {
    return std::clamp((room_width - 7 * card_w) / 8, 0.0, card_w * kMaxLaneGapCards);
}

// Reads the lane's stored steps without recalculating them, so they must already fit the current
// cards. Depth falls by one per card, which puts a later card in front of the one it overlaps.
std::vector<CardPlacement> lane_placements(const Game& game, const CardList& lane, int i) {
    std::vector<CardPlacement> out;
    const int first_open = find_first_open_card_index(game, lane);
    for (int j = 0; j < static_cast<int>(lane.size()); ++j) {
        const double y = get_card_lane_y(game.tableau_y, j, first_open, game.closed_card_seperation[i],
                                         game.open_card_seperation[i]);
        out.push_back({lane[j], game.tableau_x[i], y, -j});
    }
    return out;
}

std::vector<CardPlacement> foundation_placements(const Game& game, const CardList& pile, int i) {
    std::vector<CardPlacement> out;
    for (int j = 0; j < static_cast<int>(pile.size()); ++j) out.push_back({pile[j], game.foundation_x[i], game.deck_y, -j});
    return out;
}

std::vector<CardPlacement> waste_placements(const Game& game) {
    std::vector<CardPlacement> out;
    // last - i is the number of cards above card i. With five cards, index 4 rests at open_deck_x,
    // index 3 one step to its left, and indexes 0 to 2 share the place two steps to the left.
    const int last = static_cast<int>(game.open_deck_list.size()) - 1;
    for (int i = 0; i <= last; ++i)
        out.push_back({game.open_deck_list[i], calc_open_deck_card_x(game, last - i), game.deck_y, -i});
    return out;
}

void place_at_once(Game& game, const std::vector<CardPlacement>& placements) {
    for (const CardPlacement& p : placements)
        if (Card* card = game.engine().get(p.card)) set_card_position(*card, p.x, p.y, p.depth);
}

// The one place where the table's card slides start. The card animations replace the immediate
// placement below with a slide from where each card is to its placement when animate is on.
void move_cards(Game& game, const CardList& list, const std::vector<CardPlacement>& placements, bool animate) {
    if (animate) {
        // The ends carry no handle and can only be matched to the list by position, so placements
        // must hold one entry per list entry in the same order, as the three placement helpers
        // build them.
        std::vector<CardSlideEnd> ends;
        for (const CardPlacement& p : placements) ends.push_back({p.x, p.y, p.depth});
        start_card_list_slide(game, list, ends);
        return;
    }
    place_at_once(game, placements);
    set_list_shadow(game, list);
}

void set_depth(Game& game, Handle<Card> h, int depth) {
    if (Card* card = game.engine().get(h)) card->depth = depth;
}

void raise_top_card(Game& game, const CardList& list, int depth) {
    if (!list.empty()) set_depth(game, list.back(), depth);
}

const Card* card_in(const Game& game, Handle<Card> h) { return game.engine().get(h); }

// The index of a card list within an array of lists, or -1.
template <std::size_t N>
int index_in(const std::array<CardList, N>& lists, const CardList& list) {
    // Compares addresses, not contents: two empty lanes have equal contents but must still be told
    // apart.
    for (std::size_t i = 0; i < N; ++i)
        if (&lists[i] == &list) return static_cast<int>(i);
    return -1;
}

} // namespace

// ---- Layout ------------------------------------------------------------------------------------------

void init_table_layout(Game& game) {
    // The order matters: the spacings are multiples of the card size, landscape_board_y needs
    // board_margin and card_h, and dock_seperation and the step bounds must be set before
    // set_position_variables works out the lanes' steps.
    Runtime& rt = game.rt();
    Graphics& gfx = game.engine().gfx();
    const double room_w = game.engine().room_width();
    const int main_deck = get_deck_sprite(rt, kDefaultThemeId);
    game.card_w = gfx.sprite_width(main_deck);
    game.card_h = gfx.sprite_height(main_deck);
    game.board_margin = kBoardMargin;
    game.dock_seperation = kDockSeperationCards * game.card_h;
    game.lane_seperation = game.card_w + lane_gap(room_w, game.card_w);
    game.open_deck_seperation = kOpenDeckSeperationCards * game.card_w;
    game.board_x = room_w / 2;
    game.board_y = is_screen_orientation_portrait(rt) ? game.engine().room_height() / 4 : landscape_board_y(game);
    game.closed_card_seperation_min = game.card_h / 15;
    game.closed_card_seperation_max = game.card_h / 7;
    game.open_card_seperation_max = game.card_h / 3;
    set_position_variables(game, game.board_x, game.board_y);
    game.base_depth = kBaseDepth;
    game.click_depth = kClickDepth;
}

// Takes lane_seperation, card size and step bounds as they stand. With bx 540 and a
// lane_seperation of 150, right-handed play puts lane 0 at 90 and lane 6 at 990; left-handed play
// swaps them. board_y must be stored before the loop, because the lane steps depend on it through
// get_max_allowed_lane_height.
void set_position_variables(Game& game, double bx, double by) {
    const double c = hand_coeff(game.rt());
    game.board_x = bx;
    game.board_y = by;
    game.deck_y = by;
    game.tableau_y = game.deck_y + game.dock_seperation;
    for (int i = 0; i < kLaneCount; ++i) {
        game.tableau_x[i] = bx + c * (i - kCentreLane) * game.lane_seperation;
        calc_lane_card_seperation(game, i);
    }
    for (int i = 0; i < kFoundationCount; ++i) game.foundation_x[i] = game.tableau_x[i];
    // The fan spreads leftwards from open_deck_x. In left-handed play the stock lies left of the
    // waste, so the top card moves two steps right and the deepest cards end at lane 5's x instead
    // of spreading towards the stock.
    game.deck_x = game.tableau_x[kStockLane];
    // The fan is never mirrored: its top card is always its rightmost.
    game.open_deck_x = game.tableau_x[kWasteLane] + (c < 0 ? 2 * game.open_deck_seperation : 0);
}

void set_all_card_positions(Game& game) {
    for (int i = 0; i < kLaneCount; ++i) place_at_once(game, lane_placements(game, game.tableau_list[i], i));
    for (int i = 0; i < kFoundationCount; ++i)
        place_at_once(game, foundation_placements(game, game.foundation_list[i], i));
    place_at_once(game, waste_placements(game));
    set_all_card_shadows(game);
}

// Card animations are snapped to their ends first, and the auto-complete button and the settings
// window's close button follow the hand, once those exist.
void set_playing_hand(Runtime& rt, bool left_handed) {
    // Stored first, since hand_coeff reads the hand again during the relayout below. Without a
    // Game the choice is still stored and the controls are still refreshed.
    set_setting_value(rt, SettingKey::SETTING_GLOBAL_LEFTY, left_handed ? 1 : 0);
    if (Game* game = get_game(rt)) {
        // Slides and a deal must end before the cards are placed, or they could carry cards on to
        // ends computed for the other hand.
        terminate_all_card_animations(rt);
        end_deal_animations(*game);
        set_position_variables(*game, game->board_x, game->board_y);
        set_all_card_positions(*game);
        // Refreshed in both orientations: the gesture listener reads it too.
        game->left_hand_coeff = hand_coeff(rt);
    }
    controls_overlay_set_control_button_positions(rt);
    place_auto_complete_button_for_hand(rt);
}

// ---- Lane steps --------------------------------------------------------------------------------------

LaneSteps calc_lane_steps(const LaneStepBounds& b, int size, int first_open) {
    if (size <= 0) return {b.closed_max, b.open_max};
    const double h = b.lane_height;
    const int f = first_open;
    const int open_steps = size - 1 - f;
    // The height the face-up cards take at their largest step, the last card counted whole; what
    // is left of the lane is shared among the face-down steps.
    const double full_open = std::max(0, open_steps) * b.open_max + b.card_h;
    LaneSteps steps;
    // Example with card_h 210, closed bounds 14 and 30, open_max 70, 12 cards and first_open 5:
    // full_open is 6 * 70 + 210 = 630. A height of 800 gives 34, cut to a closed step of 30, and
    // an open step of 70. A height of 600 gives -6, so closed stops at 14 and open becomes (600 -
    // 70 - 210) / 6, about 53.3.
    steps.closed = f > 0 ? std::clamp((h - full_open) / f, b.closed_min, b.closed_max) : b.closed_max;
    // Uses the clamped closed step, so the open step absorbs the shortage that closed_min leaves.
    // It can fall to 0, where the face-up cards lie exactly on one another; a height too small
    // even for that is exceeded.
    steps.open = open_steps > 0 ? std::clamp((h - steps.closed * f - b.card_h) / open_steps, 0.0, b.open_max) : b.open_max;
    return steps;
}

void calc_lane_card_seperation(Game& game, int lane) {
    const CardList& cards = game.tableau_list[lane];
    const LaneStepBounds bounds{game.closed_card_seperation_min, game.closed_card_seperation_max,
                                game.open_card_seperation_max, get_max_allowed_lane_height(game), game.card_h};
    const LaneSteps steps = calc_lane_steps(bounds, static_cast<int>(cards.size()), find_first_open_card_index(game, cards));
    game.closed_card_seperation[lane] = steps.closed;
    game.open_card_seperation[lane] = steps.open;
}

bool calc_lane_card_seperation_with_bool(Game& game, int lane) {
    const double before = game.open_card_seperation[lane];
    calc_lane_card_seperation(game, lane);
    return game.open_card_seperation[lane] != before;
}

bool calc_all_lane_card_seperations(Game& game) {
    bool changed = false;
    // The call stands left of || so that it runs for every lane; with changed first, the lanes
    // after the first change would keep their old steps.
    for (int i = 0; i < kLaneCount; ++i) changed = calc_lane_card_seperation_with_bool(game, i) || changed;
    return changed;
}

// ---- Positions and sizes -----------------------------------------------------------------------------

double get_card_lane_y(double base_y, int card_index, int first_open_index, double closed_step, double open_step) {
    // Steps up to the first face-up card are closed ones, later steps are open ones. With base
    // 300, first_open_index 3, closed 20 and open 60, card 2 lies at 340, card 3 at 360 and card 5
    // at 480.
    return base_y + std::min(card_index, first_open_index) * closed_step +
           std::max(0, card_index - first_open_index) * open_step;
}

double calc_open_deck_card_x(const Game& game, int cards_above) {
    return game.open_deck_x - std::clamp(cards_above, 0, kFanPositions - 1) * game.open_deck_seperation;
}

int find_first_open_card_index(const Engine& engine, const CardList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Card* card = engine.get(list[i]);
        if (card && card->face_up()) return static_cast<int>(i);
    }
    // The same answer as for a face-up card at index 0, so a wholly face-down lane is laid out
    // with open steps.
    return 0;
}

int find_first_open_card_index(const Game& game, const CardList& list) {
    return find_first_open_card_index(game.engine(), list);
}

std::optional<ListCode> find_list_code(const Game& game, const CardList& list) {
    if (&list == &game.open_deck_list) return ListCode::waste;
    if (int i = index_in(game.tableau_list, list); i >= 0) return lane_code(i);
    if (int i = index_in(game.foundation_list, list); i >= 0) return foundation_code(i);
    return std::nullopt;
}

CardList* get_card_list(Game& game, ListCode code) {
    if (code == ListCode::waste) return &game.open_deck_list;
    if (auto i = lane_index(code)) return &game.tableau_list[*i];
    if (auto i = foundation_index(code)) return &game.foundation_list[*i];
    return nullptr;
}

double get_list_x(const Game& game, ListCode code) {
    if (code == ListCode::stock) return game.deck_x;
    if (code == ListCode::waste) return game.open_deck_x;
    if (auto i = lane_index(code)) return game.tableau_x[*i];
    if (auto i = foundation_index(code)) return game.foundation_x[*i];
    return 0;
}

double get_list_y(const Game& game, ListCode code) { return lane_index(code) ? game.tableau_y : game.deck_y; }

int get_list_index(ListCode code) {
    if (auto i = lane_index(code)) return *i;
    if (auto i = foundation_index(code)) return *i;
    return -1;
}

double get_list_x(const Game& game, const CardList& list) {
    const auto code = find_list_code(game, list);
    return code ? get_list_x(game, *code) : 0;
}

double get_list_y(const Game& game, const CardList& list) {
    const auto code = find_list_code(game, list);
    return code ? get_list_y(game, *code) : 0;
}

int get_list_index(const Game& game, const CardList& list) {
    const auto code = find_list_code(game, list);
    return code ? get_list_index(*code) : -1;
}

namespace {
// The first of the game's card lists (waste, lanes, foundations) that matches; works on a const game too.
template <class G, class Match>
auto find_list_where(G& game, Match&& holds) -> decltype(&game.open_deck_list) {
    if (holds(game.open_deck_list)) return &game.open_deck_list;
    for (auto& lane : game.tableau_list)
        if (holds(lane)) return &lane;
    for (auto& pile : game.foundation_list)
        if (holds(pile)) return &pile;
    return nullptr;
}

template <class G>
auto find_holding_list(G& game, int card_id) {
    return find_list_where(game, [&](const CardList& l) {
        return find_card_index_in_list_with_card_id(game, l, card_id) >= 0;
    });
}
} // namespace

double get_card_x(const Game& game, int card_id) {
    const CardList* list = find_holding_list(game, card_id);
    if (!list) return 0;
    // The waste is the one list whose cards differ in x, so the card's index is needed to count
    // those above it; elsewhere the pile's x is enough.
    if (list == &game.open_deck_list) {
        const int index = find_card_index_in_list_with_card_id(game, *list, card_id);
        return calc_open_deck_card_x(game, static_cast<int>(list->size()) - 1 - index);
    }
    return get_list_x(game, *list);
}

double get_card_y(const Game& game, int card_id) {
    const CardList* list = find_holding_list(game, card_id);
    if (!list) return 0;
    const int lane = index_in(game.tableau_list, *list);
    if (lane < 0) return get_list_y(game, *list);
    const int index = find_card_index_in_list_with_card_id(game, *list, card_id);
    return get_card_lane_y(game.tableau_y, index, find_first_open_card_index(game, *list),
                           game.closed_card_seperation[lane], game.open_card_seperation[lane]);
}

double get_board_width(const Game& game) { return 6 * game.lane_seperation + game.card_w; }

double get_board_height(const Game& game) {
    double bottom = game.engine().room_height();
    if (const Controls_Overlay* overlay = overlay_of(game))
        bottom = std::min(overlay->bottom_bar_y - overlay->bottom_bar_height / 2, bottom);
    return bottom - (game.board_y - game.card_h / 2);
}

double get_max_allowed_lane_height(const Game& game) {
    // Lane tops lie dock_seperation below the top row's upper edge, so a lane cannot use that part
    // of the board; the margin keeps its last card off the bottom bar.
    return get_board_height(game) - game.dock_seperation - game.board_margin;
}

double get_max_allowed_lane_height(Runtime& rt) {
    const Game* game = get_game(rt);
    return game ? get_max_allowed_lane_height(*game) : kNoGameLaneHeight;
}

double get_lane_height(const Game& game, int lane) {
    if (lane < 0 || lane >= kLaneCount) return 0;
    const CardList& cards = game.tableau_list[lane];
    const int f = find_first_open_card_index(game, cards);
    return f * game.closed_card_seperation[lane] +
           (static_cast<int>(cards.size()) - f - 1) * game.open_card_seperation[lane] + game.card_h;
}

// ---- Lists and cards ---------------------------------------------------------------------------------

int find_card_index_in_list_with_card_id(const Game& game, const CardList& list, int card_id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Card* card = card_in(game, list[i]);
        if (card && card->card_id == card_id) return static_cast<int>(i);
    }
    return -1;
}


CardList* find_belonging_card_list(Game& game, Handle<Card> card) {
    return find_list_where(game, [&](const CardList& l) { return std::find(l.begin(), l.end(), card) != l.end(); });
}

CardList* find_belonging_card_list_with_card_id(Game& game, int card_id) {
    return find_holding_list(game, card_id);
}

void set_card_position(Card& card, double x, double y, int depth) {
    card.x = x;
    card.y = y;
    card.depth = depth;
}

// ---- Depth -------------------------------------------------------------------------------------------

// The running card slides add their top cards' depths to this minimum once they exist.
int get_current_highest_card_depth(const Game& game) { return get_lowest_animated_card_depth(game, game.click_depth) - 1; }

// ---- Repositioning -----------------------------------------------------------------------------------

void reposition_open_deck_fwd(Game& game, bool raise, bool animate) {
    // Read before any depth changes and before the new slide starts, so the top card goes in front
    // of slides already running.
    const int top_depth = get_current_highest_card_depth(game);
    if (raise)
        for (int i = 0; i < static_cast<int>(game.open_deck_list.size()); ++i)
            set_depth(game, game.open_deck_list[i], -i);
    // Done with raise off as well, so that the top card passes over the others as it slides.
    // Without animation, move_cards replaces this at once with the resting depth.
    raise_top_card(game, game.open_deck_list, top_depth);
    move_cards(game, game.open_deck_list, waste_placements(game), animate);
}

// The card backs that slide from the fan to the stock are drawn by their own slide and move no card, so
// only the waste's fan is left to lay out here.
void reposition_open_deck_rev(Game& game, int cards_taken_back, bool animate) {
    if (animate) start_open_deck_reverse_slide(game, cards_taken_back);
    if (!game.open_deck_list.empty()) reposition_open_deck_fwd(game, true, animate);
}

void reposition_tableau(Game& game, CardList& lane, bool raise, bool animate) {
    const int i = index_in(game.tableau_list, lane);
    if (i < 0) return;
    calc_lane_card_seperation(game, i);
    if (raise) {
        // Lifts the whole lane and keeps its order. With click_depth -100 and no running slide,
        // top is -102, so card 0 gets -102 and card 3 gets -105.
        const int top = get_current_highest_card_depth(game) - 1;
        for (int j = 0; j < static_cast<int>(lane.size()); ++j) set_depth(game, lane[j], top - j);
    }
    move_cards(game, lane, lane_placements(game, lane, i), animate);
}

void reposition_foundation(Game& game, CardList& pile, bool animate) {
    const int i = index_in(game.foundation_list, pile);
    if (i < 0) return;
    raise_top_card(game, pile, get_current_highest_card_depth(game) - 1);
    move_cards(game, pile, foundation_placements(game, pile, i), animate);
}

} // namespace kl
