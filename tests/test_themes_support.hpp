#pragma once
// Fixture of the themes window and shop tests: the interface fixture with the themes art at its real
// sizes, "main", "roses" and "neon" art of every kind for the table, a dealt game, and helpers to reach the
// windows, their tiles and their parts with the scripted pointer.
#include <string>
#include <string_view>
#include <utility>

#include "assets/generator/asset_names.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "screen/control_actions.hpp"
#include "themes/theme_item.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_themes.hpp"
#include "test_ui_support.hpp"

namespace kl::test {

inline constexpr int kWindowSlideSteps = 20; // 0.2 s of 10-ms steps
inline constexpr int kPreviewSteps = 18; // 0.18 s

inline StandInAssets themes_stand_ins() {
    namespace n = asset_names;
    StandInAssets a = ui_stand_ins();
    for (const char* id : {"main", "roses", "neon"}) {
        const std::string s = id;
        a.sprite("deck_" + s, 52, 144, 200)
            .sprite("cardback_" + s, 1, 144, 200)
            .sprite("cardplaceholder_" + s, 1, 144, 200)
            .sprite("background_" + s, 1, 1536, 1920)
            .sprite("hintshine_" + s, 1, 176, 232)
            .sprite("bottombar_" + s, 1, 1536, 150)
            .sprite("cardsymbol_" + s, 4, 50, 50)
            .sprite("tiledeck_" + s, 6, 144, 200)
            .sprite("tilebackground_" + s, 1, 448, 336);
    }
    a.sprite(n::kCardShadow, 1, 90, 90)
        .sprite(n::kCardBackShadow, 1, 144, 29)
        .sprite(n::kDialogCoin, 12, 120, 120)
        .sprite(n::kThemeItemBg, 1, 90, 90)
        .sprite(n::kThemeItemBgBorder, 1, 100, 100)
        .sprite(n::kThemesFrameGlow, 1, 100, 100)
        .sprite(n::kThemeItemPreviewBg, 1, 90, 50)
        .sprite(n::kThemePreviewBorder, 1, 90, 72)
        .sprite(n::kThemesCardGlow, 1, 196, 252)
        .sprite(n::kThemesCardShine, 12, 144, 200)
        .sprite(n::kThemeSelectFinger, 1, 84, 112)
        .sprite(n::kThemeFinger, 1, 84, 112)
        .sprite(n::kButtonThemesShop, 1, 72, 72)
        .sprite(n::kButtonUnlockGreen, 1, 240, 120)
        .sprite(n::kButtonUnlockGray, 1, 240, 120)
        .sprite(n::kCoinGray, 1, 120, 120)
        .sprite(n::kUnlockEmblem, 18, 150, 150)
        .sprite(n::kShopItemBg, 1, 402, 400)
        .sprite(n::kShopItemSticker, 1, 280, 64)
        .sprite(n::kShopItemButton, 1, 200, 100)
        .sprite(n::kShopItemSpinner, 1, 64, 64)
        .sprite(n::kShopIconCoins, 1, 210, 180)
        .sprite(n::kFreeCoinsIcon, 1, 200, 170)
        .sprite(n::kThemesIconFreeCoins, 1, 70, 60);
    return a;
}

class ThemesWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        load_stand_ins(themes_stand_ins());
        linear_curve(63, "movement_open");
        window_language_set_prompt_status(rt(), false);
        launch_game(rt());
        idle(5);
        backend().clear_sound_log();
    }

    int sprite(std::string_view name) { return engine().gfx().sprite_index(std::string(name)); }
    window_themes& themes() { return must(engine().first<window_themes>(), "themes window"); }
    theme_item& tile(std::string_view id) {
        theme_item* found = nullptr;
        engine().for_each<theme_item>([&](theme_item& t) {
            if (t.theme_id == id) found = &t;
        });
        return must(found, "tile");
    }

    // Opens the themes window from the bar and lets its slide end.
    void open_themes() {
        create_themes_window_from_control_panel(rt());
        idle(kWindowSlideSteps + 1);
        backend().clear_sound_log();
    }
    // Scrolls the list so that the tile stands in the middle of the list area.
    void scroll_to_tile(std::string_view id) {
        window_themes& w = themes();
        const theme_item& t = tile(id);
        scroller_set_y(w.scroller, w.scroller._scroll_y - (t.y - (w.y + w.scroller.surf_rel_y)));
        idle();
    }
    // A point on the part of a tile (the background away from both cards).
    std::pair<double, double> part_point(const theme_item& t, ThemeTarget part) const {
        switch (part) {
        case ThemeTarget::deck: return {t.x + t.deck_rel_x, t.y + t.deck_rel_y};
        case ThemeTarget::cardback: return {t.x + t.cardback_rel_x, t.y + t.cardback_rel_y};
        case ThemeTarget::background: return {t.x - t.width / 4, t.y + t.height * 0.42};
        case ThemeTarget::whole: break;
        }
        return {t.x, t.y};
    }
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }
    void tap_part(const theme_item& t, ThemeTarget part) {
        const auto [x, y] = part_point(t, part);
        tap(x, y);
    }
    void press_back() {
        backend().press_key(kKeyBack);
        idle();
        backend().release_key(kKeyBack);
        idle();
    }
};

} // namespace kl::test
