/*
 * Drives the how-to-play window through taps, drags and a developer key, and reads the resulting
 * positions. open() creates the window and lets its slide end; page() and jump() then look up its
 * pages and the first page's buttons by handle, so they need an open window. Objects are placed by
 * their centre, so tops are y minus half the height. A lower scroll value means a list scrolled
 * further down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/developer_keys.hpp"
#include "engine/engine.hpp"
#include "settings/howtoplay_pages.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_window.hpp"
#include "texts/labels.hpp"
#include "themes/theme_catalogue.hpp"
#include "test_settings_support.hpp"

namespace kl {
namespace {

using PageKind = HowToPlayPageKind;

class HowToPlayWindow : public test::SettingsWindowsTest {
protected:
    window_howtoplay& open() {
        create_howtoplay_window_from_settings(rt());
        steps(test::kSlideSteps);
        return *engine().first<window_howtoplay>();
    }
    const howtoplay_item& page(int i) { return *engine().get(engine().first<window_howtoplay>()->button[static_cast<std::size_t>(i)]); }
    // Button i sits on page 0 and leads to page i + 1.
    button_howtoplay_quickjump& jump(int i) { return *engine().get(page(0).button[static_cast<std::size_t>(i)]); }
    double list_top() {
        const window_howtoplay& w = *engine().first<window_howtoplay>();
        return w.y - w.height / 2 + w.scroller.scroll_area_top_margin;
    }
    double page_top(int i) { return page(i).y - page(i).height / 2; }
};

TEST_F(HowToPlayWindow, KeyAOpensItFromTheRightAndItsCloseBringsTheSettingsBack) {
    backend().press_key(static_cast<int>(DeveloperKey::how_to_play));
    // The key stays down over steps() so the engine can see it before the release.
    steps();
    backend().release_key(static_cast<int>(DeveloperKey::how_to_play));
    steps(8);
    window_howtoplay* w = engine().first<window_howtoplay>();
    ASSERT_NE(w, nullptr);
    // Eight steps in, the window is still sliding, which shows the side it comes from.
    EXPECT_GT(w->x, engine().room_width() / 2);
    steps(test::kSlideSteps);
    EXPECT_EQ(w->title, lan_howtoplay_title(0));
    ASSERT_EQ(w->button.size(), 5u);
    EXPECT_EQ(page(0).kind, PageKind::howtoplay_page_quickjump);
    EXPECT_EQ(page(4).kind, PageKind::howtoplay_page_actionbar);
    EXPECT_DOUBLE_EQ(page_top(0), list_top() + window_howtoplay::kListTop) << "the list opens at its top";
    const auto& close = *engine().get(w->close_button);
    tap(close.x, close.y);
    steps(8);
    ASSERT_NE(settings(), nullptr) << "the settings come back, though nothing opened them before";
    EXPECT_LT(settings()->x, engine().room_width() / 2);
    steps(test::kSlideSteps);
    EXPECT_EQ(engine().first<window_howtoplay>(), nullptr);
    // The pages and buttons are objects of their own and must go with the window.
    EXPECT_FALSE(engine().any<howtoplay_item>());
    EXPECT_FALSE(engine().any<button_howtoplay_quickjump>());
}

// Each button brings its lesson's top 42 px below the list area's top; where the list cannot scroll that
// far (the last lesson) it stops at its end.
TEST_F(HowToPlayWindow, QuickJumpButtonsScrollToTheirLessons) {
    window_howtoplay& w = open();
    ASSERT_EQ(page(0).button.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jump(i).text, page(i + 1).title);
        // Back to the top of the list first, as the jump before has scrolled the buttons away.
        w.jump_to(w.scroller._scroll_y_max);
        steps();
        tap(jump(i).x, jump(i).y);
        if (w.scroller._scroll_y > w.scroller._scroll_y_min) {
            EXPECT_NEAR(page_top(i + 1), list_top() + 42, 1e-9);
        } else {
            EXPECT_GT(page_top(i + 1), list_top() + 42) << "the end of the range";
        }
        EXPECT_EQ(w.scroller._scroll_y, std::clamp(jump(i).scroll_y_value, w.scroller._scroll_y_min, w.scroller._scroll_y_max));
    }
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, w.scroller._scroll_y_min) << "the last lesson lies beyond the range";
    // These two checks show that both branches above ran: the last button is clamped, the first is
    // not.
    EXPECT_GT(jump(0).scroll_y_value, w.scroller._scroll_y_min) << "the first one does not";
}

TEST_F(HowToPlayWindow, ADragCancelsAJumpAndAButtonOutOfTheListTakesNoPress) {
    window_howtoplay& w = open();
    const button_howtoplay_quickjump& b = jump(1);
    // Copied because b moves with the list once the drag scrolls it.
    const double bx = b.x, by = b.y;
    ASSERT_GT(page_top(2), list_top() + 500);
    drag(bx, by, 0, -60);
    steps(60);
    // The drag alone would stop at the maximum less 60; a lower value means the fling carried on
    // after the release.
    EXPECT_LT(w.scroller._scroll_y, w.scroller._scroll_y_max - 60) << "the drag scrolled and flung on";
    EXPECT_GT(page_top(2), list_top() + 42) << "it did not jump";
    // The buttons scrolled up under the title bar: a tap there jumps nowhere.
    w.jump_to(w.scroller._scroll_y - (jump(0).y - list_top()) - 40);
    steps();
    // The jump subtracts the button's distance below the list top and 40 more, which aims its
    // centre 40 px above the area; this check confirms that the button really is outside.
    ASSERT_LT(jump(0).y, list_top());
    const double before = w.scroller._scroll_y;
    tap(jump(0).x, jump(0).y);
    steps(5);
    EXPECT_DOUBLE_EQ(w.scroller._scroll_y, before);
}

// The lessons show the default deck and back whatever the theme, Overview and Foundation Piles the same
// picture; every page is as high as its title, its description and its picture make it.
TEST_F(HowToPlayWindow, PagesDrawTheDefaultArtAndStackTheirParts) {
    select_deck_sprite(rt(), "sunflower");
    select_cardback(rt(), "sunflower");
    // If the selected deck were the default one, the test could not tell the two apart.
    ASSERT_NE(get_deck_sprite(rt()), get_deck_sprite(rt(), kDefaultThemeId));
    open();
    const int deck = get_deck_sprite(rt(), kDefaultThemeId), back = get_cardback_sprite(rt(), kDefaultThemeId);
    const int back_shadow = engine().gfx().sprite_index("card_back_shadow");
    int cards = 0;
    for (const PicturePart& p : page(1).picture) {
        if (p.kind != PicturePart::Kind::sprite || p.xscale != 0.8 || p.sprite == back_shadow) continue;
        EXPECT_TRUE(p.sprite == deck || p.sprite == back || p.sprite == get_cardplaceholder_sprite(rt(), kDefaultThemeId));
        // Sprites of this scale may also be placeholders; those are allowed but add 0 to the
        // count, as only decks and backs are cards.
        cards += p.sprite == deck || p.sprite == back;
    }
    // The seven columns hold 1 + 2 + 3 + 4 + 5 + 6 + 7 = 28 cards.
    EXPECT_EQ(cards, 3 + 28) << "an ace and the waste's two, and the seven columns";
    // Equal sizes are asserted first, as the loop indexes both pictures.
    ASSERT_EQ(page(1).picture.size(), page(2).picture.size());
    for (std::size_t i = 0; i < page(1).picture.size(); ++i) {
        EXPECT_EQ(page(1).picture[i].sprite, page(2).picture[i].sprite);
        EXPECT_EQ(page(1).picture[i].frame, page(2).picture[i].frame);
        EXPECT_DOUBLE_EQ(page(1).picture[i].x, page(2).picture[i].x);
    }
    const window_howtoplay& w = *engine().first<window_howtoplay>();
    double list = window_howtoplay::kListTop;
    for (int i = 0; i < 5; ++i) {
        const howtoplay_item& p = page(i);
        // string_height measures with the font in use, so the page's title font is set first.
        engine().gfx().set_font(p.title_font);
        const double title_h = p.title_scale * engine().gfx().string_height(p.title);
        EXPECT_DOUBLE_EQ(p.height, title_h + howtoplay_item::kMarginAfterTitle + p.bg_height);
        EXPECT_NEAR(p.y + p.bg_y + p.bg_height / 2, p.y + p.height / 2, 1e-9) << "the panel ends the page";
        // Five pages have four gaps between them; none follows the last.
        list += p.height + (i < 4 ? window_howtoplay::kPageGap : 0);
    }
    EXPECT_DOUBLE_EQ(w.list_height, list);
}

} // namespace
} // namespace kl
