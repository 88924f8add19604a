#pragma once
// Names under which the generated art and sounds are listed in manifest.json. Game code may include this
// header to look assets up by name; it holds constants only.
#include <array>
#include <string_view>

namespace kl::asset_names {

// Theme art of the default ("main") theme; other themes use the same prefix followed by their id.
inline constexpr std::string_view kDeckMain = "deck_main";
inline constexpr std::string_view kCardbackMain = "cardback_main";
inline constexpr std::string_view kCardPlaceholderMain = "cardplaceholder_main";
inline constexpr std::string_view kBackgroundMain = "background_main";
inline constexpr std::string_view kHintShineMain = "hintshine_main";
inline constexpr std::string_view kCardSymbolMain = "cardsymbol_main";
inline constexpr std::string_view kTopBarMain = "topbar_main";
inline constexpr std::string_view kBottomBarMain = "bottombar_main";

// Table art shared by every theme.
inline constexpr std::string_view kCardShadow = "card_shadow";          // 90 x 90, stretched over a shadow box
inline constexpr std::string_view kCardBackShadow = "card_back_shadow"; // origin at its bottom centre
inline constexpr std::string_view kVegasMarkerX = "vegas_marker_x";     // empty stock, no more passes
inline constexpr std::string_view kVegasMarkerO = "vegas_marker_o";     // empty stock, recycle allowed

// Engine helpers.
inline constexpr std::string_view kPixel = "pixel"; // plain white square
inline constexpr std::string_view kGlow = "glow";   // soft white disc, fading to transparent

// Sounds in the order of their numbers: the manifest lists them so that index = sound number.
inline constexpr std::array<std::string_view, 8> kSounds = {
    "snd_card_pick_up",      // 0
    "snd_card_place",        // 1
    "snd_card_shuffle",      // 2 waste recycled into the stock
    "snd_card_wiggle",       // 3 wiggle and error
    "snd_unlock",            // 4 theme unlocked
    "snd_game_win",          // 5
    "snd_window_swoosh",     // 6
    "snd_click",             // 7 button click
};

} // namespace kl::asset_names
