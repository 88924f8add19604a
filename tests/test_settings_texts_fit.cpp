/*
 * Checks that translated strings fit their places by opening the settings, statistics and
 * how-to-play windows in each language. A test sets the language first, creates the window, waits
 * out its slide, and then reads fonts, scales and positions from the live instances. The helpers
 * turn a font, a string and a scale into a width, which is compared with the room the layout left.
 * All windows are removed before the next language, so none with the former texts is measured
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/save_file.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_rows.hpp"
#include "settings/settings_window.hpp"
#include "settings/statistics.hpp"
#include "settings/stats_window.hpp"
#include "texts/language.hpp"
#include "ui/window_animation.hpp"
#include "test_settings_support.hpp"

namespace kl {
namespace {

// Every text of the three windows in every language, measured with the game's fonts against its place:
// titles within their bar, row texts beside their icon and before their side button, subtitles and the
// swipe legend inside their row, statistics labels and figures inside their items and columns.
class TextsFit : public test::SettingsWindowsTest {
protected:
    Graphics& g() { return engine().gfx(); }
    // Selecting the font changes state in the shared Graphics, and it stays selected after the
    // call. Code that measures directly afterwards has to select its own font first.
    double width(int font, const std::string& text, double scale) {
        g().set_font(font);
        return scale * g().string_width(text);
    }
    double widest_line(int font, const std::string& text, double wrap, double scale) {
        double widest = 0;
        for (const auto& line : engine().text().wrap(font, text, wrap))
            widest = std::max(widest, scale * engine().text().line_width(font, line));
        return widest;
    }
    // The title bar's room between the close button and its mirror.
    void expect_title_fits(const global_window& w, const Instance& close) {
        // The title is centred, so the room on the button's side counts twice. With the button 400
        // from the window's centre and a sprite 100 wide, it is 2 * (400 - 50) = 700. The absolute
        // value serves a button on either side.
        const double room = 2 * (std::abs(close.x - w.x) - g().sprite_width(close.sprite_index) / 2);
        EXPECT_LE(width(w.font, w.title, w.title_scale), room) << w.title;
    }
    // Running slides go together with the windows, so nothing from one language moves on into the
    // next.
    void close_all() {
        engine().destroy_all<window_animation_generic>();
        engine().destroy_all<global_window>();
        steps();
    }
    // Figures of a long career, wider than a first game's.
    void write_long_career() {
        // Must run before the statistics window is created, so that its pages find these figures.
        // Both sections get the same values.
        IniFile& file = OPEN_SAVE_FILE(rt());
        for (std::string_view section : {kStatSectionNormalDraw1, kStatSectionVegasDraw3}) {
            file.write_real(section, "STAT_GAMES_PLAYED", 12345);
            file.write_real(section, "STAT_GAMES_WON", 6789);
            file.write_real(section, "STAT_GAMES_PLAYED_CUMULATIVE", 12345);
            file.write_real(section, "STAT_BEST_SCORE", 12345);
            // Negative scores are in the set because the minus sign takes width too: this one
            // prints seven characters where the best score above has five.
            file.write_real(section, "STAT_BEST_SCORE_CUMULATIVE", -123456);
            file.write_real(section, "STAT_BEST_TIME", 95.37e6);
            file.write_real(section, "STAT_LEAST_MOVES", 87);
            file.write_real(section, "STAT_LONGEST_LOSING_STREAK", 123);
            file.write_real(section, "STAT_BEST_GAME_TIME", 5999.99e6);
            file.write_real(section, "STAT_PREV_GAME_TIME", 5999.99e6);
            file.write_real(section, "STAT_TOTAL_SCORE", -1234567);
            file.write_real(section, "STAT_TOTAL_SCORE_WON", 7654321);
            file.write_real(section, "STAT_TOTAL_TIME", 3599e9);
            file.write_real(section, "STAT_TOTAL_TIME_WON", 1234e9);
            file.write_real(section, "STAT_TOTAL_MOVES", 1234567);
            file.write_real(section, "STAT_TOTAL_MOVES_WON", 765432);
        }
        CLOSE_SAVE_FILE(rt());
    }
};

TEST_F(TextsFit, SettingsRowsAndTitle) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        set_language(rt(), language);
        window_settings& w = open_settings();
        expect_title_fits(w, *engine().get(w.close_button));
        for (int k = 0; k < kSettingsRowKindCount; ++k) {
            const auto kind = static_cast<SettingsRowKind>(k);
            SCOPED_TRACE(std::string(settings_row_kind_name(kind)));
            // A row of every kind is made beside the window's own rows, so kinds the list leaves
            // out are measured as well. It is destroyed at the end of the pass to keep extra rows
            // from piling up.
            const settings_menu_item& r = *engine().get(create_settings_row(rt(), kind, w));
            // A long title is shrunk to exactly max_title_width, so half a unit of slack absorbs
            // rounding. Subtitle lines and legend words are held to the same room.
            const double room = r.max_title_width + 0.5;
            EXPECT_LE(width(r.title_font, r.title, r.title_scale), room) << r.title;
            double text_h = r.title_scale * engine().text().line_height(r.title_font);
            if (!r.subtitle.empty()) {
                EXPECT_LE(widest_line(r.subtitle_font, r.subtitle, r.subtitle_wrap_width, r.subtitle_scale), room)
                    << r.subtitle;
                // The title's font may still be selected from the measurement above, and
                // string_height_ext measures with the selected font.
                g().set_font(r.subtitle_font);
                // The subtitle's wrapped height and the legend's extra line are added before
                // scaling. With a height of 120, a sep of 60 and a scale of 0.5, a row with a
                // legend adds 90 and one without adds 60.
                text_h += r.subtitle_scale * (g().string_height_ext(r.subtitle, r.sep, r.subtitle_wrap_width) +
                                              (r.exact_button ? r.sep : 0));
            }
            EXPECT_LE(text_h, r.height - 20) << "title and subtitle inside the row";
            if (r.exact_button == 1) {
                const SwipeLegend& l = r.legend;
                const double left = std::min(l.arrow_x[0], l.arrow_x[2]), right = std::max(l.arrow_x[0], l.arrow_x[2]);
                for (int i = 0; i < SwipeLegend::kParts; ++i) {
                    const double ww = width(r.subtitle_font, l.word[i], l.word_scale);
                    // A word runs away from the side where the text starts. At word_x 100 and
                    // width 80 it ends at 180, or at 20 when right-aligned; the distance from
                    // subtitle_x to that end must fit the room.
                    const double end = r.right_aligned ? l.word_x[i] - ww : l.word_x[i] + ww;
                    EXPECT_LE(std::abs(end - r.subtitle_x), room) << l.word[i];
                }
                EXPECT_LT(left, right);
            }
            engine().destroy(r.id());
        }
        close_all();
    }
}

TEST_F(TextsFit, StatisticsItemsNavigatorAndTitle) {
    write_long_career();
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        set_language(rt(), language);
        create_stats_window_from_settings(rt());
        steps(test::kSlideSteps);
        window_stats& w = *engine().first<window_stats>();
        expect_title_fits(w, *engine().get(w.close_button));
        const stats_navigator& nav = *engine().get(w.navigator);
        // All page titles are checked here, not just the one on show.
        for (const std::string& text : nav.page_text)
            EXPECT_LE(width(nav.font, text, stats_navigator::kTitleScale), nav.width - 20) << text;
        for (const bool vegas_page : {false, true}) {
            if (vegas_page) {
                // Three turns are made without a frame between them, then 40 steps of 10 ms let
                // the page settle. The page is looked up from stats_obj only after that, since
                // turning may change its front entry.
                for (int i = 0; i < 3; ++i) w.change_page(true);
                steps(40);
            }
            const stats_page& page = *engine().get(w.stats_obj.front());
            for (const auto& h : page.section_obj) {
                const stats_page_item_generic& item = *engine().get(h);
                for (const ItemText& t : item.texts) {
                    const double tw = width(item.font, t.text, t.scale);
                    // A negative align starts the text at x, a positive one ends it there and zero
                    // centres it. For x 100 and width 60 the left edge is 100, 40 or 70. Item
                    // coordinates run from the centre, hence the limits of half the width.
                    const double left = t.align < 0 ? t.x : t.align > 0 ? t.x - tw : t.x - tw / 2;
                    EXPECT_GE(left, -item.width / 2) << t.text;
                    EXPECT_LE(left + tw, item.width / 2) << t.text;
                }
                if (const auto* streak = dynamic_cast<const stats_page_item_streak*>(&item)) {
                    // Each label ends before its count begins.
                    const double labels_w = widest_line(item.font, streak->labels, -1, streak->block_scale);
                    // The widest label and the widest value may stand on different lines, so their
                    // sum is a stricter test than line by line. Widths of 200 and 40 pass at a
                    // distance of 300.
                    const double values_w = widest_line(item.font, streak->values, -1, streak->block_scale);
                    EXPECT_LT(labels_w + values_w, std::abs(streak->values_x - streak->labels_x)) << streak->labels;
                }
                if (const auto* count = dynamic_cast<const stats_page_item_count*>(&item)) {
                    EXPECT_GT(count->bar_right - count->bar_left, 100) << "room for the bar";
                }
            }
        }
        close_all();
    }
}

TEST_F(TextsFit, HowToPlayTitle) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        set_language(rt(), language);
        create_howtoplay_window_from_settings(rt());
        steps(test::kSlideSteps);
        const window_howtoplay& w = *engine().first<window_howtoplay>();
        expect_title_fits(w, *engine().get(w.close_button));
        // The window keeps its pages in button, so all of them are measured without turning to
        // each one.
        for (const auto& h : w.button) {
            const howtoplay_item& page = *engine().get(h);
            EXPECT_LE(width(page.title_font, page.title, page.title_scale), page.width) << page.title;
            EXPECT_LE(widest_line(page.desc_font, page.description, page.desc_width, page.desc_scale), page.desc_width);
        }
        close_all();
    }
}

} // namespace
} // namespace kl
