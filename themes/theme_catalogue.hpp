#pragma once
// The theme catalogue with its prices, the art lookups by theme id with their fallback to the default art,
// the card-back shadow strength of each card back, and the operations that apply a new selection at once
// to everything on screen. A theme id is a short lowercase word; the asset of a kind is its prefix followed
// by the id ("deck_roses"), and a name that is not present gives the default ("main") asset of that kind.
#include <array>
#include <string>
#include <string_view>

namespace kl {

class Runtime;

inline constexpr std::string_view kDefaultThemeId = "main";

// The fourteen themes in the order the themes window lists them.
inline constexpr std::array<std::string_view, 14> kThemeCatalogue = {
    "main", "roses", "sunflower", "western", "pixel", "classic", "cat",
    "neon", "autumn", "wiggly", "notebook", "anime", "blue", "retrowave",
};

// Price in coins; 100 for an id outside the catalogue.
int get_theme_price(std::string_view theme_id);

// Opacity of the shadow a card casts on a face-down card, by card back; 1 for ids outside the table.
double get_cardback_shadow_alpha(Runtime& rt);
double get_cardback_shadow_alpha(std::string_view cardback_id);

// Art lookups: a sprite index, never failing while the default art exists. Without an id the current
// selection of the part that keys the art is used (deck, card back or background).
int get_deck_sprite(Runtime& rt);
int get_deck_sprite(Runtime& rt, std::string_view deck_id);
int get_cardback_sprite(Runtime& rt);
int get_cardback_sprite(Runtime& rt, std::string_view cardback_id);
int get_hintshine_sprite(Runtime& rt);
int get_hintshine_sprite(Runtime& rt, std::string_view cardback_id);
int get_background_sprite(Runtime& rt);
int get_background_sprite(Runtime& rt, std::string_view background_id);
int get_cardplaceholder_sprite(Runtime& rt);
int get_cardplaceholder_sprite(Runtime& rt, std::string_view background_id);
int get_topbar_sprite(Runtime& rt);
int get_topbar_sprite(Runtime& rt, std::string_view background_id);
int get_bottombar_sprite(Runtime& rt);
int get_bottombar_sprite(Runtime& rt, std::string_view background_id);
int get_ace_animation_symbol_sprite(Runtime& rt);
int get_ace_animation_symbol_sprite(Runtime& rt, std::string_view deck_id);
// Small art for the themes window's tiles, so the window never loads fourteen whole decks and
// backgrounds: the tile deck holds six faces (kings, queens and jacks; the frame of a card is
// get_tile_deck_frame, -1 for a card it lacks), the tile background the middle of the background at its
// own pixel size (448 x 336). Both fall back to the main set's.
int get_tile_deck_sprite(Runtime& rt, std::string_view theme_id);
int get_tile_background_sprite(Runtime& rt, std::string_view theme_id);
int get_tile_deck_frame(int card_id);
// The frame of the suit-symbol sprite for a suit: 0 to 3 as they are, anything else 0.
int get_ace_animation_symbol_index(int suit);

// Make a theme the current deck, card back or background: the registry key is written at once and the
// change is applied. They do not check the unlock list; their callers do.
void select_deck_sprite(Runtime& rt, std::string_view theme_id);
void select_cardback(Runtime& rt, std::string_view theme_id);
void select_background(Runtime& rt, std::string_view theme_id);
void select_theme(Runtime& rt, std::string_view theme_id);

// Re-skins every card (face or back, and its back-shadow strength), the game's stock card back and the
// symbols of every running foundation burst.
void set_all_card_sprites(Runtime& rt);

// Where the background art goes: one scale for both axes, just enough to cover the room and never below
// 1, with the art centred (x, y are the art's top-left corner).
struct BackgroundCover {
    double scale = 1;
    double x = 0, y = 0;
};
BackgroundCover compute_background_cover(double room_width, double room_height, double art_width,
                                         double art_height);

// Shows the current background covering the room, and re-skins the empty-pile marks and the bars.
void set_background(Runtime& rt);

} // namespace kl
