#pragma once
// English labels of the game screen (overlay title, info panel, hint and auto-complete buttons), until the
// label tables of every language replace this file. Each returns "" for an index outside 0..32.
#include <string>

namespace kl {

std::string lan_info_panel_deal_completed(int language);
std::string lan_auto_complete(int language);
std::string lan_info_element_points(int language);
std::string lan_info_element_time(int language);
std::string lan_info_element_moves(int language);
std::string lan_info_element_coins(int language);
std::string lan_info_element_title(int language);
std::string lan_control_button_hint_no_more_moves(int language);

} // namespace kl
