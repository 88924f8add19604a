// Every theme's generated art: each kind present under its name, at the sizes the table and the themes
// window rely on, and a choice of deck, card back or background re-skinning the dealt table in the next
// frame with that theme's own art.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/game.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/foundation_burst.hpp"
#include "screen/hint_animation.hpp"
#include "test_support.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {
namespace {

namespace names = asset_names;

// A default Sheet has present false and zero sizes, and that is what a lookup of an absent name
// returns.
struct Sheet {
    bool present = false;
    int frames = 0, width = 0, height = 0;
};

// Reads the manifest once on construction into a map from full sprite name to Sheet, so a check
// costs one map lookup. The call operator joins a kind's prefix and a theme's id into that name.
class ThemeManifest {
public:
    ThemeManifest() {
        // The last argument turns exceptions off, so malformed text gives a discarded value. The
        // map then stays empty, and the presence assertions fail instead of the constructor
        // throwing.
        const auto doc = nlohmann::json::parse(test::read_text(std::string(KL_ASSET_DIR) + "/manifest.json"), nullptr, false);
        if (doc.is_discarded()) return;
        for (const auto& s : doc.value("sprites", nlohmann::json::array()))
            m_sheets[s.value("name", "")] = {true, s.value("frames", 0), s.value("width", 0), s.value("height", 0)};
    }
    Sheet operator()(std::string_view prefix, std::string_view id) const {
        auto it = m_sheets.find(std::string(prefix) + std::string(id));
        return it == m_sheets.end() ? Sheet{} : it->second;
    }
    const std::map<std::string, Sheet>& all() const { return m_sheets; }

private:
    std::map<std::string, Sheet> m_sheets;
};

TEST(ThemeArt, EveryThemeHasEveryKindAtTheSizesTheTableAndTheTilesUse) {
    const ThemeManifest sheet;
    const Sheet deck = sheet(names::kDeckPrefix, "main");
    const Sheet background = sheet(names::kBackgroundPrefix, "main");
    const Sheet shine = sheet(names::kHintShinePrefix, "main");
    const Sheet top = sheet(names::kTopBarPrefix, "main"), bottom = sheet(names::kBottomBarPrefix, "main");
    // Asserted before the loop because the sizes of these five sheets become the expected sizes of
    // the other themes. An absent sheet would put zeros into that table.
    ASSERT_TRUE(deck.present && background.present && shine.present && top.present && bottom.present);
    for (std::string_view id : kThemeCatalogue) {
        SCOPED_TRACE(std::string(id));
        struct Expected {
            std::string_view prefix;
            int frames, width, height;
        };
        // The table is laid out with the main deck's size and tiles cut the backgrounds by the main one's.
        const Expected kinds[] = {
            {names::kDeckPrefix, 52, deck.width, deck.height},
            {names::kCardbackPrefix, 1, deck.width, deck.height},
            {names::kCardPlaceholderPrefix, 1, deck.width, deck.height},
            {names::kHintShinePrefix, 1, shine.width, shine.height},
            {names::kBackgroundPrefix, 1, background.width, background.height},
            {names::kTopBarPrefix, 1, top.width, top.height},
            {names::kBottomBarPrefix, 1, bottom.width, bottom.height},
            {names::kTileDeckPrefix, static_cast<int>(names::kTileDeckCards.size()), deck.width, deck.height},
            {names::kTileBackgroundPrefix, 1, names::kTileBackgroundWidth, names::kTileBackgroundHeight},
        };
        // For "main" the deck, shine, background and bar rows compare a size with itself, so there
        // they check only presence and frame count. For the other themes they also hold the art to
        // main's size.
        for (const Expected& e : kinds) {
            SCOPED_TRACE(std::string(e.prefix));
            const Sheet s = sheet(e.prefix, id);
            ASSERT_TRUE(s.present);
            EXPECT_EQ(s.frames, e.frames);
            EXPECT_EQ(s.width, e.width);
            EXPECT_EQ(s.height, e.height);
        }
        // The symbols stand outside the table because their size may differ from theme to theme.
        // The rule is four square frames.
        const Sheet symbols = sheet(names::kCardSymbolPrefix, id);
        ASSERT_TRUE(symbols.present);
        EXPECT_EQ(symbols.frames, 4);
        EXPECT_EQ(symbols.width, symbols.height);
    }
    // No art under a theme id the catalogue does not know.
    for (const auto& [name, s] : sheet.all()) {
        // Searching backwards from position 0 matches only at the start of the name.
        // "tiledeck_roses" holds "deck_" at position 4 and is skipped, so its id is not cut out
        // wrongly.
        if (name.rfind(names::kDeckPrefix, 0) != 0) continue;
        const std::string id = name.substr(names::kDeckPrefix.size());
        EXPECT_NE(std::find(kThemeCatalogue.begin(), kThemeCatalogue.end(), id), kThemeCatalogue.end()) << name;
    }
}

// A launch with the generated art on a table dealt and at rest.
class ThemeReskin : public test::RuntimeTest {
protected:
    ThemeReskin() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        skip_language_prompt();
        launch_game(rt());
        // The deal has to finish first, because the tests count sprites on cards lying in their
        // places.
        for (int i = 0; i < 240; ++i) engine().run_frame();
    }
    int sprite(std::string_view prefix, std::string_view id) {
        return engine().gfx().sprite_index(std::string(prefix) + std::string(id));
    }
    // The sprites the last frame drew on the room.
    std::multiset<int> drawn() {
        // A multiset keeps one entry for each draw, so count() tells how often a sprite was drawn
        // and not merely whether it was.
        std::multiset<int> out;
        // A negative target is the screen. Draws into a surface are left out, since they are not
        // themselves on the room.
        for (const RecordedDraw& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::sprite && d.target < 0) out.insert(d.sprite);
        return out;
    }
};

TEST_F(ThemeReskin, ChoosingEachPartOfAThemeShowsItsOwnArtInTheNextFrame) {
    Game& game = test::must(get_game(rt()));
    play_hint_animation_deck(rt());
    // The burst is started once and its reference kept through the loop, so the same live burst
    // has to take on one theme after another.
    const card_animation_ace& burst = test::must(engine().get(play_ace_animation(rt(), 400, 400, 2)));
    for (std::string_view id : kThemeCatalogue) {
        SCOPED_TRACE(std::string(id));
        select_deck_sprite(rt(), id);
        select_cardback(rt(), id);
        select_background(rt(), id);
        // These checks come before the frame runs: a selection has to reach the objects already on
        // screen at once. The recorded draws further down then show that the frame used the new
        // art.
        EXPECT_EQ(burst.symbol_sprite(), sprite(names::kCardSymbolPrefix, id));
        EXPECT_EQ(test::must(engine().first<hint_animation_deck>()).hint_shine_sprite(),
                  sprite(names::kHintShinePrefix, id));
        EXPECT_EQ(game.card_placeholder_sprite, sprite(names::kCardPlaceholderPrefix, id));
        const Controls_Overlay& overlay = test::must(engine().first<Controls_Overlay>());
        EXPECT_EQ(overlay.top_bar_sprite, sprite(names::kTopBarPrefix, id));
        EXPECT_EQ(overlay.bottom_bar_sprite, sprite(names::kBottomBarPrefix, id));
        engine().run_frame();
        const std::multiset<int> seen = drawn();
        ASSERT_FALSE(backend().draws().empty());
        EXPECT_EQ(backend().draws().front().sprite, sprite(names::kBackgroundPrefix, id)) << "behind everything";
        // The seven face-up lane tops and the 21 backs beneath them, plus the stock's back.
        EXPECT_GE(seen.count(sprite(names::kDeckPrefix, id)), 7u);
        // The counts are lower bounds, so more draws of the same sprite, for instance by the
        // running hint, do no harm. The stock adds one back to the 21 in the lanes, hence 22.
        EXPECT_GE(seen.count(sprite(names::kCardbackPrefix, id)), 22u);
        EXPECT_GE(seen.count(sprite(names::kCardPlaceholderPrefix, id)), 4u) << "the empty foundations";
        // A single card or background left in another theme's art would pass the lower bounds
        // above, so the other themes' decks and backgrounds must not appear at all.
        for (std::string_view other : kThemeCatalogue) {
            if (other == id) continue;
            EXPECT_EQ(seen.count(sprite(names::kDeckPrefix, other)), 0u) << other;
            EXPECT_EQ(seen.count(sprite(names::kBackgroundPrefix, other)), 0u) << other;
        }
    }
}

TEST(ThemeTileArt, TheTileDeckHoldsTheTilesSixFacesInOrder) {
    // Ids run in blocks of 13 with the king last: 51, 37 and 23 leave 12, 11 and 10 when divided
    // by 13, so they are a king, a queen and a jack. The ids 38, 24 and 10 repeat those ranks in
    // other suits. Card 0 is a real card without a tile frame, while 52 and -1 lie outside the
    // deck, and all three give -1.
    const std::pair<int, int> frames[] = {{51, 0}, {37, 1}, {23, 2}, {38, 3}, {24, 4}, {10, 5}, {0, -1}, {52, -1}, {-1, -1}};
    for (const auto& [card, frame] : frames) EXPECT_EQ(get_tile_deck_frame(card), frame) << card;
}

} // namespace
} // namespace kl
