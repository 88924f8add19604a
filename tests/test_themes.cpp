/*
 * Checks how a theme id becomes art on the table and how ownership of themes is kept in the save
 * file. The fixture registers a deliberately incomplete art set, so a lookup has to fall back to
 * "main" for one kind while finding the theme's own art for another. Selections are then applied
 * to a dealt game and read back from its cards, its overlay and the recorded draws. The ownership
 * tests write save text first, run save_default_unlockables and then, where selections matter,
 * load_settings, because a selection is checked against the stored list. Prices, cover geometry
 * and the list's text form are tested without a launch.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/card.hpp"
#include "core/game.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/controls_overlay.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/unlockables.hpp"
#include "param_name.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// A launch on its own save folder with a small art set: "main" has every kind, "roses" a deck, a
// background and a tile deck only, "western" a card back only.
class Themes : public test::RuntimeTest {
protected:
    Themes() : RuntimeTest(Start::headless) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        // The gaps are intended: there is no deck for "western" and no card back for "roses".
        // Adding art here can make a fallback case below find a theme's own sprite and fail.
        for (const char* name : {"deck_main", "deck_roses"}) sprite(name, 52, 144, 200);
        for (const char* name : {"cardback_main", "cardback_western", "cardplaceholder_main", "hintshine_main"})
            sprite(name, 1, 144, 200);
        for (const char* name : {"background_main", "background_roses"}) sprite(name, 1, 1000, 1000);
        sprite("topbar_main", 1, 1536, 142);
        sprite("bottombar_main", 1, 1536, 150);
        sprite("cardsymbol_main", 4, 50, 50);
        for (const char* name : {"tiledeck_main", "tiledeck_roses"}) sprite(name, 6, 144, 200);
        sprite("tilebackground_main", 1, 448, 336);
    }

    // Registers a sprite and remembers its index under the name. The origin is the middle of the
    // art, which the background test relies on when it expects the draw position at the room's
    // centre.
    void sprite(const std::string& name, int frames, int w, int h) {
        m_sprites[name] = engine().assets().add_sprite({name, "", frames, 1, w, h, w / 2.0, h / 2.0});
    }
    // at() throws for a name that was never registered, so a misspelt name fails the test instead
    // of comparing with a made-up index.
    int sprite(const std::string& name) { return m_sprites.at(name); }
    // The next launch on the same folder, before any engine or art (as the start-up's first step sees it).
    Runtime& relaunch_same_folder() { return launch_bare(); }
    // Reads one key of the global section, closing the file again before returning. An absent key
    // and an empty text both come back as "".
    std::string stored(std::string_view key) {
        std::string text = OPEN_SAVE_FILE(rt()).read_string(kSaveSectionGlobal, key, "");
        CLOSE_SAVE_FILE(rt());
        return text;
    }
    // Unreadable text becomes a list holding "?", which no expectation here contains, so it cannot
    // pass for an empty list.
    ThemeList unlock_list() { return parse_theme_list(stored(kUnlockablesThemeKey)).value_or(ThemeList{"?"}); }

    std::map<std::string, int> m_sprites;
};

// An INI line holding a list in its stored form.
std::string list_line(std::string_view key, std::string_view json) {
    // Quotes inside the value are escaped because the value itself stands in quotes: ["neon"] is
    // stored as "[\"neon\"]".
    std::string line = std::string(key) + "=\"";
    for (char c : json) line += c == '"' ? std::string("\\\"") : std::string(1, c);
    return line + "\"\n";
}

// ---- Catalogue ----

TEST(ThemeCatalogue, PricesAndBackShadowStrengths) {
    // An id without a price of its own costs 100, as "" and "xyz" show. A free theme therefore has
    // to be priced at 0 explicitly, as "main" and "roses" are.
    const std::pair<const char*, int> prices[] = {
        {"main", 0},     {"roses", 0},      {"sunflower", 100}, {"western", 200}, {"pixel", 400},
        {"classic", 450}, {"cat", 600},     {"neon", 750},      {"autumn", 900},  {"wiggly", 1000},
        {"notebook", 1200}, {"anime", 1400}, {"blue", 1600},    {"retrowave", 1800},
        {"comic", 100},  {"chalk", 100},    {"", 100},          {"xyz", 100},
    };
    for (const auto& [id, price] : prices) EXPECT_EQ(get_theme_price(id), price) << id;

    // An unknown id gets the full strength of 1, so a theme needs an entry only where its shadow
    // is weaker.
    const std::pair<const char*, double> alphas[] = {
        {"main", 1},       {"classic", 0.4}, {"wiggly", 0.75}, {"pixel", 0.8},  {"comic", 0.9},
        {"chalk", 1},      {"western", 0.25}, {"cat", 0.9},    {"neon", 1},     {"notebook", 0.6},
        {"autumn", 0.6},   {"anime", 0.7},   {"sunflower", 0.8}, {"blue", 0.7}, {"retrowave", 1},
        {"roses", 1},      {"xyz", 1},
    };
    for (const auto& [id, alpha] : alphas) EXPECT_DOUBLE_EQ(get_cardback_shadow_alpha(id), alpha) << id;
}

// ---- Art lookups ----

TEST_F(Themes, LookupGivesTheThemesOwnArtElseTheDefaultOfThatKind) {
    // The pointer type names the form that takes an id, so one loop can run the lookups of all the
    // kinds.
    struct Case {
        int (*lookup)(Runtime&, std::string_view);
        const char* id;
        const char* expected;
    };
    // The fallback is decided for each kind separately: "roses" gives its own deck and tile deck,
    // but main's card back, placeholder, bar and symbols. An id with no art here, such as "cat",
    // and the empty id both end at main.
    const Case cases[] = {
        {get_deck_sprite, "roses", "deck_roses"},
        {get_deck_sprite, "cat", "deck_main"},
        {get_deck_sprite, "", "deck_main"},
        {get_cardback_sprite, "western", "cardback_western"},
        {get_cardback_sprite, "roses", "cardback_main"}, // roses has a deck, not a back
        {get_background_sprite, "roses", "background_roses"},
        {get_background_sprite, "western", "background_main"},
        {get_cardplaceholder_sprite, "roses", "cardplaceholder_main"},
        {get_hintshine_sprite, "western", "hintshine_main"},
        {get_topbar_sprite, "roses", "topbar_main"},
        {get_bottombar_sprite, "neon", "bottombar_main"},
        {get_ace_animation_symbol_sprite, "roses", "cardsymbol_main"},
        {get_tile_deck_sprite, "roses", "tiledeck_roses"},
        {get_tile_deck_sprite, "xyz", "tiledeck_main"},
        {get_tile_background_sprite, "roses", "tilebackground_main"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookup(rt(), c.id), sprite(c.expected)) << c.id << " -> " << c.expected;
}

TEST_F(Themes, LookupWithoutAnIdFollowsTheSelectionOfItsPart) {
    load_settings(rt());
    // Deck and card back are set to different themes, so a lookup that read the wrong part's
    // setting would return the wrong sprite.
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_DECK_ID, "roses");
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, "western");
    EXPECT_EQ(get_deck_sprite(rt()), sprite("deck_roses"));
    EXPECT_EQ(get_cardback_sprite(rt()), sprite("cardback_western"));
    EXPECT_EQ(get_background_sprite(rt()), sprite("background_main")) << "the background is its own part";
    // The strength follows the card back's theme: western's 0.25, where the deck's theme, roses,
    // would give 1.
    EXPECT_DOUBLE_EQ(get_cardback_shadow_alpha(rt()), 0.25);
}

// ---- Background cover ----

struct CoverCase {
    // Sizes of the room and the art, then the expected scale and the top-left corner of the scaled
    // art in room coordinates. A negative corner is the part cut off on that side.
    double room_w, room_h, art_w, art_h;
    double scale, x, y;
};

TEST(BackgroundCover, ScalesJustEnoughToCoverNeverShrinksAndCentres) {
    const CoverCase cases[] = {
        {1200, 1920, 1000, 1000, 1.92, -360, 0},       // taller room: height decides
        {1920, 1536, 1000, 1000, 1.92, 0, -192},       // wider room: width decides
        {1536, 1920, 2400, 2400, 1, -432, -240},       // larger art: 1:1, cut equally
        {1920, 1536, 1536, 1920, 1.25, 0, -432},       // portrait art in a landscape room
        {1536, 1920, 1536, 1920, 1, 0, 0},             // exact fit
    };
    // The scale is the largest of room width over art width, room height over art height, and 1.
    // For portrait art in the landscape room that is 1920 / 1536 = 1.25. The art becomes 2400
    // high, and (1536 - 2400) / 2 = -432 centres it.
    for (const CoverCase& c : cases) {
        const BackgroundCover cover = compute_background_cover(c.room_w, c.room_h, c.art_w, c.art_h);
        EXPECT_DOUBLE_EQ(cover.scale, c.scale) << c.room_w << "x" << c.room_h;
        EXPECT_DOUBLE_EQ(cover.x, c.x);
        EXPECT_DOUBLE_EQ(cover.y, c.y);
    }
}

TEST_F(Themes, BackgroundIsDrawnCoveringTheRoomBehindEverything) {
    launch_game(rt()); // desktop portrait room, 1536 x 1920
    engine().run_frame();
    ASSERT_FALSE(backend().draws().empty());
    const RecordedDraw& first = backend().draws().front();
    EXPECT_EQ(first.sprite, sprite("background_main"));
    // The art is 1000 x 1000, so the ratios are 1.536 and 1.92 and the larger one wins on both
    // axes, keeping the proportions.
    EXPECT_DOUBLE_EQ(first.xscale, 1.92);
    EXPECT_DOUBLE_EQ(first.yscale, 1.92);
    // The cover's corner is (1536 - 1920) / 2 = -192. The sprite is drawn by its middle, which
    // lies 500 * 1.92 = 960 further on, at 768.
    EXPECT_DOUBLE_EQ(first.x, 768) << "centred: its origin at the room's centre";
    EXPECT_DOUBLE_EQ(first.y, 960);
}

// ---- Applying a selection to what is on screen ----

TEST_F(Themes, SelectingAPartReSkinsOnlyWhatShowsIt) {
    launch_game(rt());
    Game& game = test::must(get_game(rt()));
    int faces = 0, backs = 0;
    // Runs a check on each Card instance. The 28 counted below are the lane cards, so the 24 cards
    // of the stock are not Card instances at this point.
    auto each_card = [&](auto&& check) {
        engine().for_each<Card>([&](Card& c) { check(c); });
    };

    select_cardback(rt(), "western");
    EXPECT_EQ(get_current_cardback_id(rt()), "western");
    EXPECT_EQ(game.cardback_sprite, sprite("cardback_western"));
    each_card([&](Card& c) {
        EXPECT_EQ(c.sprite_index, sprite(c.face_up() ? "deck_main" : "cardback_western"));
        // The shadow strength is set on face-up cards too, although their sprite stays the deck's.
        EXPECT_DOUBLE_EQ(c.back_shadow_alpha, 0.25);
        ++(c.face_up() ? faces : backs);
    });
    EXPECT_EQ(faces, 7);
    EXPECT_EQ(backs, 21);

    select_deck_sprite(rt(), "roses");
    each_card([&](Card& c) {
        EXPECT_EQ(c.sprite_index, sprite(c.face_up() ? "deck_roses" : "cardback_western"));
        if (c.face_up()) {
            // A deck sprite has one frame for each card id, so changing the deck must leave the
            // card showing its own frame.
            EXPECT_EQ(c.image_index, c.card_id);
        }
    });

    select_background(rt(), "roses");
    // "roses" has no placeholder art, so choosing its background leaves main's placeholder in
    // place.
    EXPECT_EQ(game.card_placeholder_sprite, sprite("cardplaceholder_main"));
    engine().run_frame();
    EXPECT_EQ(backend().draws().front().sprite, sprite("background_roses"));
    EXPECT_EQ(test::must(engine().first<Controls_Overlay>()).top_bar_sprite, sprite("topbar_main"));
}

// ---- The unlock list and its migration ----

TEST_F(Themes, FirstStartListsTheFreeThemesAndSelectsMain) {
    // The list has to be stored before the settings are loaded, since loading checks the
    // selections against it.
    save_default_unlockables(rt());
    load_settings(rt());
    EXPECT_EQ(unlock_list(), (ThemeList{"main", "roses"}));
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    EXPECT_EQ(get_current_cardback_id(rt()), "main");
    EXPECT_EQ(get_current_background_id(rt()), "main");
}

struct LegacyCase {
    const char* legacy_json;
    std::vector<std::string> list_after;
};

// Combines the launch and art of Themes with one older deck list for each case.
class LegacyDecks : public Themes, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyDecks, GrantTheirThemesInOrderAndOnlyOnce) {
    const LegacyCase& c = GetParam();
    write_save("[SAVE_SECTION_GLOBAL]\n" + list_line(kUnlockablesDeckKey, c.legacy_json));
    save_default_unlockables(rt());
    EXPECT_EQ(unlock_list(), c.list_after);
    // Comparing with the original text shows that the migration neither clears nor rewrites its
    // source.
    EXPECT_EQ(stored(kUnlockablesDeckKey), c.legacy_json) << "the older list is only read";
}

// Older names map to themes one by one, in the order of the older list. In the second case
// "traditional" gives "classic" and "classic" gives "anime", so an equal name does not mean the
// same theme. A repeated "rusty" adds "autumn" once, and names such as "jumbo" add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyDecks,
    ::testing::Values(
        LegacyCase{R"(["blues","sharp","comic","neon","noted","iconic","wiggly","western"])",
                   {"main", "roses", "comic", "neon", "notebook", "cat", "wiggly", "western"}},
        LegacyCase{R"(["pixel","traditional","chalk","classic","classic_mystic","sunset_drive"])",
                   {"main", "roses", "pixel", "classic", "chalk", "anime", "blue", "retrowave"}},
        LegacyCase{R"(["classic_inked","rusty","rusty"])", {"main", "roses", "sunflower", "autumn"}},
        LegacyCase{R"(["jumbo","classic_blocky","symbol_stack","vogue","glossy","orient","pixelgantic"])",
                   {"main", "roses"}},
        LegacyCase{R"(["classic","traditional"])", {"main", "roses", "anime", "classic"}},
        LegacyCase{"", {"main", "roses"}}),
    [](const auto& info) { return test::param_name(info.param.legacy_json); });

TEST_F(Themes, ExistingListKeepsItsOrderAndGainsOnlyWhatIsMissing) {
    write_save("[SAVE_SECTION_GLOBAL]\n" + list_line(kUnlockablesThemeKey, R"(["neon","roses"])") +
               list_line(kUnlockablesDeckKey, R"(["pixel","neon"])"));
    save_default_unlockables(rt());
    // The stored "neon" and "roses" keep their places and the missing "main" is appended. The
    // older list then adds "pixel", while its "neon" is already there.
    EXPECT_EQ(unlock_list(), (ThemeList{"neon", "roses", "main", "pixel"}));
    const std::string after_first = save_text();
    // The second launch reads what the first one stored. Comparing the whole file also catches a
    // change outside the list.
    save_default_unlockables(relaunch_same_folder());
    EXPECT_EQ(save_text(), after_first) << "a second start changes nothing";
}

TEST_F(Themes, EachSelectionNotOwnedFallsBackToMainOnItsOwn) {
    // One selection of each sort: "blues" is a name from the older deck lists and not a theme in
    // this list, "neon" is owned, and "xyz" is unknown. "neon" is kept though the fixture has no
    // art for it, so the list decides and not the sprites.
    write_save("[SAVE_SECTION_GLOBAL]\n" + list_line(kUnlockablesThemeKey, R"(["main","roses","neon"])") +
               "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_THEME_DECK_ID=\"blues\"\n"
               "SETTING_GLOBAL_THEME_CARDBACK_ID=\"neon\"\nSETTING_GLOBAL_THEME_BACKGROUND_ID=\"xyz\"\n");
    save_default_unlockables(rt());
    load_settings(rt());
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    EXPECT_EQ(get_current_cardback_id(rt()), "neon");
    EXPECT_EQ(get_current_background_id(rt()), "main");
    EXPECT_TRUE(rt().log().contains("Deck id not unlocked or doesn't exist!"));
    EXPECT_FALSE(rt().log().contains("Cardback id not unlocked or doesn't exist!"));
    EXPECT_TRUE(rt().log().contains("Background id not unlocked or doesn't exist!"));
}

// A list that cannot be read may hold bought themes: the start neither overwrites it nor resets the
// selections against it.
TEST_F(Themes, UnreadableListIsNeverOverwritten) {
    // In turn: text that is not JSON, a list with a number in it, an object instead of a list, and
    // a list that is never closed.
    const char* unreadable[] = {"main,roses,neon", R"(["main",7])", R"({"main":1})", R"(["main")"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // The older deck list and the unowned selection are there as bait. A migration would add
        // "pixel" and a reset would replace "cat", and either would change the text compared
        // below.
        const std::string before = "[SAVE_SECTION_GLOBAL]\n" + list_line(kUnlockablesThemeKey, text) +
                                   list_line(kUnlockablesDeckKey, R"(["pixel"])") +
                                   "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_THEME_DECK_ID=\"cat\"\n";
        write_save(before);
        // Cleared on each pass, so the message has to come from this text and not from the one
        // before.
        rt().log().clear();
        save_default_unlockables(rt());
        set_theme_unlock_status(rt(), "blue");
        EXPECT_EQ(save_text(), before);
        EXPECT_TRUE(rt().log().contains("cannot be read"));
        // With no readable list even the free "main" counts as locked. The failure is not answered
        // with the default list.
        EXPECT_FALSE(get_theme_unlock_status(rt(), "main"));
    }
}

TEST_F(Themes, UnlockAddsOnceAtTheEnd) {
    save_default_unlockables(rt());
    set_theme_unlock_status(rt(), "blue");
    set_theme_unlock_status(rt(), "blue");
    // The id is appended as given, without a check against the catalogue, and "Cat" does not count
    // as "cat".
    set_theme_unlock_status(rt(), "Cat");
    EXPECT_EQ(unlock_list(), (ThemeList{"main", "roses", "blue", "Cat"}));
    EXPECT_TRUE(get_theme_unlock_status(rt(), "blue"));
    EXPECT_FALSE(get_theme_unlock_status(rt(), "cat")) << "ids compare exactly";
}

TEST(ThemeListText, RoundTripsAnyIdAndReadsEmptyTextAsEmpty) {
    // The ids hold the characters that JSON has to escape or pass through, and an empty id, which
    // must survive as an entry.
    const ThemeList ids = {"main", "with space", "quote\"d", "back\\slash", "ünï", ""};
    EXPECT_EQ(parse_theme_list(serialise_theme_list(ids)), ids);
    EXPECT_EQ(parse_theme_list(""), ThemeList{});
    EXPECT_EQ(parse_theme_list("  "), ThemeList{});
    // Unreadable text gives no value, while empty text gives an empty list. Callers depend on the
    // difference: an empty list may be filled and stored, an unreadable one must be left alone.
    EXPECT_FALSE(parse_theme_list("[1,2]").has_value());
}

} // namespace
} // namespace kl
