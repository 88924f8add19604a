/*
 * Looks up the game's label texts by label and language and returns them in the form in which they
 * are to be drawn. The usual path runs from a label function to table_label, which checks the
 * index, reads the entry through stored_text and prepares Arabic or Hebrew. An alias calls another
 * label function instead and so gets the same check and preparation. A few functions near the end
 * leave this path to add a sign or a prize, to choose by a number, or to return the stored text as
 * it is. stored_label_text reads the same table by name. No language is remembered between calls.
 */
#include "texts/labels.hpp"

#include <string_view>

#include "texts/label_catalogue.hpp"

#include "texts/arabic_shaping.hpp"
#include "texts/language.hpp"
#include "texts/paragraph.hpp"

namespace kl {

namespace {

#include "texts/label_table.inc"

// Does no range check of its own: the row comes from the enumerator and the column straight from
// language, so a caller must have passed is_language first. table_label,
// lan_gc_unlockables_restored and lan_settings_rate_subtitle each do so. The result is a view of
// the entry, not a copy.
std::string_view stored_text(Label label, int language) {
    // The enumerator's number is the row, so Label and the rows of kTableLabelTexts must keep the
    // same order. If they differed, a label would show another label's text, and nothing in this
    // lookup would notice.
    return kTableLabelTexts[static_cast<int>(label)][language];
}

// The stored text as it is drawn: Arabic shaped, Hebrew reversed, nothing outside the table.
std::string table_label(Label label, int language) {
    // The check has to come before stored_text, which indexes the table directly. An index such as
    // -1 or 33 ends here with an empty text, so a label function that only forwards its index
    // needs no check.
    if (!is_language(language)) return "";
    // A string is built from the view because adjust_arabic_text takes a std::string, and a view
    // does not convert to one implicitly.
    const std::string stored(stored_text(label, language));
    // The text is prepared once, at this point. adjust_arabic_text expects reading order and
    // returns visual order, so a caller that ran it again on a label's result would have the runs
    // reordered a second time.
    if (language == kLanguageArabic) return adjust_arabic_text(stored);
    // Arabic and Hebrew are picked by their own constants. Another right-to-left language added to
    // the table would reach the last return and come back in reading order until it had a branch
    // here and one in lan_settings_rate_subtitle.
    if (language == kLanguageHebrew) return fix_rl_string(stored);
    return stored;
}

// Gives lan_settings_rate_subtitle both the digits it looks for at the start of a stored text and
// the digits it shows. A new amount therefore needs the table changed too: with 100 here, a stored
// "+50 monet" would not match "+100 " and would come out as "+100 +50 monet".
constexpr int kRatePrizeCoins = 50;

} // namespace

// ---- Language window and the settings window's language row ------------------------------------

std::string lan_language_title(int language) { return table_label(Label::lan_language_title, language); }
std::string lan_language_desc(int language) { return table_label(Label::lan_language_desc, language); }
// An alias reads no entry of its own, so new texts for lan_language_title change this row as well.
// To word the row separately, give it a table entry and call table_label with it.
std::string lan_settings_language_title(int language) { return lan_language_title(language); }

// ---- Game screen -------------------------------------------------------------------------------

std::string lan_info_panel_deal_completed(int language) { return table_label(Label::lan_info_panel_deal_completed, language); }
std::string lan_info_element_title(int language) { return table_label(Label::lan_info_element_title, language); }
// This entry serves more than the game screen: lan_stats_section_score_title and
// lan_stats_section_overall_score return it, and lan_endgame_score reaches it through the first of
// them. Time and moves are shared in the same way, so a new wording of these three must suit the
// statistics window and the end-of-game dialog too.
std::string lan_info_element_points(int language) { return table_label(Label::lan_info_element_points, language); }
std::string lan_info_element_time(int language) { return table_label(Label::lan_info_element_time, language); }
std::string lan_info_element_moves(int language) { return table_label(Label::lan_info_element_moves, language); }
std::string lan_info_element_coins(int language) { return table_label(Label::lan_info_element_coins, language); }
// Also the title of a settings row, through lan_settings_no_more_moves_title, so the wording has
// to fit both places.
std::string lan_control_button_hint_no_more_moves(int language) { return table_label(Label::lan_control_button_hint_no_more_moves, language); }
std::string lan_auto_complete(int language) { return table_label(Label::lan_auto_complete, language); }
// The undo and hint texts are also returned by lan_stats_section_undo_title and
// lan_stats_section_hint_title, where they head statistics instead of naming a button.
std::string lan_control_button_undo(int language) { return table_label(Label::lan_control_button_undo, language); }
std::string lan_control_button_hint(int language) { return table_label(Label::lan_control_button_hint, language); }
std::string lan_control_button_redo(int language) { return table_label(Label::lan_control_button_redo, language); }
std::string lan_hint_error(int language) { return table_label(Label::lan_hint_error, language); }
std::string lan_info_element_level(int language) { return table_label(Label::lan_info_element_level, language); }
// lan_new_game_daily_challenge returns this text too. lan_dailychallenge_title and
// lan_dailychallengecompleted_title have entries of their own and do not follow a change made
// here.
std::string lan_control_button_dailychallenge(int language) { return table_label(Label::lan_control_button_dailychallenge, language); }

// ---- Control buttons that no screen shows (each returns another label's texts) -----------------

std::string lan_control_button_settings(int language) { return lan_settings_title(language); }
// The functions called in this group are defined further down; the calls compile because
// texts/labels.hpp has already declared them.
std::string lan_control_button_newgame(int language) { return lan_newgame_title(language); }
// Uses lan_appearance_title, while lan_settings_appearance_title uses lan_themes_title. These are
// two entries, so the button and the settings row can carry different words.
std::string lan_control_button_appearance(int language) { return lan_appearance_title(language); }
std::string lan_control_button_stats(int language) { return lan_stats_title(language); }
std::string lan_control_button_shop(int language) { return lan_shop_title(language); }
std::string lan_control_button_howtoplay(int language) { return lan_howtoplay_title(language); }
std::string lan_control_button_sound(int language) { return lan_settings_sound_title(language); }
std::string lan_control_button_leaderboards(int language) { return lan_settings_leaderboards_title(language); }

// ---- Game dialogs: new game, end of game, challenge completed, rate ----------------------------

std::string lan_newgame_title(int language) { return table_label(Label::lan_newgame_title, language); }
std::string lan_new_game_option_draw_amount(int language) { return table_label(Label::lan_new_game_option_draw_amount, language); }
std::string lan_new_game_option_draw_amount_draw1(int language) { return table_label(Label::lan_new_game_option_draw_amount_draw1, language); }
std::string lan_new_game_option_draw_amount_draw3(int language) { return table_label(Label::lan_new_game_option_draw_amount_draw3, language); }
std::string lan_new_game_option_game_mode(int language) { return table_label(Label::lan_new_game_option_game_mode, language); }
std::string lan_new_game_option_game_mode_normal(int language) { return table_label(Label::lan_new_game_option_game_mode_normal, language); }
std::string lan_new_game_option_game_mode_vegas(int language) { return table_label(Label::lan_new_game_option_game_mode_vegas, language); }
std::string lan_new_game_option_vegas_reset_cumulative(int language) { return table_label(Label::lan_new_game_option_vegas_reset_cumulative, language); }
std::string lan_new_game_new_deal(int language) { return table_label(Label::lan_new_game_new_deal, language); }
std::string lan_new_game_replay_deal(int language) { return table_label(Label::lan_new_game_replay_deal, language); }
std::string lan_new_game_winnable_deal(int language) { return table_label(Label::lan_new_game_winnable_deal, language); }
std::string lan_new_game_daily_challenge(int language) { return lan_control_button_dailychallenge(language); }
std::string lan_newgame_current_game_coins(int language) { return table_label(Label::lan_newgame_current_game_coins, language); }
// The deal-completed text has three separate entries: this one, lan_info_panel_deal_completed and
// lan_endgame_deal_completed. A change of wording meant for all three places has to be made in
// each.
std::string lan_newgame_deal_completed(int language) { return table_label(Label::lan_newgame_deal_completed, language); }
std::string lan_endgame_youwin(int language) { return table_label(Label::lan_endgame_youwin, language); }
// Takes two steps, to lan_stats_section_score_title and from there to lan_info_element_points, and
// only the last calls table_label. The steps between must pass the text on untouched, since it is
// already in drawing order.
std::string lan_endgame_score(int language) { return lan_stats_section_score_title(language); }
std::string lan_endgame_time(int language) { return lan_stats_section_time_title(language); }
std::string lan_endgame_moves(int language) { return lan_stats_section_moves_title(language); }
// Unlike score, time and moves above, the high score has its own entry, so rewording the points
// label does not affect it.
std::string lan_endgame_highscore(int language) { return table_label(Label::lan_endgame_highscore, language); }
std::string lan_endgame_deal_completed(int language) { return table_label(Label::lan_endgame_deal_completed, language); }
std::string lan_endgame_coins_won(int language) { return table_label(Label::lan_endgame_coins_won, language); }
std::string lan_endgame_new_record(int language) { return table_label(Label::lan_endgame_new_record, language); }
std::string lan_endgame_total_coins(int language) { return table_label(Label::lan_endgame_total_coins, language); }
std::string lan_dailychallengecompleted_title(int language) { return table_label(Label::lan_dailychallengecompleted_title, language); }
std::string lan_dailychallenge_title(int language) { return table_label(Label::lan_dailychallenge_title, language); }
std::string lan_rate_title(int language) { return table_label(Label::lan_rate_title, language); }
std::string lan_rate_description(int language) { return table_label(Label::lan_rate_description, language); }
std::string lan_rate_rate_now(int language) { return table_label(Label::lan_rate_rate_now, language); }
// The rate dialog takes its refusal and its never-show-again text from the general prompt labels,
// so editing either prompt entry changes the rate dialog too.
std::string lan_rate_nope(int language) { return lan_prompt_nope(language); }
std::string lan_prompt_nope(int language) { return table_label(Label::lan_prompt_nope, language); }
std::string lan_rate_never_show_again(int language) { return lan_prompt_never_show_again(language); }
std::string lan_prompt_never_show_again(int language) { return table_label(Label::lan_prompt_never_show_again, language); }

// ---- Settings window ---------------------------------------------------------------------------

std::string lan_settings_title(int language) { return table_label(Label::lan_settings_title, language); }
std::string lan_settings_tap_to_move_title(int language) { return table_label(Label::lan_settings_tap_to_move_title, language); }
std::string lan_settings_tap_to_move_subtitle(int language) { return table_label(Label::lan_settings_tap_to_move_subtitle, language); }
std::string lan_settings_hold_undo_title(int language) { return table_label(Label::lan_settings_hold_undo_title, language); }
std::string lan_settings_hold_undo_subtitle(int language) { return table_label(Label::lan_settings_hold_undo_subtitle, language); }
std::string lan_settings_auto_hints_title(int language) { return table_label(Label::lan_settings_auto_hints_title, language); }
std::string lan_settings_auto_hints_subtitle(int language) { return table_label(Label::lan_settings_auto_hints_subtitle, language); }
std::string lan_settings_no_more_moves_title(int language) { return lan_control_button_hint_no_more_moves(language); }
std::string lan_settings_no_more_moves_subtitle(int language) { return table_label(Label::lan_settings_no_more_moves_subtitle, language); }
std::string lan_settings_swipe_gestures_title(int language) { return table_label(Label::lan_settings_swipe_gestures_title, language); }
std::string lan_settings_swipe_gestures_subtitle(int language) { return table_label(Label::lan_settings_swipe_gestures_subtitle, language); }
std::string lan_settings_ending_animation_title(int language) { return table_label(Label::lan_settings_ending_animation_title, language); }
std::string lan_settings_ending_animation_subtitle(int language) { return table_label(Label::lan_settings_ending_animation_subtitle, language); }
std::string lan_settings_vibration_title(int language) { return table_label(Label::lan_settings_vibration_title, language); }
std::string lan_settings_vibration_subtitle(int language) { return table_label(Label::lan_settings_vibration_subtitle, language); }
std::string lan_settings_sound_title(int language) { return table_label(Label::lan_settings_sound_title, language); }
std::string lan_settings_lefthanded_title(int language) { return table_label(Label::lan_settings_lefthanded_title, language); }
std::string lan_settings_lefthanded_subtitle(int language) { return table_label(Label::lan_settings_lefthanded_subtitle, language); }
std::string lan_settings_appearance_title(int language) { return lan_themes_title(language); }
std::string lan_settings_appearance_subtitle(int language) { return table_label(Label::lan_settings_appearance_subtitle, language); }
std::string lan_settings_stats_title(int language) { return lan_stats_title(language); }
std::string lan_settings_stats_subtitle(int language) { return table_label(Label::lan_settings_stats_subtitle, language); }
std::string lan_settings_shop_title(int language) { return lan_shop_title(language); }
std::string lan_settings_leaderboards_title(int language) { return table_label(Label::lan_settings_leaderboards_title, language); }
std::string lan_settings_leaderboards_subtitle(int language) { return table_label(Label::lan_settings_leaderboards_subtitle, language); }
std::string lan_settings_rate_title(int language) { return table_label(Label::lan_settings_rate_title, language); }
std::string lan_settings_more_games_title(int language) { return table_label(Label::lan_settings_more_games_title, language); }
std::string lan_settings_more_games_subtitle(int language) { return table_label(Label::lan_settings_more_games_subtitle, language); }
std::string lan_settings_privacy_policy_title(int language) { return table_label(Label::lan_settings_privacy_policy_title, language); }
std::string lan_settings_privacy_policy_subtitle(int language) { return table_label(Label::lan_settings_privacy_policy_subtitle, language); }
std::string lan_settings_android_back_button_title(int language) { return table_label(Label::lan_settings_android_back_button_title, language); }
std::string lan_settings_android_back_button_subtitle(int language) { return table_label(Label::lan_settings_android_back_button_subtitle, language); }
// Has its own entry, apart from lan_auto_complete of the game screen; the two texts are kept in
// step only by editing both.
std::string lan_settings_auto_complete_title(int language) { return table_label(Label::lan_settings_auto_complete_title, language); }
std::string lan_settings_howtoplay_title(int language) { return lan_howtoplay_title(language); }
std::string lan_settings_howtoplay_subtitle(int language) { return table_label(Label::lan_settings_howtoplay_subtitle, language); }
std::string lan_settings_dailychallenge_title(int language) { return lan_dailychallenge_title(language); }
std::string lan_settings_dailychallenge_subtitle(int language) { return table_label(Label::lan_settings_dailychallenge_subtitle, language); }

// ---- Statistics window -------------------------------------------------------------------------

std::string lan_stats_title(int language) { return table_label(Label::lan_stats_title, language); }
std::string lan_stats_section_count_games_played(int language) { return table_label(Label::lan_stats_section_count_games_played, language); }
std::string lan_stats_section_count_games_won(int language) { return table_label(Label::lan_stats_section_count_games_won, language); }
std::string lan_stats_section_count_games_lost(int language) { return table_label(Label::lan_stats_section_count_games_lost, language); }
std::string lan_stats_section_streak_cur_win(int language) { return table_label(Label::lan_stats_section_streak_cur_win, language); }
std::string lan_stats_section_streak_cur_lose(int language) { return table_label(Label::lan_stats_section_streak_cur_lose, language); }
std::string lan_stats_section_streak_long_win(int language) { return table_label(Label::lan_stats_section_streak_long_win, language); }
std::string lan_stats_section_streak_long_lose(int language) { return table_label(Label::lan_stats_section_streak_long_lose, language); }
std::string lan_stats_section_best_game_title(int language) { return table_label(Label::lan_stats_section_best_game_title, language); }
std::string lan_stats_section_last_game_title(int language) { return table_label(Label::lan_stats_section_last_game_title, language); }
std::string lan_stats_section_all_games(int language) { return table_label(Label::lan_stats_section_all_games, language); }
std::string lan_stats_section_games_won(int language) { return table_label(Label::lan_stats_section_games_won, language); }
std::string lan_stats_section_average(int language) { return table_label(Label::lan_stats_section_average, language); }
std::string lan_stats_section_total(int language) { return table_label(Label::lan_stats_section_total, language); }
std::string lan_stats_section_score_title(int language) { return lan_info_element_points(language); }
std::string lan_stats_section_time_title(int language) { return lan_info_element_time(language); }
std::string lan_stats_section_moves_title(int language) { return lan_info_element_moves(language); }
// The overall rows go straight to the game-screen labels and not through the three titles above.
// If lan_stats_section_score_title were given its own entry, the end-of-game score would follow
// it, but this row would not.
std::string lan_stats_section_overall_score(int language) { return lan_info_element_points(language); }
std::string lan_stats_section_overall_time(int language) { return lan_info_element_time(language); }
std::string lan_stats_section_overall_moves(int language) { return lan_info_element_moves(language); }
std::string lan_stats_section_hint_title(int language) { return lan_control_button_hint(language); }
std::string lan_stats_section_undo_title(int language) { return lan_control_button_undo(language); }
std::string lan_stats_section_overall_cumulative(int language) { return table_label(Label::lan_stats_section_overall_cumulative, language); }

// ---- Themes, shop, how-to-play and the cloud messages ------------------------------------------

std::string lan_themes_title(int language) { return table_label(Label::lan_themes_title, language); }
std::string lan_appearance_title(int language) { return table_label(Label::lan_appearance_title, language); }
std::string lan_shop_title(int language) { return table_label(Label::lan_shop_title, language); }
std::string lan_shop_today(int language) { return table_label(Label::lan_shop_today, language); }
std::string lan_shop_free_coins(int language) { return table_label(Label::lan_shop_free_coins, language); }
std::string lan_howtoplay_title(int language) { return table_label(Label::lan_howtoplay_title, language); }

// ---- Labels that depart from the table rule -----------------------------------------------------

// In Arabic and Hebrew the plus sign is put in front of the prepared word, so it stands at the left end.
std::string lan_new_game_option_game_mode_vegas_cumulative(int language) {
    // The sign is added after the word has been prepared, because a sign put in earlier would be
    // reordered together with the letters. This branch does not read the label's own table entry,
    // so for these languages a new wording belongs in the entry of
    // lan_new_game_option_game_mode_vegas.
    if (lan_is_right_to_left(language)) return "+ " + lan_new_game_option_game_mode_vegas(language);
    return table_label(Label::lan_new_game_option_game_mode_vegas_cumulative, language);
}

// Meant for the platform's message box, which lays out right-to-left text itself: returned as stored.
std::string lan_gc_unlockables_restored(int language) {
    // This function bypasses table_label and its index check, so it must test the index itself
    // before stored_text uses it.
    if (!is_language(language)) return "";
    // Preparing the text here would make the message box reorder text already in visual order. For
    // the same reason this result does not suit the game's own left-to-right drawing in Arabic or
    // Hebrew.
    return std::string(stored_text(Label::lan_gc_unlockables_restored, language));
}

// Both parameters are int, so swapped arguments still compile: lan_game_mode(0, 2) is the
// cumulative text in language 0, while lan_game_mode(2, 0) is the normal text in language 2. The
// second parameter also keeps the function out of the label catalogue, whose entries take a
// language only.
std::string lan_game_mode(int language, int mode) {
    switch (mode) {
    case 0: return lan_new_game_option_game_mode_normal(language);
    case 1: return lan_new_game_option_game_mode_vegas(language);
    // Calls the label function and not table_label, so that the right-to-left placing of the plus
    // sign applies here as well.
    case 2: return lan_new_game_option_game_mode_vegas_cumulative(language);
    // A mode such as 3 or -1 gives an empty text whatever the language; the index is not looked at
    // in that case.
    default: return "";
    }
}

// The cases are the amounts themselves, not positions in a list, so 0 and 2 fall to the default. A
// new amount needs a case here as well as a text.
std::string lan_draw_amount(int language, int draw_amount) {
    switch (draw_amount) {
    case 1: return lan_new_game_option_draw_amount_draw1(language);
    case 3: return lan_new_game_option_draw_amount_draw3(language);
    default: return "";
    }
}

// Compares the names one after another and takes the first exact match, upper and lower case being
// distinct. A call can cost kTableLabelCount comparisons, which matters little for checks but
// would add up in drawing code.
std::string_view stored_label_text(std::string_view name, int language) {
    // Tested before the search because a matching name leads straight to indexing by language.
    if (!is_language(language)) return "";
    // Name and text are read with the same i, so the two arrays must list the labels in the same
    // order.
    for (int i = 0; i < kTableLabelCount; ++i)
        if (kTableLabelNames[i] == name) return kTableLabelTexts[i][language];
    // The caller cannot tell an unknown name from a bad index or from an entry that is itself
    // empty, as each gives "".
    return "";
}

// Each language writes the whole prize text its own way (the coins word takes the form a number asks for:
// "+50 monet", "+50 de monede"); the table holds it in reading order after "+50 ". In Arabic and Hebrew
// the words are prepared as every text of theirs and the prize follows them, so that it reads first.
// Outside the table the words are "", which leaves "+50 ".
std::string lan_settings_rate_subtitle(int language) {
    const std::string prize = std::to_string(kRatePrizeCoins);
    // One string has three uses: it is the prefix looked for in the table, the start of the
    // finished left-to-right text, and the whole result for a bad index. Its closing space counts,
    // which makes "+50 " four characters.
    const std::string lead = "+" + prize + " ";
    // A bad index gives "+50 " here and not the "" of table_label, so testing the result for
    // emptiness does not reveal it.
    if (!is_language(language)) return lead;
    std::string_view stored = stored_text(Label::lan_settings_rate_subtitle, language);
    // substr shortens its count to what is there, so a stored text shorter than the prefix
    // compares unequal and does not throw. "+50 monet" loses four characters and leaves "monet"; a
    // text without the prefix stays whole and still gets the prize below. Only the view's start
    // moves, not the table.
    if (stored.substr(0, lead.size()) == lead) stored.remove_prefix(lead.size());
    const std::string words(stored);
    // The prize is kept out of the shaping and written mirrored, as " 50+". By the rules in
    // texts/arabic_shaping.hpp, a "+50 " left in the text would be a run of its own, with its
    // characters kept in order and its space moved to the front, and would end the result as "
    // +50".
    if (language == kLanguageArabic) return adjust_arabic_text(words) + " " + prize + "+";
    if (language == kLanguageHebrew) return fix_rl_string(words) + " " + prize + "+";
    // Puts back the prefix removed above, so "monet" becomes "+50 monet" again.
    return lead + words;
}

} // namespace kl
