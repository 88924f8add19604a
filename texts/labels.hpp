/*
 * Declares the label functions that screens and dialogs call to get a text for a language index.
 * Each returns a std::string of its own, so the caller may keep or change it without touching the
 * table. The language is passed on every call and not remembered, so a screen that keeps its texts
 * has to ask again after the language changes. Some functions forward to others, which means that
 * one table entry can appear in several windows. lan_game_mode and lan_draw_amount choose among
 * the option labels by a number.
 */
#pragma once
// One text function per label: each takes a language index and returns the label's text in that language,
// ready to be drawn from left to right (Arabic shaped, Hebrew reversed), "" for an index outside 0..32.
// The texts themselves are the table in texts/labels.tsv; a label named after another returns exactly
// that label's text.
#include <string>

namespace kl {

// ---- Language window and the settings window's language row ------------------------------------

std::string lan_language_title(int language);
std::string lan_language_desc(int language);
// Returns lan_language_title, so the settings row and the language window share one wording.
std::string lan_settings_language_title(int language);

// ---- Game screen -------------------------------------------------------------------------------

std::string lan_info_panel_deal_completed(int language);
std::string lan_info_element_title(int language);
// Points, time and moves are the shared source of the matching titles in the statistics window and
// the end-of-game dialog; rewording them here changes those as well.
std::string lan_info_element_points(int language);
std::string lan_info_element_time(int language);
std::string lan_info_element_moves(int language);
std::string lan_info_element_coins(int language);
// Doubles as lan_settings_no_more_moves_title.
std::string lan_control_button_hint_no_more_moves(int language);
std::string lan_auto_complete(int language);
std::string lan_control_button_undo(int language);
std::string lan_control_button_hint(int language);
std::string lan_control_button_redo(int language);
std::string lan_hint_error(int language);
std::string lan_info_element_level(int language);
// A separate text from lan_dailychallenge_title; the new-game dialog's
// lan_new_game_daily_challenge follows this one.
std::string lan_control_button_dailychallenge(int language);

// ---- Control buttons that no screen shows (each returns another label's texts) -----------------

std::string lan_control_button_settings(int language);
std::string lan_control_button_newgame(int language);
// Follows lan_appearance_title, whereas the settings row lan_settings_appearance_title follows
// lan_themes_title.
std::string lan_control_button_appearance(int language);
std::string lan_control_button_stats(int language);
std::string lan_control_button_shop(int language);
std::string lan_control_button_howtoplay(int language);
std::string lan_control_button_sound(int language);
std::string lan_control_button_leaderboards(int language);

// ---- Game dialogs: new game, end of game, challenge completed, rate ----------------------------

std::string lan_newgame_title(int language);
std::string lan_new_game_option_draw_amount(int language);
std::string lan_new_game_option_draw_amount_draw1(int language);
std::string lan_new_game_option_draw_amount_draw3(int language);
std::string lan_new_game_option_game_mode(int language);
std::string lan_new_game_option_game_mode_normal(int language);
std::string lan_new_game_option_game_mode_vegas(int language);
// In right-to-left languages this is "+ " followed by the finished text of
// lan_new_game_option_game_mode_vegas; in the others it has its own table text. Show it as
// returned: preparing it again would move the sign.
std::string lan_new_game_option_game_mode_vegas_cumulative(int language);
std::string lan_new_game_option_vegas_reset_cumulative(int language);
std::string lan_new_game_new_deal(int language);
std::string lan_new_game_replay_deal(int language);
std::string lan_new_game_winnable_deal(int language);
std::string lan_new_game_daily_challenge(int language);
std::string lan_newgame_current_game_coins(int language);
// Kept apart from lan_info_panel_deal_completed and lan_endgame_deal_completed, so each place can
// word it differently.
std::string lan_newgame_deal_completed(int language);
// The word of mode 0, 1 or 2; "" for any other mode.
std::string lan_game_mode(int language, int mode);
// The word of draw amount 1 or 3; "" for any other amount.
std::string lan_draw_amount(int language, int draw_amount);
std::string lan_endgame_youwin(int language);
// Score, time and moves come from the statistics titles, which in turn come from the game-screen
// labels. The high score below them has its own text.
std::string lan_endgame_score(int language);
std::string lan_endgame_time(int language);
std::string lan_endgame_moves(int language);
std::string lan_endgame_highscore(int language);
std::string lan_endgame_deal_completed(int language);
std::string lan_endgame_coins_won(int language);
std::string lan_endgame_new_record(int language);
std::string lan_endgame_total_coins(int language);
std::string lan_dailychallengecompleted_title(int language);
std::string lan_dailychallenge_title(int language);
std::string lan_rate_title(int language);
std::string lan_rate_description(int language);
std::string lan_rate_rate_now(int language);
// The same text as lan_prompt_nope, just as lan_rate_never_show_again is the same as
// lan_prompt_never_show_again.
std::string lan_rate_nope(int language);
std::string lan_prompt_nope(int language);
std::string lan_rate_never_show_again(int language);
std::string lan_prompt_never_show_again(int language);

// ---- Settings window ---------------------------------------------------------------------------

std::string lan_settings_title(int language);
std::string lan_settings_tap_to_move_title(int language);
std::string lan_settings_tap_to_move_subtitle(int language);
std::string lan_settings_hold_undo_title(int language);
std::string lan_settings_hold_undo_subtitle(int language);
std::string lan_settings_auto_hints_title(int language);
std::string lan_settings_auto_hints_subtitle(int language);
std::string lan_settings_no_more_moves_title(int language);
std::string lan_settings_no_more_moves_subtitle(int language);
std::string lan_settings_swipe_gestures_title(int language);
std::string lan_settings_swipe_gestures_subtitle(int language);
std::string lan_settings_ending_animation_title(int language);
std::string lan_settings_ending_animation_subtitle(int language);
std::string lan_settings_vibration_title(int language);
std::string lan_settings_vibration_subtitle(int language);
std::string lan_settings_sound_title(int language);
std::string lan_settings_lefthanded_title(int language);
std::string lan_settings_lefthanded_subtitle(int language);
std::string lan_settings_appearance_title(int language);
std::string lan_settings_appearance_subtitle(int language);
std::string lan_settings_stats_title(int language);
std::string lan_settings_stats_subtitle(int language);
std::string lan_settings_shop_title(int language);
std::string lan_settings_leaderboards_title(int language);
std::string lan_settings_leaderboards_subtitle(int language);
std::string lan_settings_rate_title(int language);
// "+50 " and the coins label; in right-to-left languages the coins label, " 50+".
std::string lan_settings_rate_subtitle(int language);
// The subtitle declared just above is never empty: for an index outside the table it returns "+50
// " with no words after it, so an empty result cannot be used there to detect a bad index.
std::string lan_settings_more_games_title(int language);
std::string lan_settings_more_games_subtitle(int language);
std::string lan_settings_privacy_policy_title(int language);
std::string lan_settings_privacy_policy_subtitle(int language);
std::string lan_settings_android_back_button_title(int language);
std::string lan_settings_android_back_button_subtitle(int language);
std::string lan_settings_auto_complete_title(int language);
std::string lan_settings_howtoplay_title(int language);
std::string lan_settings_howtoplay_subtitle(int language);
// Returns lan_dailychallenge_title and not the text of the control button.
std::string lan_settings_dailychallenge_title(int language);
std::string lan_settings_dailychallenge_subtitle(int language);

// ---- Statistics window -------------------------------------------------------------------------

std::string lan_stats_title(int language);
std::string lan_stats_section_count_games_played(int language);
std::string lan_stats_section_count_games_won(int language);
std::string lan_stats_section_count_games_lost(int language);
std::string lan_stats_section_streak_cur_win(int language);
std::string lan_stats_section_streak_cur_lose(int language);
std::string lan_stats_section_streak_long_win(int language);
std::string lan_stats_section_streak_long_lose(int language);
std::string lan_stats_section_best_game_title(int language);
std::string lan_stats_section_last_game_title(int language);
std::string lan_stats_section_all_games(int language);
std::string lan_stats_section_games_won(int language);
std::string lan_stats_section_average(int language);
std::string lan_stats_section_total(int language);
std::string lan_stats_section_score_title(int language);
std::string lan_stats_section_time_title(int language);
std::string lan_stats_section_moves_title(int language);
// The three overall labels return the same texts as the score, time and moves titles above, but
// take them directly from the game-screen labels, so a change to one of those titles alone would
// not reach them.
std::string lan_stats_section_overall_score(int language);
std::string lan_stats_section_overall_time(int language);
std::string lan_stats_section_overall_moves(int language);
// Hint and undo reuse the texts of the two control buttons.
std::string lan_stats_section_hint_title(int language);
std::string lan_stats_section_undo_title(int language);
std::string lan_stats_section_overall_cumulative(int language);

// ---- Themes, shop, how-to-play and the cloud messages ------------------------------------------

std::string lan_themes_title(int language);
std::string lan_appearance_title(int language);
std::string lan_shop_title(int language);
std::string lan_shop_today(int language);
std::string lan_shop_free_coins(int language);
std::string lan_howtoplay_title(int language);
// An exception to the drawing rule at the top: Arabic and Hebrew come back in reading order,
// unshaped, for the platform's message box. Drawn by the game from left to right, they would
// appear in the wrong order.
std::string lan_gc_unlockables_restored(int language);

} // namespace kl
