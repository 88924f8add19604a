/*
 * Gives the game screen its label words: each lan_ function hands a fixed literal to english(), so
 * the language index decides just whether that word or an empty string comes back.
 */
#include "texts/labels_screen_standin.hpp"

namespace kl {

namespace {

constexpr int kLanguageCount = 33;

// Indexes 0 and 32 still yield the word; -1 and 33 yield an empty string.
std::string english(int language, const char* text) {
    return language >= 0 && language < kLanguageCount ? text : "";
}

} // namespace

std::string lan_info_panel_deal_completed(int language) { return english(language, "Deal completed"); }
std::string lan_auto_complete(int language) { return english(language, "Auto Complete"); }
std::string lan_info_element_points(int language) { return english(language, "Score"); }
std::string lan_info_element_time(int language) { return english(language, "Time"); }
std::string lan_info_element_moves(int language) { return english(language, "Moves"); }
std::string lan_info_element_coins(int language) { return english(language, "Coins"); }
std::string lan_info_element_title(int language) { return english(language, "Game info"); }
std::string lan_control_button_hint_no_more_moves(int language) { return english(language, "No More Moves"); }

} // namespace kl
