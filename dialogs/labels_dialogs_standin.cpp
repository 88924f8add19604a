/*
 * Answers label, font and reading-direction queries from a language index alone, with no stored
 * state. The labels go through one helper that checks the index and gives the same English text
 * for each valid one. Fonts and direction are chosen separately from the text, so a language with
 * its own font or a mirrored layout still shows English words.
 */
#include "dialogs/labels_dialogs_standin.hpp"

namespace kl {

namespace {

constexpr int kLanguageCount = 33;
constexpr int kArabic = 31;
constexpr int kHebrew = 32;

// The index is checked although the text does not depend on it: 0 and 32 give the text, -1 and 33
// give an empty string. A further language shows its labels once kLanguageCount is raised.
std::string english(int language, const char* text) { return language >= 0 && language < kLanguageCount ? text : ""; }

} // namespace

std::string lan_newgame_title(int language) { return english(language, "New Game"); }
std::string lan_new_game_option_draw_amount(int language) { return english(language, "Draw Amount"); }
std::string lan_new_game_option_draw_amount_draw1(int language) { return english(language, "Draw 1"); }
std::string lan_new_game_option_draw_amount_draw3(int language) { return english(language, "Draw 3"); }
std::string lan_new_game_option_game_mode(int language) { return english(language, "Game Mode"); }
std::string lan_new_game_option_game_mode_normal(int language) { return english(language, "Normal"); }
std::string lan_new_game_option_game_mode_vegas(int language) { return english(language, "Vegas"); }
std::string lan_new_game_option_game_mode_vegas_cumulative(int language) { return english(language, "Vegas +"); }
std::string lan_new_game_option_vegas_reset_cumulative(int language) { return english(language, "Reset cumulative score"); }
std::string lan_new_game_new_deal(int language) { return english(language, "New Deal"); }
std::string lan_new_game_replay_deal(int language) { return english(language, "Replay Deal"); }
std::string lan_newgame_current_game_coins(int language) { return english(language, "Current game"); }
std::string lan_newgame_deal_completed(int language) { return english(language, "You completed this deal"); }
std::string lan_endgame_youwin(int language) { return english(language, "You Win"); }
std::string lan_endgame_score(int language) { return english(language, "Score"); }
std::string lan_endgame_time(int language) { return english(language, "Time"); }
std::string lan_endgame_moves(int language) { return english(language, "Moves"); }
std::string lan_endgame_highscore(int language) { return english(language, "HIGHSCORE"); }
std::string lan_endgame_deal_completed(int language) { return english(language, "You already completed this game"); }
std::string lan_dailychallengecompleted_title(int language) { return english(language, "Challenge Completed"); }
std::string lan_rate_description(int language) { return english(language, "Help us make this game better for you, with you! Tell us what you enjoy, don't enjoy and what else you would like to see in this game. Cheers!"); }
std::string lan_rate_rate_now(int language) { return english(language, "Rate Now"); }
std::string lan_rate_nope(int language) { return english(language, "No, thank you"); }
std::string lan_rate_never_show_again(int language) { return english(language, "Don't Show Again"); }

// An index out of range counts as left-to-right.
bool lan_is_right_to_left(int language) { return language == kArabic || language == kHebrew; }

// The default serves the remaining languages and also indexes out of range, so 40 gives font 15
// although its labels are empty.
int get_language_font(int language) {
    switch (language) {
    case 0: return 4;
    case 9: case 10: case 11: return 3;
    case 12: return 9;
    case 16: return 10;
    case 17: return 6;
    case kArabic: return 7;
    case kHebrew: return 2;
    default: return 15;
    }
}

// Singles out the same languages as get_language_font, with other fonts for them. The 0 returned
// for language 16 is a font value like the rest, not a sign of failure.
int get_language_title_font(int language) {
    switch (language) {
    case 0: return 8;
    case 9: case 10: case 11: return 1;
    case 12: return 11;
    case 16: return 0;
    case 17: return 12;
    case kArabic: return 13;
    case kHebrew: return 16;
    default: return 5;
    }
}

// The width and language stay unnamed because nothing is wrapped here.
std::string lan_prepare_paragraph(const std::string& text, double, int) { return text; }

} // namespace kl
