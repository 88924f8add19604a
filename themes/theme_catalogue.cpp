/*
 * Resolves theme ids to prices, shadow strengths and sprite indices, and carries a changed
 * selection through to the objects that are already on screen. Two helpers do the lookups: a table
 * search with a fallback value, and a sprite search by built name that falls back to the default
 * theme's art. The overloads without an id ask for the current selection and forward to the
 * overloads with one. The select functions store the setting before they refresh anything, because
 * the refresh reads the selection back through those overloads.
 */
#include "themes/theme_catalogue.hpp"

#include <utility>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/foundation_burst.hpp"
#include "screen/hint_animation.hpp"

namespace kl {

namespace {

// Being above zero, this keeps an unknown id from passing as a free theme where a price of 0 or
// less counts as owned.
constexpr int kUnlistedThemePrice = 100;
constexpr double kUnlistedShadowAlpha = 1;
// The suit-symbol sprite has one frame per suit, in card-suit order.
constexpr int kSuitSymbolFrames = 4;

// The declared size is part of the type, so a new row needs the count raised too. A theme that is
// listed in the catalogue but not here costs the fallback price.
constexpr std::array<std::pair<std::string_view, int>, 14> kThemePrices = {{
    {"main", 0}, {"roses", 0}, {"sunflower", 100}, {"western", 200}, {"pixel", 400},
    {"classic", 450}, {"cat", 600}, {"neon", 750}, {"autumn", 900}, {"wiggly", 1000},
    {"notebook", 1200}, {"anime", 1400}, {"blue", 1600}, {"retrowave", 1800},
}};

// Holds two ids, "comic" and "chalk", that have no price row, so the two tables cannot be walked
// in step.
constexpr std::array<std::pair<std::string_view, double>, 16> kCardbackShadowAlphas = {{
    {"main", 1}, {"classic", 0.4}, {"wiggly", 0.75}, {"pixel", 0.8}, {"comic", 0.9}, {"chalk", 1},
    {"western", 0.25}, {"cat", 0.9}, {"neon", 1}, {"notebook", 0.6}, {"autumn", 0.6}, {"anime", 0.7},
    {"sunflower", 0.8}, {"blue", 0.7}, {"retrowave", 1}, {"roses", 1},
}};

// Asset name prefixes, one per kind of art.
constexpr std::string_view kDeckPrefix = asset_names::kDeckPrefix;
constexpr std::string_view kCardbackPrefix = asset_names::kCardbackPrefix;
constexpr std::string_view kBackgroundPrefix = asset_names::kBackgroundPrefix;
constexpr std::string_view kHintshinePrefix = asset_names::kHintShinePrefix;
constexpr std::string_view kPlaceholderPrefix = asset_names::kCardPlaceholderPrefix;
constexpr std::string_view kTopbarPrefix = asset_names::kTopBarPrefix;
constexpr std::string_view kBottombarPrefix = asset_names::kBottomBarPrefix;
constexpr std::string_view kCardsymbolPrefix = asset_names::kCardSymbolPrefix;

// The first match wins, so a repeated key would hide its later row. Value is deduced from the
// table and from the fallback alike, and both must agree: an int fallback for a table of doubles
// does not compile.
template <class Value, std::size_t N>
Value find_in(const std::array<std::pair<std::string_view, Value>, N>& table, std::string_view id, Value fallback) {
    for (const auto& [key, value] : table)
        if (key == id) return value;
    return fallback;
}

// The asset named prefix + id, else the default asset of that kind; -1 only when even that is absent.
int lookup_art(Runtime& rt, std::string_view prefix, std::string_view theme_id) {
    // With no engine there are no graphics to search, and the answer is the same -1 as for absent
    // art.
    if (!rt.has_engine()) return -1;
    const Graphics& gfx = rt.engine().gfx();
    const int own = gfx.sprite_index(std::string(prefix) + std::string(theme_id));
    return own >= 0 ? own : gfx.sprite_index(std::string(prefix) + std::string(kDefaultThemeId));
}

// Lets a selection be stored while no engine exists; set_all_card_sprites itself asks for the
// engine without checking.
void apply_card_sprites_if_running(Runtime& rt) {
    if (rt.has_engine()) set_all_card_sprites(rt);
}

} // namespace

int get_theme_price(std::string_view theme_id) { return find_in(kThemePrices, theme_id, kUnlistedThemePrice); }

double get_cardback_shadow_alpha(std::string_view cardback_id) {
    return find_in(kCardbackShadowAlphas, cardback_id, kUnlistedShadowAlpha);
}
double get_cardback_shadow_alpha(Runtime& rt) { return get_cardback_shadow_alpha(get_current_cardback_id(rt)); }

int get_deck_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kDeckPrefix, id); }
int get_deck_sprite(Runtime& rt) { return get_deck_sprite(rt, get_current_deck_id(rt)); }
int get_cardback_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kCardbackPrefix, id); }
int get_cardback_sprite(Runtime& rt) { return get_cardback_sprite(rt, get_current_cardback_id(rt)); }
// The hint shine is keyed by the card back, not by the deck.
int get_hintshine_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kHintshinePrefix, id); }
int get_hintshine_sprite(Runtime& rt) { return get_hintshine_sprite(rt, get_current_cardback_id(rt)); }
int get_background_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kBackgroundPrefix, id); }
int get_background_sprite(Runtime& rt) { return get_background_sprite(rt, get_current_background_id(rt)); }
// The empty-pile mark and both bars are keyed by the background, which is why set_background
// refreshes them and set_all_card_sprites does not.
int get_cardplaceholder_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kPlaceholderPrefix, id); }
int get_cardplaceholder_sprite(Runtime& rt) { return get_cardplaceholder_sprite(rt, get_current_background_id(rt)); }
int get_topbar_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kTopbarPrefix, id); }
int get_topbar_sprite(Runtime& rt) { return get_topbar_sprite(rt, get_current_background_id(rt)); }
int get_bottombar_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kBottombarPrefix, id); }
int get_bottombar_sprite(Runtime& rt) { return get_bottombar_sprite(rt, get_current_background_id(rt)); }
int get_ace_animation_symbol_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, kCardsymbolPrefix, id); }
int get_ace_animation_symbol_sprite(Runtime& rt) { return get_ace_animation_symbol_sprite(rt, get_current_deck_id(rt)); }
int get_tile_deck_sprite(Runtime& rt, std::string_view id) { return lookup_art(rt, asset_names::kTileDeckPrefix, id); }
int get_tile_background_sprite(Runtime& rt, std::string_view id) {
    return lookup_art(rt, asset_names::kTileBackgroundPrefix, id);
}
// A card's position in the list is its frame, so the list must keep the order of the frames in the
// art. The -1 tells draw_theme_item to take the card from the full deck instead.
int get_tile_deck_frame(int card_id) {
    const auto& cards = asset_names::kTileDeckCards;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i] == card_id) return static_cast<int>(i);
    return -1;
}
int get_ace_animation_symbol_index(int suit) { return suit >= 0 && suit < kSuitSymbolFrames ? suit : 0; }

void select_deck_sprite(Runtime& rt, std::string_view theme_id) {
    set_setting_value(rt, SettingKey::SETTING_GLOBAL_THEME_DECK_ID, theme_id);
    apply_card_sprites_if_running(rt);
}

void select_cardback(Runtime& rt, std::string_view theme_id) {
    set_setting_value(rt, SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, theme_id);
    apply_card_sprites_if_running(rt);
}

// Leaves the cards alone, since neither their faces nor their backs are looked up by the
// background id.
void select_background(Runtime& rt, std::string_view theme_id) {
    set_setting_value(rt, SettingKey::SETTING_GLOBAL_THEME_BACKGROUND_ID, theme_id);
    if (rt.has_engine()) set_background(rt);
}

// With an engine the cards are re-skinned twice: first with the new deck and still the old card
// back, then with both new.
void select_theme(Runtime& rt, std::string_view theme_id) {
    select_deck_sprite(rt, theme_id);
    select_cardback(rt, theme_id);
    select_background(rt, theme_id);
}

// Positions, depths, shadows and running animations stay; the change shows in the next frame. Running
// foundation bursts take the new symbols; stock-shine hints take the new art here too once they exist.
void set_all_card_sprites(Runtime& rt) {
    Engine& engine = rt.engine();
    // Read once before the loop, as the strength depends on the selected card back and not on the
    // single card.
    const double back_alpha = get_cardback_shadow_alpha(rt);
    engine.for_each<Card>([&](Card& card) {
        // The card's own id and orientation are passed back in, so the call asks for the same card
        // on the same side.
        set_card_visual(card, card.card_id, card.card_orientation);
        card.back_shadow_alpha = back_alpha;
    });
    // The game keeps a sprite index of its own, which would go on naming the old card back without
    // this.
    if (Game* game = get_game(rt)) game->cardback_sprite = get_cardback_sprite(rt);
    reskin_foundation_bursts(rt);
    reskin_hint_animation_deck(rt);
}

BackgroundCover compute_background_cover(double room_width, double room_height, double art_width,
                                         double art_height) {
    BackgroundCover cover;
    // Art without a size would divide by zero below; it gets the default cover of scale 1 at 0, 0.
    if (art_width <= 0 || art_height <= 0) return cover;
    if (room_height > art_height) cover.scale = room_height / art_height;
    // Tested against the scale left by the height test, so this can raise the scale but not lower
    // it, and the height stays covered. A 1280 x 720 room with 1024 x 768 art keeps scale 1 for
    // the height, then takes 1280 / 1024 = 1.25 for the width.
    if (room_width > cover.scale * art_width) cover.scale = room_width / art_width;
    // The axis that overshoots gets a negative corner: in that example x is 0 and y is (720 - 960)
    // / 2 = -120, cutting 120 from the top and from the bottom.
    cover.x = (room_width - cover.scale * art_width) / 2;
    cover.y = (room_height - cover.scale * art_height) / 2;
    return cover;
}

void set_background(Runtime& rt) {
    Engine& engine = rt.engine();
    Graphics& gfx = engine.gfx();
    const int sprite = get_background_sprite(rt);
    const BackgroundCover cover = compute_background_cover(engine.room_width(), engine.room_height(),
                                                           gfx.sprite_width(sprite), gfx.sprite_height(sprite));
    // The engine draws the background at its origin; the cover is placed by its top-left corner.
    engine.set_background(sprite, cover.x + gfx.sprite_xoffset(sprite) * cover.scale,
                          cover.y + gfx.sprite_yoffset(sprite) * cover.scale, cover.scale, cover.scale);
    // The game and the overlay hold sprite indices of their own and are handed the new ones here;
    // either may be absent.
    if (Game* game = get_game(rt)) game->card_placeholder_sprite = get_cardplaceholder_sprite(rt);
    if (auto* overlay = engine.first<Controls_Overlay>()) {
        overlay->top_bar_sprite = get_topbar_sprite(rt);
        overlay->bottom_bar_sprite = get_bottombar_sprite(rt);
    }
}

} // namespace kl
