/*
 * Builds the Spider table, draws the places under its cards and tears it down. start_spider_game
 * clears away the table in play and creates a Game_spider, whose on_create works out the layout,
 * fills the lists from the save or from a new deal, and only then places the cards and copies the
 * settings. The lists hold handles to cards that are instances of their own, so emptying a list
 * does not remove its cards; clear_spider_table does both. Stock groups are plain records, for
 * which no card exists until they are dealt.
 */
#include "spider/spider_game.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "screen/card_animation.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/orientation_checker.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_input.hpp"
#include "spider/spider_layout.hpp"
#include "spider/spider_saves.hpp"
#include "texts/language.hpp"
#include "texts/language_window.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

void ensure_overlay(Runtime& rt) {
    Engine& engine = rt.engine();
    if (!engine.any<Controls_Overlay>()) engine.create<Controls_Overlay>(0, 0, Controls_Overlay::kDepth);
}

// Must run after the layout calls: it copies lane 0's open-card spacing, which is still 0 before
// they have set it.
void reset_input_state(Game_spider& game) {
    game.pressed = false;
    game.mouse_offset_x = game.mouse_offset_y = 0;
    game.drag_offset = 9;
    game.drag = false;
    game.initial_mouse_x = game.initial_mouse_y = 0;
    game.touch_card_seperation = game.open_card_seperation[0];
    game.left_hand_coeff = spd_hand_coeff(game);
    game.lane_priority_list.clear();
    game.from_list = nullptr;
}

// The saved Spider game when there is one and it can be read, else a new deal.
void fill_table(Game_spider& game) {
    Runtime& rt = game.rt();
    // A save that exists but fails to load falls through to the deal, which clears the table
    // first, so nothing half-loaded stays in the lists.
    if (does_saved_spider_game_exist(rt) && load_game_spider(rt)) return;
    create_new_game_spider(game, game.number_of_suits);
}

void draw_scaled(Graphics& gfx, int sprite, double x, double y, double scale) {
    gfx.draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, c_white, 1);
}

// The next record of the deal, taken from the front.
SpiderCardRecord draw_from_deck_spider(std::vector<SpiderCardRecord>& records) {
    // The records must not be empty. The lanes take 54 of the 104, and the stock loop checks that
    // ten are left before it draws ten.
    const SpiderCardRecord record = records.front();
    records.erase(records.begin());
    return record;
}

} // namespace

// With one suit the ids run 51 to 39 and place 13 starts again at 51, giving eight copies of each
// card; with four suits place 51 gives 0 and place 52 gives 51, so two copies. Three suits do not
// divide 104 evenly: the first two get three copies, the third two. The clamp also keeps the
// divisor from being 0.
int spider_card_id(int unique_id, int number_of_suits) {
    const int suits = std::clamp(number_of_suits, 1, kSpiderMaxSuits);
    return kDeckSize - 1 - unique_id % (suits * kCardsPerSuit);
}

// ---- Events ------------------------------------------------------------------------------------------

void Game_spider::on_create() {
    Runtime& r = rt();
    depth = kDepth;
    r.random().randomize();
    // -1 means that no history entry is applied. It is set before fill_table so that it cannot
    // overwrite anything a loaded game brings.
    history_last_move = -1;
    ensure_overlay(r);
    // The card scale is needed before any card is made.
    spd_init_layout(*this);
    fill_table(*this);
    set_game_phase(r, GamePhase::dealt);
    // A new deal leaves its cards unplaced, so they are put in position here, whichever way the
    // table was filled.
    spd_set_position_variables(*this, board_x, board_y);
    spd_set_all_card_positions(*this);
    reset_input_state(*this);
    cardback_sprite = get_cardback_sprite(r);
    card_placeholder_sprite = get_cardplaceholder_sprite(r);
    tap_to_move = get_setting_tap_to_move(r);
    android_back_button_undo = get_setting_android_back_button(r);
    vegas_ui_alpha = 0.5;
    undo_forever = redo_forever = false;
    spd_check_for_end_game(r);
    if (!engine().any<Orientation_Checker>()) create_orientation_checker(r);
    if (get_setting_auto_hints(r)) create_auto_hints(r);
    // The rating prompt gets its turn only when the language prompt reports false, so the two do
    // not come up together.
    if (!window_language_prompt(r)) rate_prompt(r);
}

void Game_spider::on_step() { spd_step_input(*this); }

// The places under the cards: the stock (its back while it holds groups), the completed piles, the lanes.
void Game_spider::on_draw() {
    Graphics& gfx = engine().gfx();
    draw_scaled(gfx, card_placeholder_sprite, deck_x, deck_y, cards_scale);
    if (!deck_list.empty()) {
        const double sx = deck_x + card_shadow_x_offset_min, sy = deck_y + card_shadow_y_offset_min;
        // The shadow is a card-sized rectangle centred on the stock's position moved by the
        // resting offset. It is drawn before the back, which then covers all but the shifted edge.
        draw_card_shadow(rt(), sx - card_w / 2, sy - card_h / 2, sx + card_w / 2, sy + card_h / 2, 0, card_shadow_alpha);
        draw_scaled(gfx, cardback_sprite, deck_x, deck_y, cards_scale);
    }
    draw_scaled(gfx, card_placeholder_sprite, foundation_x, deck_y, cards_scale);
    for (double x : tableau_x) draw_scaled(gfx, card_placeholder_sprite, x, tableau_y, cards_scale);
}

// The history needs its own clear, because clear_spider_table leaves it alone.
void Game_spider::on_destroy() {
    clear_spider_table(*this);
    history.clear();
    lane_priority_list.clear();
}

// ---- Functions ---------------------------------------------------------------------------------------

Game_spider* get_game_spider(Runtime& rt) { return rt.has_engine() ? rt.engine().first<Game_spider>() : nullptr; }

Game_spider* start_spider_game(Runtime& rt, int number_of_suits) {
    Engine& engine = rt.engine();
    if (Game* klondike = get_game(rt)) {
        terminate_all_card_animations(rt);
        end_deal_animations(*klondike);
    }
    engine.destroy_all<Game>();
    // Ended while the old table still exists, because putting cards at their end state needs a
    // Game_spider.
    spd_terminate_card_animations(rt);
    engine.destroy_all<Game_spider>();
    engine.create<Game_spider>(0, 0, Game_spider::kDepth, std::clamp(number_of_suits, 1, kSpiderMaxSuits));
    return get_game_spider(rt);
}

void create_new_game_spider(Game_spider& game, int number_of_suits) {
    Runtime& rt = game.rt();
    const int suits = std::clamp(number_of_suits, 1, kSpiderMaxSuits);
    game.number_of_suits = suits;
    std::vector<SpiderCardRecord> records;
    for (int i = 0; i < kSpiderCardCount; ++i) {
        records.push_back({i, spider_card_id(i, suits)});
        if (rt.log().enabled()) rt.log("Spider card " + std::to_string(i) + ": " + std::to_string(records.back().card_id));
    }
    rt.random().shuffle(records);
    clear_spider_table(game);
    for (int lane = 0; lane < kSpiderLaneCount; ++lane) {
        const int count = lane < kSpiderLongLanes ? kSpiderLongLaneCards : kSpiderShortLaneCards;
        for (int j = 0; j < count; ++j) {
            const SpiderCardRecord r = draw_from_deck_spider(records);
            // Only the last card pushed, the top of the lane, is face up: j == 5 in a six-card
            // lane, j == 4 in a five-card one.
            const Orientation side = j == count - 1 ? Orientation::up : Orientation::down;
            game.tableau_list[lane].push_back(create_card_spider(game, r.unique_id, r.card_id, side));
        }
    }
    // 50 records are left: five whole groups, the stock.
    while (records.size() >= static_cast<std::size_t>(kSpiderGroupSize)) {
        SpiderStockGroup& group = game.deck_list.emplace_back();
        for (int i = 0; i < kSpiderGroupSize; ++i) group.push_back(draw_from_deck_spider(records));
    }
    // These cards only show how many groups remain. They are not among the 104, so they all carry
    // ids 0 and 0; the real ids stay in deck_list.
    for (std::size_t i = 0; i < game.deck_list.size(); ++i)
        game.deck_card_face_list.push_back(create_card_spider(game, 0, 0, Orientation::down));
    game.history.clear();
    game.history_last_move = -1;
    // A Spider move scores nothing, so a deal starts at 0 whatever the Klondike scoring mode.
    set_game_counters(rt, GameCounterValues{});
    // Saved last, when lists, counters and history are all in their starting state, so both copies
    // describe the untouched deal.
    save_game_spider(rt);
    save_game_spider_for_replay(rt);
}

Handle<Card> create_card_spider(Game_spider& game, int unique_id, int card_id, Orientation orientation) {
    const CardShadowValues shadow{game.card_shadow_x_offset_min, game.card_shadow_y_offset_min, game.card_shadow_alpha};
    const Handle<Card> handle = make_card(game.rt(), unique_id, card_id, orientation, shadow);
    if (Card* card = game.engine().get(handle)) card->image_xscale = card->image_yscale = game.cards_scale;
    return handle;
}

void clear_spider_table(Game_spider& game) {
    Engine& engine = game.engine();
    // The cards in hand also belong to a lane or pile, so their handles are just dropped here and
    // the cards are destroyed with those lists. from_list points into the table's lists and is
    // reset with them.
    game.touch_list.clear();
    game.from_list = nullptr;
    game.deck_list.clear();
    for (CardList& lane : game.tableau_list) clear_list_with_objects(engine, lane);
    for (CardList& pile : game.foundation_list) clear_list_with_objects(engine, pile);
    // The loop above empties the piles; this removes the piles themselves, so the count of
    // completed piles returns to 0.
    game.foundation_list.clear();
    clear_list_with_objects(engine, game.deck_card_face_list);
    clear_list_with_objects(engine, game.foundation_card_face_list);
}

} // namespace kl
