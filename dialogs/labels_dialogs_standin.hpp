#pragma once
// English texts of the dialogs' labels and the language's fonts, until the localisation's label functions
// replace this file. Every label gives "" outside the language indexes 0 to 32.
#include <string>

namespace kl {

class Runtime;

std::string lan_newgame_title(int language);
std::string lan_new_game_option_draw_amount(int language);
std::string lan_new_game_option_draw_amount_draw1(int language);
std::string lan_new_game_option_draw_amount_draw3(int language);
std::string lan_new_game_option_game_mode(int language);
std::string lan_new_game_option_game_mode_normal(int language);
std::string lan_new_game_option_game_mode_vegas(int language);
std::string lan_new_game_option_game_mode_vegas_cumulative(int language);
std::string lan_new_game_option_vegas_reset_cumulative(int language);
std::string lan_new_game_new_deal(int language);
std::string lan_new_game_replay_deal(int language);
std::string lan_newgame_current_game_coins(int language);
std::string lan_newgame_deal_completed(int language);
std::string lan_endgame_youwin(int language);
std::string lan_endgame_score(int language);
std::string lan_endgame_time(int language);
std::string lan_endgame_moves(int language);
std::string lan_endgame_highscore(int language);
std::string lan_endgame_deal_completed(int language);
std::string lan_dailychallengecompleted_title(int language);
std::string lan_rate_description(int language);
std::string lan_rate_rate_now(int language);
std::string lan_rate_nope(int language);
std::string lan_rate_never_show_again(int language);

bool lan_is_right_to_left(int language);
int get_language_font(int language);
int get_language_title_font(int language);
// Readies a paragraph for wrapped drawing at a width; the stand-in passes it on unchanged.
std::string lan_prepare_paragraph(const std::string& text, double width, int language);

} // namespace kl
