/*
 * Drives the themes window and the shop through simulated presses and steps, then reads the
 * results from the tiles, the save text, the recorded sounds and the recorded draws. Tests of the
 * themes window set unlocks, the chosen deck or the playing hand before opening it, so the tiles
 * are checked against known state. The shop tests open their window directly and check its layout,
 * coin count, closing and press limits. Timing matters throughout: a short idle looks at a window
 * or count in motion, a longer one at its settled state.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "screen/control_actions.hpp"
#include "screen/orientation_checker.hpp"
#include "themes/shop_item.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_item.hpp"
#include "themes/unlockables.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "test_themes_support.hpp"

namespace kl {
namespace {

using namespace test;

// ---- Choosing a part --------------------------------------------------------------------------------

struct PartCase {
    const char* name;
    ThemeTarget part;
    const char* key;
};
// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits or underscores. The key is the one looked up in the save text.
const PartCase kParts[] = {
    {"deck", ThemeTarget::deck, "SETTING_GLOBAL_THEME_DECK_ID"},
    {"cardback", ThemeTarget::cardback, "SETTING_GLOBAL_THEME_CARDBACK_ID"},
    {"background", ThemeTarget::background, "SETTING_GLOBAL_THEME_BACKGROUND_ID"},
};

class ChoosingAPart : public ThemesWindowTest, public ::testing::WithParamInterface<PartCase> {};

// There is no idle between the tap and the checks, so the save text and the sprites must already
// have changed when the tap helper returns.
TEST_P(ChoosingAPart, WritesItsKeyAndReSkinsTheTableInTheSameFrame) {
    const PartCase& c = GetParam();
    open_themes();
    tap_part(tile("roses"), c.part);
    // The equals sign and both quotes are part of the search, so a longer theme id that merely
    // begins with roses would not match.
    EXPECT_NE(save_text().find(std::string(c.key) + "=\"roses\""), std::string::npos) << save_text();
    Game& g = game();
    switch (c.part) {
    case ThemeTarget::deck:
        engine().for_each<Card>([&](Card& card) {
            // Face-down cards show the card back, so a deck change is looked for on face-up cards
            // alone; the cardback case takes the opposite half.
            if (card.face_up()) {
                EXPECT_EQ(card.sprite_index, sprite("deck_roses"));
            }
        });
        EXPECT_EQ(themes().deck_sprite, sprite("deck_roses")) << "the header's mini tableau";
        break;
    case ThemeTarget::cardback:
        EXPECT_EQ(g.cardback_sprite, sprite("cardback_roses"));
        engine().for_each<Card>([&](Card& card) {
            if (!card.face_up()) {
                EXPECT_EQ(card.sprite_index, sprite("cardback_roses"));
            }
        });
        EXPECT_EQ(themes().tableau_sprite[0][0], sprite("cardback_roses"));
        break;
    case ThemeTarget::background:
        EXPECT_EQ(g.card_placeholder_sprite, sprite("cardplaceholder_roses"));
        break;
    // No entry in kParts uses this value, as a tap on the whole tile belongs to locked themes.
    case ThemeTarget::whole: break;
    }
    // That part is chosen on this tile alone; the other two parts stay with main.
    EXPECT_TRUE(tile("roses").part_selected(c.part));
    EXPECT_FALSE(tile("main").part_selected(c.part));
    // Choosing one part must not drag the others along. With the deck set to roses, for example,
    // main must still hold the card back and the background.
    for (const PartCase& other : kParts)
        if (other.part != c.part) {
            EXPECT_TRUE(tile("main").part_selected(other.part)) << other.name;
        }
    EXPECT_EQ(sound_count("snd_click"), 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, ChoosingAPart, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemesWindowTest, TapOnAChosenPartOnlyClicksAndASlideOffChoosesNothing) {
    open_themes();
    // The whole save text is compared, so a write to an unrelated key would fail the test as well.
    const std::string before = save_text();
    tap_part(tile("main"), ThemeTarget::deck);
    EXPECT_EQ(save_text(), before) << "already chosen: nothing written";
    EXPECT_EQ(sound_count("snd_click"), 1);
    theme_item& roses = tile("roses");
    const auto [x, y] = part_point(roses, ThemeTarget::cardback);
    down(x, y);
    // The press begins on the card back but is released 300 across and 250 down from there. The
    // click count therefore stays at the one from the earlier tap.
    hold(x + 300, y + 250); // off the card back, onto nothing of it
    up(x + 300, y + 250);
    EXPECT_FALSE(roses.cardback_selected);
    EXPECT_EQ(sound_count("snd_click"), 1);
}

TEST_F(ThemesWindowTest, PressesThatHitNothingOrFallInTheUpperHalfBesideTheCardsDoNothing) {
    open_themes();
    theme_item& roses = tile("roses");
    // Between the fan and the card back, in the upper half.
    const double between = roses.x + (roses.deck_rel_x + roses.cardback_rel_x) / 2 + 0.3 * roses.card_w;
    // Four pixels below the tile's top edge, on its centre line, an owned tile has no target at
    // all.
    EXPECT_FALSE(roses.target_at(roses.x, roses.y - roses.height / 2 + 4).has_value());
    // Ten pixels above the bottom edge, even in the card back's column, the press belongs to the
    // background.
    EXPECT_EQ(roses.target_at(roses.x + roses.cardback_rel_x, roses.y + roses.height / 2 - 10), ThemeTarget::background);
    // This point lies 0.4 of the scaled card height below the card back's centre, so it is still
    // on the card, whose half height is 0.5.
    EXPECT_EQ(roses.target_at(roses.x + roses.cardback_rel_x, roses.y + roses.cardback_rel_y + 0.4 * roses.card_h * roses.deck_scale_coeff),
              ThemeTarget::cardback)
        << "the card back wins over the background half";
    // The point is 5% of the tile's height below its top edge. The check rules out the background
    // alone and leaves open whether something else is hit.
    EXPECT_NE(roses.target_at(between, roses.y - roses.height * 0.45), ThemeTarget::background);
}

// ---- Tile states --------------------------------------------------------------------------------------

TEST_F(ThemesWindowTest, TilesShowOwnedSelectedAndLockedFromTheUnlockList) {
    // The unlock and the deck choice come before the window opens, so the tiles are compared in
    // the state they open with.
    set_theme_unlock_status(rt(), "neon");
    select_deck_sprite(rt(), "roses");
    open_themes();
    struct Case {
        const char* theme;
        bool owned, deck_chosen;
    };
    const Case cases[] = {
        {"main", true, false},  // owned and listed
        {"roses", true, true},  // free, owned whether listed or not
        {"neon", true, false},  // bought
        {"sunflower", false, false},
        {"retrowave", false, false},
    };
    for (const Case& c : cases) {
        const theme_item& t = tile(c.theme);
        EXPECT_EQ(t.unlocked, c.owned) << c.theme;
        EXPECT_EQ(t.price_alpha, c.owned ? 0 : 1) << c.theme;
        // Exact equality is intended: an owned tile rests at one end of its scale range and a
        // locked one at the other, with nothing in between.
        EXPECT_EQ(t.deck_scale, c.owned ? t.deck_scale_max : t.deck_scale_min) << c.theme;
        EXPECT_EQ(t.cardback_angle, c.owned ? -theme_item::kOwnedTilt : 0) << c.theme;
        const double finger = t.fingers[static_cast<std::size_t>(ThemeTarget::deck)].alpha;
        EXPECT_EQ(finger, c.owned ? 1 : 0) << c.theme;
        // Selecting roses takes the deck choice away from main, so these two tiles show both
        // outcomes. The flag is not checked on the remaining tiles.
        if (c.theme == std::string("main") || c.theme == std::string("roses")) {
            EXPECT_EQ(t.deck_selected, c.deck_chosen) << c.theme;
        }
    }
    EXPECT_EQ(tile("sunflower").price_text, "100");
}

TEST_F(ThemesWindowTest, ALockedTileIsOneTargetThatOpensItsPreview) {
    open_themes();
    theme_item& t = tile("sunflower");
    // On an owned tile a point this close to the top edge hits nothing, whereas a locked tile
    // answers with the whole tile there too.
    EXPECT_EQ(t.target_at(t.x, t.y - t.height / 2 + 5), ThemeTarget::whole);
    tap(t.x, t.y);
    EXPECT_TRUE(engine().any<window_theme_preview>());
    EXPECT_EQ(get_current_deck_id(rt()), "main") << "a locked theme is never chosen";
}

// ---- Scrolling ----------------------------------------------------------------------------------------

TEST_F(ThemesWindowTest, ADragPastTheThresholdScrollsTheListAndDropsTheTilesPress) {
    open_themes();
    theme_item& roses = tile("roses");
    const double y0 = roses.y;
    const auto [x, y] = part_point(roses, ThemeTarget::deck);
    down(x, y);
    // Ten moves of 30 pixels carry the finger up by 300. The check below asks for more than 250,
    // which leaves room for the distance used up before scrolling starts.
    for (int i = 1; i <= 10; ++i) hold(x, y - 30 * i);
    up(x, y - 300);
    idle(60);
    EXPECT_LT(roses.y, y0 - 250) << "the list followed the finger";
    EXPECT_FALSE(roses.deck_selected) << "the press was dropped";
    EXPECT_EQ(sound_count("snd_click"), 0);
    // A drag that first goes sideways never scrolls.
    const double y1 = roses.y;
    // The second drag goes 150 pixels sideways and just 25 up, with its first move already mostly
    // horizontal. The tile must keep exactly the same y.
    down(x, y1);
    for (int i = 1; i <= 5; ++i) hold(x + 30 * i, y1 - 5 * i);
    up(x + 150, y1 - 25);
    idle(30);
    EXPECT_DOUBLE_EQ(roses.y, y1);
}

// A tile scrolled a row or more out of view lets its picture go after a second, and on its way back it is
// painted again, with the same draws each time.
TEST_F(ThemesWindowTest, ATileFarOutOfViewLetsItsPictureGoAndPaintsItTheSameOnItsWayBack) {
    open_themes();
    window_themes& w = themes();
    const std::size_t roses = 1; // owned, not chosen: its look holds still
    using Draw = std::tuple<RecordedDraw::Kind, int, int, double, double, double, double, double, double>;
    // One trip scrolls to the far end and back, checks when the picture is released, and returns
    // the draws that repainted it so two trips can be compared.
    const auto away_and_back = [&] {
        const int kept = w.tile_picture(roses);
        EXPECT_GE(kept, 0);
        scroller_set_y(w.scroller, w.scroller._scroll_y_min);
        // At 100 steps a second, 30 steps fall short of the one-second delay. The 80 that follow
        // bring the total to 110 and pass it.
        idle(30);
        EXPECT_EQ(w.tile_picture(roses), kept) << "kept for a drag back";
        idle(80);
        EXPECT_EQ(w.tile_picture(roses), -1);
        // The tile forgetting its picture is not enough: the surface itself must be gone too, or
        // its memory would stay in use.
        EXPECT_FALSE(engine().gfx().surface_exists(kept));
        EXPECT_GE(w.tile_picture(kThemeCatalogue.size() - 1), 0) << "the last tile, in view, has its picture";
        scroller_set_y(w.scroller, w.scroller._scroll_y_max);
        idle();
        std::vector<Draw> painted;
        // Keeps the draws aimed at this tile's picture. The test for a target of zero or more
        // matters when the tile has no picture, since its -1 would otherwise match draws whose
        // target is also -1.
        for (const RecordedDraw& d : backend().draws())
            if (d.target >= 0 && d.target == w.tile_picture(roses))
                painted.emplace_back(d.kind, d.sprite, d.frame, d.x, d.y, d.xscale, d.yscale, d.angle, d.alpha);
        return painted;
    };
    const std::vector<Draw> first = away_and_back();
    EXPECT_FALSE(first.empty()) << "painted again on its way back";
    EXPECT_EQ(away_and_back(), first);
}

// ---- Ways in and back ---------------------------------------------------------------------------------

TEST_F(ThemesWindowTest, TheBarsThemesButtonOpensFromBelowAndTheCloseButtonSinksItBack) {
    perform_control_button_action(rt(), ControlAction::themes);
    ASSERT_TRUE(engine().any<window_themes>());
    // One step is enough for the window to exist and to be still below the middle; the full slide
    // then has to end exactly on it.
    idle(1);
    EXPECT_GT(themes().y, engine().room_height() / 2) << "rising from below";
    idle(kWindowSlideSteps);
    EXPECT_DOUBLE_EQ(themes().y, engine().room_height() / 2);
    // An open themes window does not count as a popup for this query.
    EXPECT_FALSE(is_any_popup_window_open(rt()));
    press_back();
    idle(kWindowSlideSteps + 1);
    EXPECT_FALSE(engine().any<window_themes>());
    // Opened from the bar, the window has no settings window to return to, so the log must show no
    // call that would create one.
    EXPECT_FALSE(rt().log().contains("create_settings_window_from_other_window"));
}

TEST_F(ThemesWindowTest, LeftHandedPlayPutsTheCloseButtonLeftAndTheFingersMirrored) {
    // The hand is set before the window opens, since the button places and finger offsets are
    // checked right after opening.
    set_playing_hand(rt(), true);
    open_themes();
    EXPECT_LT(engine().get(themes().close_button)->x, themes().x);
    EXPECT_GT(engine().get(themes().shop_button)->x, themes().x) << "the shop button stays on the right";
    const theme_item& roses = tile("roses");
    EXPECT_EQ(roses.left_hand_coeff, -1);
    // The finger's x is an offset from the tile, so a negative value puts it on the left half.
    EXPECT_LT(roses.fingers[static_cast<std::size_t>(ThemeTarget::background)].x, 0);
}

// ---- The shop -----------------------------------------------------------------------------------------

TEST_F(ThemesWindowTest, ShopListsItsOneTileAtTheTopLeftOfASixHundredPixelList) {
    create_shop_window_from_settings(rt());
    idle(kWindowSlideSteps + 1);
    const window_shop& shop = must(engine().first<window_shop>());
    ASSERT_EQ(shop.tiles.handles.size(), 1u);
    EXPECT_DOUBLE_EQ(shop.tiles.rel_y[0], 257.5);
    EXPECT_DOUBLE_EQ(shop.list_height, 600);
    EXPECT_LT(shop.tiles.rel_x[0], 0) << "the left column";
    // Two columns of 402 pixels leave the rest of the width for three equal gaps, and the left
    // column's centre lies half a gap plus half a tile left of the middle. With a width of 984 the
    // gap is 60, which gives -(30 + 201) = -231.
    EXPECT_DOUBLE_EQ(shop.tiles.rel_x[0], -((shop.width - 2 * 402) / 3 / 2 + 201));
    EXPECT_FALSE(shop.scroller._show_scroller) << "the list is shorter than its area";
    const shop_item& t = must(engine().get(shop.tiles.handles[0]));
    // The list begins 136 pixels below the window's top edge, so the tile's centre sits 136 +
    // 257.5 = 393.5 below that edge.
    EXPECT_DOUBLE_EQ(t.y, shop.y - shop.height / 2 + 136 + 257.5);
    // A drag over the list moves nothing and drops the tile's press.
    down(t.x, t.y);
    for (int i = 1; i <= 5; ++i) hold(t.x, t.y - 30 * i);
    up(t.x, t.y - 150);
    EXPECT_DOUBLE_EQ(t.y, shop.y - shop.height / 2 + 136 + 257.5);
    EXPECT_EQ(sound_count("snd_click"), 0);
}

TEST_F(ThemesWindowTest, ShopCoinBoxCountsToANewTotalWhileSixCoinsRise) {
    // Set before the shop opens, so the box starts at 100 without counting up to it.
    set_total_coins(rt(), 100);
    create_shop_window_from_control_panel(rt());
    idle(kWindowSlideSteps + 1);
    const window_shop& shop = must(engine().first<window_shop>());
    EXPECT_EQ(shop.coins.value(), 100);
    set_total_coins(rt(), 150);
    idle(1);
    EXPECT_TRUE(shop.coins.counting());
    // With the step before it this makes 50 of the count's 100 steps, so the value is 100 + 50 *
    // 0.5 = 125.
    idle(49);
    EXPECT_NEAR(static_cast<double>(shop.coins.value()), 125, 1) << "halfway on a straight count";
    int rising = 0;
    for (const RisingCoin& c : shop.coins.rising_coins()) rising += c.alpha > 0;
    EXPECT_GE(rising, 2) << "coins rise one after another";
    set_total_coins(rt(), 200); // during the count: waits for both to end
    // Step 101 is just past the end of the count. The box still shows 150 although the total is
    // already 200, because the coins are still rising.
    idle(51);
    EXPECT_EQ(shop.coins.value(), 150);
    EXPECT_FALSE(shop.coins.counting());
    // Step 111 is just past the 110 steps of the rise, so the waiting total is taken up and a
    // second count to 200 begins.
    idle(10);
    EXPECT_TRUE(shop.coins.counting()) << "picked up once the rise ended (1.1 s)";
    idle(101);
    EXPECT_EQ(shop.coins.value(), 200);
}

TEST_F(ThemesWindowTest, ShopFromBelowOrWithoutAWayBackClosesDownwardByButtonOrBackKey) {
    // The four combinations share one game, and the last check of each pass, that no window is
    // left, is also what lets the next pass start clean.
    for (bool back_key : {false, true}) {
        for (bool from_below : {true, false}) {
            if (from_below) create_shop_window_from_control_panel(rt());
            else create_shop_window_from_settings(rt()); // the daily-challenge row: no prev_window
            idle(kWindowSlideSteps + 1);
            const window_shop& shop = must(engine().first<window_shop>());
            if (back_key) {
                press_back();
            } else {
                const button_shop_close& close = must(engine().get(shop.close_button));
                tap(close.x, close.y);
            }
            // Two steps leave the closing window alive but already below the middle, so its
            // direction can be seen before it is destroyed.
            idle(2);
            EXPECT_GT(must(engine().first<window_shop>()).y, engine().room_height() / 2) << "sinking";
            idle(kWindowSlideSteps);
            EXPECT_FALSE(engine().any<window_shop>());
            EXPECT_FALSE(engine().any<global_window>()) << "nothing comes back";
        }
    }
}

TEST_F(ThemesWindowTest, ShopTilePressBeginsOnlyInsideTheListBandAndFitsItsTexts) {
    create_shop_window_from_settings(rt());
    idle(kWindowSlideSteps + 1);
    shop_item& t = must(engine().get(must(engine().first<window_shop>()).tiles.handles[0]));
    // A tap in the tile's normal place does click, which shows that the later silence comes from
    // the position and not from the tile.
    tap(t.x, t.y);
    EXPECT_EQ(sound_count("snd_click"), 1);
    // As if scrolled up under the title band: a press on its part there does not begin.
    const window_shop& shop = must(engine().first<window_shop>());
    // Moves the tile so that its top edge meets the window's top edge. The tap then lands 100
    // pixels down, above the 136 at which the list begins.
    t.y = shop.y - shop.height / 2 + t.height / 2;
    tap(t.x, shop.y - shop.height / 2 + 100);
    EXPECT_EQ(sound_count("snd_click"), 1) << "a press outside the list band does not begin";
    // A price of 200 wide letters has to shrink to fit. The short text afterwards must return to
    // exactly 1, so the scale may not build on the previous one.
    t.shop_item_set_price_text(std::string(200, 'W'));
    EXPECT_LT(t.price_scale, 1);
    t.shop_item_set_price_text("Go");
    EXPECT_EQ(t.price_scale, 1) << "recomputed from 1";
    t.shop_item_set_consumable_title(std::string(100, 'W'));
    // The shrunken scale is remembered because the title, unlike the price, must keep it when a
    // text that would fit at a larger size follows.
    const double shrunk = t.consumable_title_scale;
    t.shop_item_set_consumable_title("A");
    EXPECT_EQ(t.consumable_title_scale, shrunk) << "a sticker title only ever shrinks";
}

} // namespace
} // namespace kl
