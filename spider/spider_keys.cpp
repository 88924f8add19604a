/*
 * Connects the keyboard of the desktop build to actions on the running table, and builds the toast
 * that announces won coins. Each step goes through a table of keys paired with functions that take
 * the game, and calls those whose key was just pressed. A new deal or a replay ends running
 * animations, fills the card lists and then lays the table out from them, while undo and redo are
 * passed over as long as a card animation plays. Other builds get an empty step function, so its
 * caller needs no condition.
 */
#include "spider/spider_keys.hpp"

#include <array>
#include <string>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/developer_keys.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "dialogs/rate_prompt.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "screen/ending_animation.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_game.hpp"
#include "spider/spider_history.hpp"
#include "spider/spider_layout.hpp"
#include "spider/spider_saves.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

// Gives the toast a complete text, ending in an amount of 0, from the moment it is created; the
// real amount replaces it later.
void earned_coins_toast::on_create() {
    toast::on_create();
    set_coins(0);
}

// Builds the whole text anew and fits the toast afterwards, since the fit has to follow the final
// text.
void earned_coins_toast::set_coins(int coins) {
    const int language = get_language(rt());
    const std::string label = lan_endgame_coins_won(language);
    const std::string amount = std::to_string(coins);
    text = lan_is_right_to_left(language) ? amount + "+ " + label : label + " +" + amount;
    fit_to_text();
}

void create_earned_coins_toast(Runtime& rt, int coins) {
    Engine& engine = rt.engine();
    // Creation returns a handle, so the toast is looked up and gets its amount only if the lookup
    // finds it.
    if (earned_coins_toast* toast = engine.get(engine.create<earned_coins_toast>(0, 0, toast::kDepth))) toast->set_coins(coins);
}

#if KL_DESKTOP_BUILD
namespace {

// Needs the new cards in their lists already: the position call works out each lane's steps from
// its card count, and the card call then uses those steps.
void lay_out(Game_spider& game) {
    set_game_phase(game.rt(), GamePhase::dealt);
    spd_set_position_variables(game, game.board_x, game.board_y);
    spd_set_all_card_positions(game);
}

void new_deal(Game_spider& game) {
    spd_terminate_card_animations(game.rt());
    // Keeps the number of suits of the game being replaced.
    create_new_game_spider(game, game.number_of_suits);
    lay_out(game);
}

void replay(Game_spider& game) {
    spd_terminate_card_animations(game.rt());
    // If the load fails, the table is not laid out and its phase stays, though the animations have
    // already been ended.
    if (load_game_spider_for_replay(game.rt())) lay_out(game);
}

void undo_one(Game_spider& game) {
    if (!spd_is_card_animation_playing(game.rt())) spd_undo(game.rt(), 1);
}

void redo_one(Game_spider& game) {
    // A negative count walks forward: -1 redoes one entry.
    if (!spd_is_card_animation_playing(game.rt())) spd_undo(game.rt(), -1);
}

// Ready once 40 moves were made and every card lies face up in the lanes, the stock dealt out.
bool is_auto_complete_ready(Game_spider& game) {
    if (get_game_moves(game.rt()) < kAutoCompleteMinMoves || !game.deck_list.empty()) return false;
    // Empty lanes pass, and handles without a card are skipped.
    for (const CardList& lane : game.tableau_list)
        for (Handle<Card> h : lane)
            if (const Card* card = game.engine().get(h); card && !card->face_up()) return false;
    return true;
}


void restart(Game_spider& game) { game.engine().request_restart(); }

using KeyAction = void (*)(Game_spider&);

// The action is a plain function pointer, so a lambda in the key table may not capture anything;
// all it needs must come through the game.
struct KeyBinding {
    SpiderDeveloperKey key;
    KeyAction action;
};

// Lets a key without effect stay in the table, so that the step can call each action without a
// null test.
void nothing(Game_spider&) {}

// The size must change together with the entries: a shorter list would still compile but leave
// null actions at the end. The two "forever" entries each switch the other off, so these keys
// never leave both on.
const std::array<KeyBinding, 21> kKeyMap = {{
    {SpiderDeveloperKey::space, restart},
    {SpiderDeveloperKey::new_deal, new_deal},
    {SpiderDeveloperKey::replay, replay},
    {SpiderDeveloperKey::hint, [](Game_spider& g) { kln_show_hint(g.rt()); }},
    {SpiderDeveloperKey::win, [](Game_spider& g) { start_ending_animation(g.rt()); }},
    {SpiderDeveloperKey::end_window, [](Game_spider& g) { create_end_game_window(g.rt()); }},
    {SpiderDeveloperKey::earned_coins, [](Game_spider& g) { create_earned_coins_toast(g.rt(), kSpiderToastCoins); }},
    {SpiderDeveloperKey::undo, undo_one},
    {SpiderDeveloperKey::redo, redo_one},
    {SpiderDeveloperKey::undo_forever, [](Game_spider& g) { g.undo_forever = !g.undo_forever; g.redo_forever = false; }},
    {SpiderDeveloperKey::redo_forever, [](Game_spider& g) { g.undo_forever = false; g.redo_forever = !g.redo_forever; }},
    // The table has no draw amount.
    {SpiderDeveloperKey::draw_amount, nothing},
    {SpiderDeveloperKey::coins_more, [](Game_spider& g) { add_to_total_coins(g.rt(), kDeveloperCoinsMore); }},
    {SpiderDeveloperKey::hand, [](Game_spider& g) { set_playing_hand(g.rt(), !is_player_left_handed(g.rt())); }},
    {SpiderDeveloperKey::delete_save, [](Game_spider& g) { remove_save_file(g.rt()); restart(g); }},
    {SpiderDeveloperKey::auto_complete, [](Game_spider& g) {
         if (is_auto_complete_ready(g)) auto_complete(g.rt());
         else g.rt().log("Auto complete not ready");
     }},
    // The Klondike move finder and solver know no Spider table; a solver left waiting would play the next
    // Klondike table.
    {SpiderDeveloperKey::find_move, nothing},
    {SpiderDeveloperKey::auto_solve, nothing},
    {SpiderDeveloperKey::rate_window, [](Game_spider& g) { create_rate_window(g.rt()); }},
    {SpiderDeveloperKey::prev_language, [](Game_spider& g) { step_developer_language(g.rt(), -1, "Prev Language: "); }},
    {SpiderDeveloperKey::next_language, [](Game_spider& g) { step_developer_language(g.rt(), 1, "Next Language: "); }},
}};

} // namespace

void spd_step_developer_keys(Game_spider& game) {
    // A check at run time on top of the build switch.
    if (game.rt().os() != OsType::desktop) return;
    const Input& input = game.engine().input();
    // The loop does not stop at the first hit: two keys pressed in the same step both act, in
    // table order.
    for (const KeyBinding& binding : kKeyMap)
        if (input.key_pressed(static_cast<int>(binding.key))) binding.action(game);
    // Gets the same guarded functions as the single keys, so repeated undo and redo also wait for
    // animations.
    repeat_undo_redo(game, undo_one, redo_one);
}
#else
void spd_step_developer_keys(Game_spider&) {}
#endif

} // namespace kl
