#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <set>
#include <string>

#include "engine/text.hpp"
#include "texts/arabic_shaping.hpp"
#include "texts/label_catalogue.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/paragraph.hpp"

namespace kl {
namespace {

const int kOutside[] = {-1, 33, 40, INT_MIN, INT_MAX};

const LabelEntry& entry(std::string_view name) {
    for (const LabelEntry& e : label_catalogue())
        if (e.name == name) return e;
    ADD_FAILURE() << "no label " << name;
    return label_catalogue().front();
}

std::string stored(std::string_view name, int language) { return std::string(stored_label_text(name, language)); }

// Labels whose text departs from the plain table rule.
const std::set<std::string_view> kDeparting = {"lan_new_game_option_game_mode_vegas_cumulative",
                                               "lan_gc_unlockables_restored"};

TEST(Labels, EveryLabelIsEmptyOutsideTheTable) {
    for (const LabelEntry& e : label_catalogue()) {
        if (e.name == "lan_settings_rate_subtitle") continue;
        for (int i : kOutside) EXPECT_EQ(e.text(i), "") << e.name << " " << i;
    }
    for (int i : kOutside) {
        EXPECT_EQ(lan_settings_rate_subtitle(i), "+50 ") << i;
        EXPECT_EQ(lan_game_mode(i, 0), "") << i;
        EXPECT_EQ(lan_draw_amount(i, 1), "") << i;
    }
}

// Stored texts are returned as they stand, Arabic shaped once and Hebrew reversed once.
TEST(Labels, TableLabelsApplyTheLanguageRuleOnce) {
    for (const LabelEntry& e : label_catalogue()) {
        if (e.kind != LabelKind::table || kDeparting.count(e.name)) continue;
        for (int i = 0; i < kLanguageCount; ++i) {
            std::string expected = stored(e.name, i);
            if (i == kLanguageArabic) expected = adjust_arabic_text(expected);
            if (i == kLanguageHebrew) expected = fix_rl_string(expected);
            EXPECT_EQ(e.text(i), expected) << e.name << " " << i;
        }
    }
}

// Every label has a text in every language, but the three subtitles that exist in English only.
TEST(Labels, EveryLabelHasATextInEveryLanguage) {
    const std::set<std::string_view> english_only = {"lan_settings_leaderboards_subtitle",
                                                     "lan_settings_more_games_subtitle",
                                                     "lan_settings_privacy_policy_subtitle"};
    for (const LabelEntry& e : label_catalogue()) {
        EXPECT_NE(e.text(kLanguageEnglish), "") << e.name;
        for (int i = 1; i < kLanguageCount; ++i)
            EXPECT_EQ(e.text(i).empty(), english_only.count(e.name) == 1) << e.name << " " << i;
    }
    EXPECT_EQ(lan_settings_title(0), "Settings");
    EXPECT_EQ(lan_control_button_hint_no_more_moves(0), "No More Moves");
    EXPECT_EQ(lan_settings_howtoplay_subtitle(0), "Learn how to play klondike tavelo with visuals");
    EXPECT_EQ(lan_rate_description(0),
              "Help us make this game better for you, with you! Tell us what you enjoy, don't enjoy and what else "
              "you would like to see in this game. Cheers!");
}

struct AliasCase {
    const char* alias;
    const char* target;
};

const AliasCase kAliases[] = {
    {"lan_control_button_settings", "lan_settings_title"},
    {"lan_control_button_newgame", "lan_newgame_title"},
    {"lan_control_button_appearance", "lan_appearance_title"},
    {"lan_control_button_stats", "lan_stats_title"},
    {"lan_control_button_shop", "lan_shop_title"},
    {"lan_control_button_howtoplay", "lan_howtoplay_title"},
    {"lan_control_button_sound", "lan_settings_sound_title"},
    {"lan_control_button_leaderboards", "lan_settings_leaderboards_title"},
    {"lan_rate_nope", "lan_prompt_nope"},
    {"lan_rate_never_show_again", "lan_prompt_never_show_again"},
    {"lan_new_game_daily_challenge", "lan_control_button_dailychallenge"},
    {"lan_endgame_score", "lan_info_element_points"},
    {"lan_endgame_time", "lan_info_element_time"},
    {"lan_endgame_moves", "lan_info_element_moves"},
    {"lan_settings_language_title", "lan_language_title"},
    {"lan_settings_appearance_title", "lan_themes_title"},
    {"lan_settings_stats_title", "lan_stats_title"},
    {"lan_settings_shop_title", "lan_shop_title"},
    {"lan_settings_howtoplay_title", "lan_howtoplay_title"},
    {"lan_settings_no_more_moves_title", "lan_control_button_hint_no_more_moves"},
    {"lan_settings_dailychallenge_title", "lan_dailychallenge_title"},
    {"lan_stats_section_score_title", "lan_info_element_points"},
    {"lan_stats_section_overall_score", "lan_info_element_points"},
    {"lan_stats_section_time_title", "lan_info_element_time"},
    {"lan_stats_section_overall_time", "lan_info_element_time"},
    {"lan_stats_section_moves_title", "lan_info_element_moves"},
    {"lan_stats_section_overall_moves", "lan_info_element_moves"},
    {"lan_stats_section_undo_title", "lan_control_button_undo"},
    {"lan_stats_section_hint_title", "lan_control_button_hint"},
};

TEST(Labels, AliasesReturnTheirTargetsTextsForEveryIndex) {
    int aliases = 0;
    for (const LabelEntry& e : label_catalogue()) aliases += e.kind == LabelKind::alias;
    EXPECT_EQ(aliases, static_cast<int>(std::size(kAliases)));
    for (const auto& c : kAliases) {
        EXPECT_EQ(entry(c.alias).kind, LabelKind::alias) << c.alias;
        EXPECT_NE(entry(c.target).kind, LabelKind::alias) << c.target;
        for (int i = -1; i <= kLanguageCount; ++i)
            EXPECT_EQ(entry(c.alias).text(i), entry(c.target).text(i)) << c.alias << " " << i;
    }
}

// ---- Forms the texts keep ----------------------------------------------------------------------

TEST(Labels, SharedTextsAndFixedCells) {
    EXPECT_EQ(lan_new_game_new_deal(0), "New Deal");
    EXPECT_EQ(lan_newgame_title(0), "New Game");
    EXPECT_EQ(lan_settings_vibration_subtitle(0), "Haptic feedback");
    EXPECT_EQ(lan_settings_vibration_title(0), "Vibration");
    EXPECT_EQ(lan_hint_error(0), "No hints to show");
    const int total_same[] = {1, 4, 5, 14, 20, 22, 23, 27, 29};
    for (int i = 1; i < kLanguageCount; ++i) {
        EXPECT_EQ(lan_new_game_new_deal(i), lan_newgame_title(i)) << i;
        EXPECT_EQ(lan_settings_vibration_subtitle(i), lan_settings_vibration_title(i)) << i;
        if (i != 2) {
            EXPECT_EQ(lan_control_button_hint_no_more_moves(i), lan_hint_error(i)) << i;
        }
        EXPECT_EQ(lan_settings_leaderboards_subtitle(i), "") << i;
        EXPECT_EQ(lan_settings_more_games_subtitle(i), "") << i;
        EXPECT_EQ(lan_settings_privacy_policy_subtitle(i), "") << i;
    }
    for (int i : total_same) EXPECT_EQ(lan_stats_section_total(i), "Total") << i;
    EXPECT_EQ(lan_stats_section_total(0), "Total");
    EXPECT_EQ(lan_settings_privacy_policy_title(20), "Fortroligheds- politik");
    for (int i : {8, 20, 21, 22, 23})
        EXPECT_NE(lan_settings_privacy_policy_title(i).find("- "), std::string::npos) << i;
    for (int i : {0, 2}) EXPECT_NE(lan_control_button_hint_no_more_moves(i), lan_hint_error(i)) << i;
}

TEST(Labels, CumulativeVegasPutsThePlusAtTheLeftInRightToLeftLanguages) {
    EXPECT_EQ(lan_new_game_option_game_mode_vegas_cumulative(0), "Vegas +");
    for (int i : {kLanguageArabic, kLanguageHebrew})
        EXPECT_EQ(lan_new_game_option_game_mode_vegas_cumulative(i), "+ " + lan_new_game_option_game_mode_vegas(i));
}

TEST(Labels, MessageBoxTextIsReturnedAsStored) {
    for (int i = 0; i < kLanguageCount; ++i)
        EXPECT_EQ(lan_gc_unlockables_restored(i), stored("lan_gc_unlockables_restored", i)) << i;
    for (int i : {kLanguageArabic, kLanguageHebrew}) EXPECT_EQ(lan_gc_unlockables_restored(i).back(), '!') << i;
}

// Numbers are joined to labels by the screens; the only digits in texts are those of the two draw options
// and the five seconds of the auto hints.
TEST(Labels, DigitsStandOnlyInTheDrawOptionsAndTheAutoHintsFive) {
    const std::set<std::string_view> with_digits = {"lan_new_game_option_draw_amount_draw1",
                                                    "lan_new_game_option_draw_amount_draw3",
                                                    "lan_settings_auto_hints_subtitle"};
    for (const LabelEntry& e : label_catalogue()) {
        if (e.kind != LabelKind::table || with_digits.count(e.name)) continue;
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(stored(e.name, i).find_first_of("0123456789"), std::string::npos) << e.name << " " << i;
    }
}

TEST(Labels, BuiltLabels) {
    EXPECT_EQ(lan_game_mode(0, 0), "Normal");
    EXPECT_EQ(lan_game_mode(0, 1), "Vegas");
    EXPECT_EQ(lan_game_mode(0, 2), "Vegas +");
    EXPECT_EQ(lan_game_mode(0, 5), "");
    EXPECT_EQ(lan_game_mode(0, -1), "");
    EXPECT_EQ(lan_draw_amount(0, 1), "Draw 1");
    EXPECT_EQ(lan_draw_amount(0, 3), "Draw 3");
    EXPECT_EQ(lan_draw_amount(0, 2), "");
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(lan_game_mode(i, 1), lan_new_game_option_game_mode_vegas(i)) << i;
        EXPECT_EQ(lan_game_mode(i, 2), lan_new_game_option_game_mode_vegas_cumulative(i)) << i;
        EXPECT_EQ(lan_draw_amount(i, 3), lan_new_game_option_draw_amount_draw3(i)) << i;
    }
    EXPECT_EQ(lan_settings_rate_subtitle(0), "+50 Coins");
    for (int i = 1; i < kLanguageArabic; ++i) EXPECT_EQ(lan_settings_rate_subtitle(i), "+50 " + lan_info_element_coins(i));
    for (int i : {kLanguageArabic, kLanguageHebrew})
        EXPECT_EQ(lan_settings_rate_subtitle(i), lan_info_element_coins(i) + " 50+") << i;
}

// Each language has texts of its own: no cell repeats the English one, apart from the word "Vegas" and
// the cells the table fixes.
TEST(Labels, NoLanguageRepeatsTheEnglishText) {
    const std::set<std::string_view> may_repeat = {"lan_new_game_option_game_mode_vegas",
                                                   "lan_new_game_option_game_mode_vegas_cumulative",
                                                   "lan_stats_section_total"};
    for (const LabelEntry& e : label_catalogue()) {
        if (e.kind != LabelKind::table || may_repeat.count(e.name)) continue;
        const std::string english = stored(e.name, kLanguageEnglish);
        for (int i = 1; i < kLanguageCount; ++i) EXPECT_NE(stored(e.name, i), english) << e.name << " " << i;
    }
}

// Every text is drawn on one line or wrapped by the caller: none holds a line break.
TEST(Labels, NoTextHoldsALineBreak) {
    for (const LabelEntry& e : label_catalogue())
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(e.text(i).find('\n'), std::string::npos) << e.name << " " << i;
}

// Reversal and shaping would garble digits, Latin words, brackets and the tatweel in these two.
TEST(Labels, ArabicAndHebrewHoldOnlyTheirOwnScriptAndPunctuation) {
    for (const LabelEntry& e : label_catalogue()) {
        if (e.kind != LabelKind::table) continue;
        for (int i : {kLanguageArabic, kLanguageHebrew}) {
            for (char32_t c : utf8_to_code_points(stored(e.name, i))) {
                const bool bad = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                                 c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'{' || c == U'}' ||
                                 c == U'<' || c == U'>' || c == 0x0640 || (c >= 0x0660 && c <= 0x0669);
                EXPECT_FALSE(bad) << e.name << " " << i << " holds U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

TEST(Labels, HighscoreBadgeIsInCapitals) {
    const std::locale utf8("C.UTF-8");
    for (int i = 0; i < kLanguageCount; ++i)
        for (char32_t c : utf8_to_code_points(lan_endgame_highscore(i)))
            EXPECT_EQ(std::toupper(static_cast<wchar_t>(c), utf8), static_cast<wchar_t>(c))
                << i << " U+" << std::hex << static_cast<unsigned>(c);
}

// The five of the auto-hints subtitle is a digit in every language but Arabic and Hebrew.
TEST(Labels, AutoHintsFiveIsADigitOutsideArabicAndHebrew) {
    for (int i = 0; i < kLanguageArabic; ++i) {
        const std::string text = stored("lan_settings_auto_hints_subtitle", i);
        EXPECT_NE(text.find('5'), std::string::npos) << i << " " << text;
    }
}

TEST(Labels, ArabicHintEndsWithASpaceThatShapingMovesToTheFront) {
    const std::string arabic = stored("lan_control_button_hint", kLanguageArabic);
    EXPECT_EQ(arabic.back(), ' ');
    EXPECT_EQ(lan_control_button_hint(kLanguageArabic).front(), ' ');
}

} // namespace
} // namespace kl
