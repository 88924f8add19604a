#include "core/developer_keys.hpp"

#include <array>
#include <filesystem>
#include <string>

#include "core/auto_complete.hpp"
#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/window_new_game.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "hints/move_finder.hpp"
#include "screen/card_animation.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/ending_animation.hpp"
#include "screen/orientation_checker.hpp"
#include "settings/howtoplay_window.hpp"
#include "texts/language.hpp"
#include "ui/fade_in.hpp"

namespace kl {

// The keys restart, deal, win deals, grant and take coins and delete the save file: they are compiled into
// the desktop build only (KL_DESKTOP_BUILD), never into a phone's.
#if KL_DESKTOP_BUILD
namespace {

// Sample results shown by the end-game windows of keys E and W.
constexpr std::int64_t kSamplePoints = 1015;
constexpr double kSampleTimeSeconds = 234.65;
constexpr std::int64_t kSampleMoves = 139;
constexpr std::int64_t kSampleCoinEarnings = 192;
constexpr double kSampleTotalCoins = 1011;

void undo_one(Game& game) {
    if (!is_card_animation_playing(game.rt())) kln_undo(game.rt(), 1);
}

void redo_one(Game& game) {
    if (!is_card_animation_playing(game.rt())) kln_undo(game.rt(), -1);
}

void write_sample_results(Runtime& rt) {
    set_temp_best_score_achieved(rt, true);
    set_temp_best_time_achieved(rt, true);
    set_temp_best_moves_achieved(rt, true);
    set_temp_value_points(rt, kSamplePoints);
    set_temp_value_time(rt, static_cast<std::int64_t>(seconds_to_microseconds(kSampleTimeSeconds)));
    set_temp_value_moves(rt, kSampleMoves);
    set_temp_value_coin_earnings(rt, kSampleCoinEarnings);
    set_temp_value_total_coins(rt, kSampleTotalCoins);
}


// A new orientation needs a new room: the animations end, the overlay and the windows that outlive room
// entries go, and the game room is entered again. A room that follows the window turns the window instead,
// and the orientation checker follows it as it follows a phone being turned.
void switch_orientation(Game& game) {
    Runtime& rt = game.rt();
    if (!is_desktop_room_fixed(rt)) {
        rt.engine().turn_display();
        return;
    }
    set_screen_orientation(rt, is_screen_orientation_portrait(rt) ? ScreenOrientation::landscape
                                                                  : ScreenOrientation::portrait);
    rebuild_room_for_orientation(rt);
}

// The program drops this runtime after the frame and starts the game afresh from its start room.
void restart(Game& game) { game.engine().request_restart(); }

void delete_save_file(Game& game) {
    remove_save_file(game.rt());
    restart(game);
}

using KeyAction = void (*)(Game&);

struct KeyBinding {
    DeveloperKey key;
    KeyAction action;
};

const std::array<KeyBinding, 25> kKeyMap = {{
    {DeveloperKey::back, [](Game& g) { if (is_card_touch_enabled(g.rt())) kln_press_undo(g.rt()); }},
    {DeveloperKey::space, restart},
    {DeveloperKey::new_deal, [](Game& g) { kln_create_new_deal(g.rt()); }},
    {DeveloperKey::how_to_play, [](Game& g) { create_howtoplay_window_from_settings(g.rt()); }},
    {DeveloperKey::replay, [](Game& g) { kln_create_replay_deal(g.rt()); }},
    {DeveloperKey::hint, [](Game& g) { kln_show_hint(g.rt()); }},
    {DeveloperKey::win, [](Game& g) { end_game(g.rt()); start_ending_animation(g.rt()); }},
    {DeveloperKey::end_window, [](Game& g) { write_sample_results(g.rt()); create_end_game_window(g.rt()); }},
    {DeveloperKey::challenge_window, [](Game& g) { write_sample_results(g.rt()); create_challenge_completed_window(g.rt()); }},
    {DeveloperKey::undo, undo_one},
    {DeveloperKey::redo, redo_one},
    {DeveloperKey::undo_forever, [](Game& g) { g.undo_forever = !g.undo_forever; g.redo_forever = false; }},
    {DeveloperKey::redo_forever, [](Game& g) { g.undo_forever = false; g.redo_forever = !g.redo_forever; }},
    {DeveloperKey::draw_amount, [](Game& g) { g.draw_card_amount = g.draw_card_amount == 1 ? 3 : 1; }},
    {DeveloperKey::coins_more, [](Game& g) { add_to_total_coins(g.rt(), kDeveloperCoinsMore); }},
    {DeveloperKey::coins_less, [](Game& g) { add_to_total_coins(g.rt(), -kDeveloperCoinsLess); }},
    {DeveloperKey::hand, [](Game& g) { set_playing_hand(g.rt(), !is_player_left_handed(g.rt())); }},
    {DeveloperKey::delete_save, delete_save_file},
    {DeveloperKey::auto_complete, [](Game& g) {
         if (check_for_auto_completion(g.rt())) auto_complete(g.rt());
         else g.rt().log("Auto complete not ready");
     }},
    {DeveloperKey::find_move, [](Game& g) { kln_find_move(game_to_board(g), is_game_mode_klondike_vegas(g.rt())); }},
    {DeveloperKey::auto_solve, [](Game& g) {
         kln_auto_solve(g.rt());
         deal_cards_every_step(g.rt());
     }},
    {DeveloperKey::rate_window, [](Game& g) { create_rate_window(g.rt()); }},
    {DeveloperKey::orientation, switch_orientation},
    {DeveloperKey::prev_language, [](Game& g) { step_developer_language(g.rt(), -1, "Prev Language: "); }},
    {DeveloperKey::next_language, [](Game& g) { step_developer_language(g.rt(), 1, "Next Language: "); }},
}};

} // namespace

void game_step_developer_keys(Game& game) {
    if (game.rt().os() != OsType::desktop) return;
    const Input& input = game.engine().input();
    for (const KeyBinding& binding : kKeyMap)
        if (input.key_pressed(static_cast<int>(binding.key))) binding.action(game);
    // One step whenever no card animation plays.
    repeat_undo_redo(game, undo_one, redo_one);
}
#else
void game_step_developer_keys(Game&) {}
#endif

void step_developer_language(Runtime& rt, int step, const char* label) {
    const int language = ((get_language(rt) + step) % kLanguageCount + kLanguageCount) % kLanguageCount;
    set_language(rt, language);
    rt.log(label + std::to_string(language));
}

} // namespace kl
