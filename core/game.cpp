#include "core/game.hpp"
#include "core/card_input.hpp"
#include "screen/card_animation.hpp"
#include "screen/deal_animation.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/deal_generator.hpp"
#include "hints/hints.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/gestures.hpp"
#include "texts/language.hpp"
#include "texts/language_window.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

// How the table was filled at this entry; it decides how the cards come onto the table.
enum class TableFill { new_deal, resumed, replay };

void fill_pile(Runtime& rt, const BoardList& pile, CardList& into) {
    for (const BoardCard& card : pile) into.push_back(create_card(rt, card.id, card.orientation));
}

BoardList capture_pile(const Game& game, const CardList& list) {
    BoardList pile;
    for (Handle<Card> h : list)
        if (const Card* card = game.engine().get(h)) pile.push_back({card->card_id, card->card_orientation});
    return pile;
}

// A new deal from the deal generator, with fresh counters, saved as the game in play and as its replay.
void deal_new_game(Game& game) {
    Runtime& rt = game.rt();
    DealRules rules = deal_rules_from_settings(rt);
    rules.solvable = game.solvable_deals;
    game_load_board(game, create_new_game_klondike(rt, rules).board);
    game.history.clear();
    game.history_last_move = -1;
    set_game_time(rt, 0);
    set_game_moves(rt, 0);
    set_game_points(rt, get_default_start_points(rt));
    set_game_hints(rt, 0);
    set_game_undos(rt, 0);
    save_game_klondike(rt);
    save_game_klondike_for_replay(rt);
}

// The replay copy when a replay was asked for, else the saved game, else a new deal. A stored game that
// cannot be loaded is dropped by its loader, and the table is dealt anew. Returns how the table was filled:
// a replay after a won deal (its saved game dropped at the win) is dealt like a new deal.
TableFill fill_table(Game& game, bool replay, bool saved_game_existed) {
    Runtime& rt = game.rt();
    if (replay && load_game_klondike_for_replay(rt)) return saved_game_existed ? TableFill::replay : TableFill::new_deal;
    if (!replay && saved_game_existed && load_game_klondike(rt)) return TableFill::resumed;
    deal_new_game(game);
    return TableFill::new_deal;
}

// A new deal is dealt with its animation, a replay of a deal in progress replays the old board away, and
// a resumed game is put in place at once.
void place_cards(Game& game, TableFill fill) {
    switch (fill) {
    case TableFill::new_deal: play_card_deal_animation(game); break;
    case TableFill::replay: play_card_deal_animation_replay(game); break;
    case TableFill::resumed: set_all_card_positions(game); break;
    }
}

void ensure_overlay(Runtime& rt) {
    Engine& engine = rt.engine();
    if (!engine.any<Controls_Overlay>()) engine.create<Controls_Overlay>(0, 0, Controls_Overlay::kDepth);
    Controls_Overlay_prepare_title(rt, get_language(rt));
}

void reset_input_state(Game& game) {
    game.vegas_ui_alpha = 0.5;
    game.pressed = false;
    game.mouse_offset_x = game.mouse_offset_y = 0;
    game.drag_offset = 9;
    game.drag = false;
    game.initial_mouse_x = game.initial_mouse_y = 0;
    game.touch_card_seperation = game.open_card_seperation[0];
    game.left_hand_coeff = game.tableau_x[1] - game.tableau_x[0] < 0 ? -1 : 1;
    game.lane_priority_list.clear();
}

// At most one prompt per entry: the language window while its prompt is pending, else the rate window.
void open_start_prompt(Runtime& rt) {
    if (!window_language_prompt(rt)) rate_prompt(rt);
}

void draw_at(Graphics& gfx, int sprite, double x, double y, double alpha = 1) {
    gfx.draw_sprite_ext(sprite, 0, x, y, 1, 1, 0, c_white, alpha);
}

} // namespace

// ---- Events ------------------------------------------------------------------------------------------

void Game::on_create() {
    Runtime& r = rt();
    solvable_deals = get_setting_solvable_deals(r);
    depth = kDepth;
    r.random().randomize();
    history_last_move = -1;
    draw_card_amount = get_draw_amount(r);
    from_list = to_list = nullptr;

    const TableFill fill = fill_table(*this, get_replay_game_flag(r), does_saved_game_exist(r));
    set_game_phase(r, GamePhase::dealt);
    set_reset_vegas_cum_score_flag(r, false);

    ensure_overlay(r);
    init_table_layout(*this);
    place_cards(*this, fill);
    reset_input_state(*this);
    cardback_sprite = get_cardback_sprite(r);
    card_placeholder_sprite = get_cardplaceholder_sprite(r);
    check_for_end_game(r);
    tap_to_move = get_setting_tap_to_move(r);
    android_back_button_undo = get_setting_android_back_button(r);
    create_gesture_listener(r);
    if (get_setting_auto_hints(r)) create_auto_hints(r);
    undo_forever = redo_forever = false;
    open_start_prompt(r);
    if (is_game_launch(r)) set_game_launch_flag(r, false);
}

// The card input of each step comes with the input and move-rule part of the game.
void Game::on_step() { game_step_input(*this); }

void Game::on_draw() {
    Graphics& gfx = engine().gfx();
    draw_at(gfx, card_placeholder_sprite, deck_x, deck_y);
    if (!deck_list.empty()) {
        const double dx = card_w / 2 + card_shadow_margin, dy = card_h / 2 + card_shadow_margin;
        const double sx = deck_x + card_shadow_x_offset_min, sy = deck_y + card_shadow_y_offset_min;
        draw_card_shadow(rt(), sx - dx, sy - dy, sx + dx, sy + dy, 0, card_shadow_alpha);
        draw_at(gfx, cardback_sprite, deck_x, deck_y);
    } else if (is_game_mode_klondike_vegas(rt())) {
        const bool no_more_passes = deck_pass_through >= draw_card_amount - 1;
        const std::string_view marker = no_more_passes ? asset_names::kVegasMarkerX : asset_names::kVegasMarkerO;
        draw_at(gfx, gfx.sprite_index(std::string(marker)), deck_x, deck_y, vegas_ui_alpha);
    }
    for (int i = 0; i < kFoundationCount; ++i) draw_at(gfx, card_placeholder_sprite, foundation_x[i], deck_y);
    for (int i = 0; i < kLaneCount; ++i) draw_at(gfx, card_placeholder_sprite, tableau_x[i], tableau_y);
}

// Cards in hand are destroyed through the list that owns them, never twice.
void Game::on_destroy() {
    Engine& e = engine();
    deck_list.clear();
    clear_list_with_objects(e, open_deck_list);
    for (CardList& pile : foundation_list) clear_list_with_objects(e, pile);
    for (CardList& lane : tableau_list) clear_list_with_objects(e, lane);
    touch_list.clear();
    history.clear();
    lane_priority_list.clear();
    from_list = to_list = nullptr;
}

// ---- Functions ---------------------------------------------------------------------------------------

Game* get_game(Runtime& rt) { return rt.has_engine() ? rt.engine().first<Game>() : nullptr; }

void install_game_setting_hooks(Runtime& rt) {
    SettingsHooks& hooks = settings_hooks(rt);
    hooks.on_solvable_deals = [&rt](bool on) {
        if (Game* game = get_game(rt)) game->solvable_deals = on;
    };
    hooks.on_tap_to_move = [&rt](bool on) {
        if (Game* game = get_game(rt)) game->tap_to_move = on;
    };
    hooks.on_android_back_button = [&rt](bool on) {
        if (Game* game = get_game(rt)) game->android_back_button_undo = on;
    };
    hooks.on_no_more_moves_on = [&rt] {
        if (get_game(rt)) check_for_end_game(rt);
    };
}

int draw_from_deck(Game& game) {
    if (game.deck_list.empty()) return -1;
    const int id = game.deck_list.front();
    game.deck_list.erase(game.deck_list.begin());
    return id;
}

void transfer_cards(CardList& from, CardList& to, const CardList& cards) {
    for (Handle<Card> card : cards) {
        to.push_back(card);
        if (auto it = std::find(from.begin(), from.end(), card); it != from.end()) from.erase(it);
    }
}

// The flip animation, once it exists, starts here when animating and turns the picture at half time.
void flip_card(Card& card, Orientation orientation, bool animate) {
    card.card_orientation = orientation;
    Game* game = get_game(card.rt());
    if (animate && game) play_card_animation_flip(*game, card.handle<Card>(), orientation);
    else set_card_visual(card, card.card_id, orientation);
}

bool reveal_last_card_of_lane(Game& game, CardList& list, bool animate) {
    const std::optional<ListCode> code = find_list_code(game, list);
    if (!code || !lane_index(*code) || list.empty()) return false;
    Card* last = game.engine().get(list.back());
    if (!last || last->face_up()) return false;
    flip_card(*last, Orientation::up, animate);
    if (animate) add_card_flip_points(game.rt());
    return true;
}

void clear_list_with_objects(Engine& engine, CardList& list) {
    for (Handle<Card> card : list) engine.destroy(card);
    list.clear();
}

Board game_to_board(const Game& game) {
    Board board;
    board.stock = game.deck_list;
    board.waste = capture_pile(game, game.open_deck_list);
    for (int i = 0; i < kFoundationCount; ++i) board.foundations[i] = capture_pile(game, game.foundation_list[i]);
    for (int i = 0; i < kLaneCount; ++i) board.lanes[i] = capture_pile(game, game.tableau_list[i]);
    board.draw_amount = game.draw_card_amount;
    board.deck_pass_through = game.deck_pass_through;
    return board;
}

void game_load_board(Game& game, const Board& board) {
    Runtime& rt = game.rt();
    Engine& e = game.engine();
    game.touch_list.clear();
    clear_list_with_objects(e, game.open_deck_list);
    for (CardList& pile : game.foundation_list) clear_list_with_objects(e, pile);
    for (CardList& lane : game.tableau_list) clear_list_with_objects(e, lane);
    game.deck_list = board.stock;
    fill_pile(rt, board.waste, game.open_deck_list);
    for (int i = 0; i < kFoundationCount; ++i) fill_pile(rt, board.foundations[i], game.foundation_list[i]);
    for (int i = 0; i < kLaneCount; ++i) fill_pile(rt, board.lanes[i], game.tableau_list[i]);
    game.draw_card_amount = board.draw_amount;
    game.deck_pass_through = board.deck_pass_through;
}

} // namespace kl
