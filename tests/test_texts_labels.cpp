/*
 * Checks the game's translated labels, language by language, for their wording, their form and
 * their behaviour at bad indices. Two routes to a text are set against each other: stored() gives
 * the raw table cell, while LabelEntry::text() gives the finished string, with Arabic shaped and
 * Hebrew reversed. Tests that walk label_catalogue() pick up a new label without being edited, and
 * the labels that depart from a rule are named in sets beside the test, or in kDeparting. The
 * tests share only constants and two lookup helpers, so their order does not matter.
 */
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

// Indices that must find no language: one below the table, some above it, and the two ends of int,
// which catch a range check that tests one side only or overflows while computing an offset.
const int kOutside[] = {-1, 33, 40, INT_MIN, INT_MAX};

// Finds a catalogue entry by a linear search on its name. An unknown name records a failure but
// does not stop the test. The first entry is then returned so that the caller still holds a valid
// reference, which means later mismatches in the same test may only follow from the "no label"
// failure.
const LabelEntry& entry(std::string_view name) {
    for (const LabelEntry& e : label_catalogue())
        if (e.name == name) return e;
    ADD_FAILURE() << "no label " << name;
    return label_catalogue().front();
}

// The cell before any shaping or reversal, copied into a std::string so that tests can search it,
// compare it and pass it on.
std::string stored(std::string_view name, int language) { return std::string(stored_label_text(name, language)); }

// Labels whose text departs from the plain table rule.
const std::set<std::string_view> kDeparting = {"lan_new_game_option_game_mode_vegas_cumulative",
                                               "lan_gc_unlockables_restored"};

TEST(Labels, EveryLabelIsEmptyOutsideTheTable) {
    for (const LabelEntry& e : label_catalogue()) {
        // This label is put together around a number, so a bad index still leaves the number part;
        // its exact result is checked below.
        if (e.name == "lan_settings_rate_subtitle") continue;
        for (int i : kOutside) EXPECT_EQ(e.text(i), "") << e.name << " " << i;
    }
    for (int i : kOutside) {
        // Without a language there is no coins word, and the left-to-right form remains: the plus,
        // the number and the joining space.
        EXPECT_EQ(lan_settings_rate_subtitle(i), "+50 ") << i;
        // Mode 0 and draw amount 1 are valid arguments, so here the language index alone has to
        // make the result empty.
        EXPECT_EQ(lan_game_mode(i, 0), "") << i;
        EXPECT_EQ(lan_draw_amount(i, 1), "") << i;
    }
}

// Stored texts are returned as they stand, Arabic shaped once and Hebrew reversed once.
TEST(Labels, TableLabelsApplyTheLanguageRuleOnce) {
    for (const LabelEntry& e : label_catalogue()) {
        // Aliases and built labels have no cell that maps directly to their result, so only table
        // labels can be rebuilt from stored().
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
    // These three must also stay empty outside English. The comparison below is between two
    // booleans, so it fails both when a translation is missing and when one of these subtitles
    // gains a translation without being taken off this list.
    const std::set<std::string_view> english_only = {"lan_settings_leaderboards_subtitle",
                                                     "lan_settings_more_games_subtitle",
                                                     "lan_settings_privacy_policy_subtitle"};
    for (const LabelEntry& e : label_catalogue()) {
        EXPECT_NE(e.text(kLanguageEnglish), "") << e.name;
        for (int i = 1; i < kLanguageCount; ++i)
            EXPECT_EQ(e.text(i).empty(), english_only.count(e.name) == 1) << e.name << " " << i;
    }
    // The loop only proves that a text exists; these lines fix the exact English wording of a few
    // labels.
    EXPECT_EQ(lan_settings_title(0), "Settings");
    EXPECT_EQ(lan_control_button_hint_no_more_moves(0), "No More Moves");
    EXPECT_EQ(lan_settings_howtoplay_subtitle(0), "Learn how to play klondike tavelo with visuals");
    EXPECT_EQ(lan_rate_description(0),
              "Help us make this game better for you, with you! Tell us what you enjoy, don't enjoy and what else "
              "you would like to see in this game. Cheers!");
}

// One label that has no text of its own and the label whose text it returns. The target must not
// be an alias itself, so a lookup takes a single step.
struct AliasCase {
    const char* alias;
    const char* target;
};

// Has to name each alias in the catalogue exactly once, because the test below compares the number
// of rows with the number of alias entries. Several aliases may share a target: lan_endgame_score
// and two statistics labels all return lan_info_element_points.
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
    // Equal counts, together with the check that each row really is an alias, show that no alias
    // is left out, provided no row appears twice.
    EXPECT_EQ(aliases, static_cast<int>(std::size(kAliases)));
    for (const auto& c : kAliases) {
        EXPECT_EQ(entry(c.alias).kind, LabelKind::alias) << c.alias;
        EXPECT_NE(entry(c.target).kind, LabelKind::alias) << c.target;
        // Runs one step past both ends of the table, so an alias must also match its target where
        // both are empty.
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
    // Languages whose word for the total is spelled as in English. NoLanguageRepeatsTheEnglishText
    // exempts this label for that reason.
    const int total_same[] = {1, 4, 5, 14, 20, 22, 23, 27, 29};
    // Starts at 1 because English keeps separate wordings, such as "New Deal" beside "New Game",
    // where the other languages use one text for both labels.
    for (int i = 1; i < kLanguageCount; ++i) {
        EXPECT_EQ(lan_new_game_new_deal(i), lan_newgame_title(i)) << i;
        EXPECT_EQ(lan_settings_vibration_subtitle(i), lan_settings_vibration_title(i)) << i;
        // Language 2 has different texts for these two labels, as English does; the last loop of
        // this test requires the difference.
        if (i != 2) {
            EXPECT_EQ(lan_control_button_hint_no_more_moves(i), lan_hint_error(i)) << i;
        }
        EXPECT_EQ(lan_settings_leaderboards_subtitle(i), "") << i;
        EXPECT_EQ(lan_settings_more_games_subtitle(i), "") << i;
        EXPECT_EQ(lan_settings_privacy_policy_subtitle(i), "") << i;
    }
    for (int i : total_same) EXPECT_EQ(lan_stats_section_total(i), "Total") << i;
    EXPECT_EQ(lan_stats_section_total(0), "Total");
    // The hyphen followed by a space belongs to the text and must survive an edit that takes it
    // for a typing slip. The loop below asks for the same pair of characters in four more
    // languages.
    EXPECT_EQ(lan_settings_privacy_policy_title(20), "Fortroligheds- politik");
    for (int i : {8, 20, 21, 22, 23})
        EXPECT_NE(lan_settings_privacy_policy_title(i).find("- "), std::string::npos) << i;
    for (int i : {0, 2}) EXPECT_NE(lan_control_button_hint_no_more_moves(i), lan_hint_error(i)) << i;
}

// The expected string joins "+ " to the finished Vegas label, already shaped or reversed. Sending
// the joined text through the language rule again would disturb both parts, which is why this
// label is in kDeparting.
TEST(Labels, CumulativeVegasPutsThePlusAtTheLeftInRightToLeftLanguages) {
    EXPECT_EQ(lan_new_game_option_game_mode_vegas_cumulative(0), "Vegas +");
    for (int i : {kLanguageArabic, kLanguageHebrew})
        EXPECT_EQ(lan_new_game_option_game_mode_vegas_cumulative(i), "+ " + lan_new_game_option_game_mode_vegas(i));
}

TEST(Labels, MessageBoxTextIsReturnedAsStored) {
    for (int i = 0; i < kLanguageCount; ++i)
        EXPECT_EQ(lan_gc_unlockables_restored(i), stored("lan_gc_unlockables_restored", i)) << i;
    // The exclamation mark is still the last character, so the text is in reading order. A
    // reversed string would have it at the front.
    for (int i : {kLanguageArabic, kLanguageHebrew}) EXPECT_EQ(lan_gc_unlockables_restored(i).back(), '!') << i;
}

// Numbers are joined to labels by the screens; the only digits in texts are those of the two draw options
// and the five seconds of the auto hints.
TEST(Labels, DigitsStandOnlyInTheDrawOptionsAndTheAutoHintsFive) {
    const std::set<std::string_view> with_digits = {"lan_new_game_option_draw_amount_draw1",
                                                    "lan_new_game_option_draw_amount_draw3",
                                                    "lan_settings_auto_hints_subtitle"};
    for (const LabelEntry& e : label_catalogue()) {
        // The rate subtitle also holds digits, but it is not a table label, so this filter passes
        // over it and it needs no place in the set.
        if (e.kind != LabelKind::table || with_digits.count(e.name)) continue;
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ(stored(e.name, i).find_first_of("0123456789"), std::string::npos) << e.name << " " << i;
    }
}

TEST(Labels, BuiltLabels) {
    EXPECT_EQ(lan_game_mode(0, 0), "Normal");
    EXPECT_EQ(lan_game_mode(0, 1), "Vegas");
    EXPECT_EQ(lan_game_mode(0, 2), "Vegas +");
    // A mode outside 0 to 2 gives an empty string instead of a neighbouring mode's text. In the
    // same way, draw amounts are the values 1 and 3 and not positions in a list, so 2 gives
    // nothing.
    EXPECT_EQ(lan_game_mode(0, 5), "");
    EXPECT_EQ(lan_game_mode(0, -1), "");
    EXPECT_EQ(lan_draw_amount(0, 1), "Draw 1");
    EXPECT_EQ(lan_draw_amount(0, 3), "Draw 3");
    EXPECT_EQ(lan_draw_amount(0, 2), "");
    // Ties the built labels to the option labels they stand for, so that a changed translation
    // reaches both.
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(lan_game_mode(i, 1), lan_new_game_option_game_mode_vegas(i)) << i;
        EXPECT_EQ(lan_game_mode(i, 2), lan_new_game_option_game_mode_vegas_cumulative(i)) << i;
        EXPECT_EQ(lan_draw_amount(i, 3), lan_new_game_option_draw_amount_draw3(i)) << i;
    }
}

// The rate prize is one text per language: after a number the coins word takes its counted form, which
// differs from the word standing alone in many languages.
TEST(Labels, RatePrizeTextTakesTheFormANumberAsks) {
    // The expected text is a std::string because the Arabic and Hebrew rows are computed when the
    // test runs, through the same shaping and reversal functions the labels use.
    struct Case {
        const char* name;
        int language;
        std::string expected;
    };
    // The right-to-left rows are in drawing order, from left to right: the finished word, then "
    // 50+", so that a reader starting at the right meets the prize first. Only the word goes
    // through shaping or reversal. Reversing "+50 " character by character would give " 05+", with
    // the digits swapped.
    const Case cases[] = {
        {"English", kLanguageEnglish, "+50 Coins"},
        {"Polish genitive plural", 7, "+50 monet"},
        {"Russian genitive plural", 8, "+50 монет"},
        {"Ukrainian genitive plural", 15, "+50 монет"},
        {"Czech genitive plural", 25, "+50 mincí"},
        {"Slovak genitive plural", 28, "+50 mincí"},
        {"Croatian genitive", 26, "+50 novčića"},
        {"Finnish partitive", 21, "+50 kolikkoa"},
        {"Hungarian singular after a number", 24, "+50 érme"},
        {"Romanian de after twenty and more", 27, "+50 de monede"},
        {"Arabic singular accusative, the prize read first", kLanguageArabic,
         adjust_arabic_text("\u0639\u0645\u0644\u0629") + " 50+"},
        {"Hebrew plural, the prize read first", kLanguageHebrew, fix_rl_string("\u05DE\u05D8\u05D1\u05E2\u05D5\u05EA") + " 50+"},
        {"German keeps the plural", 3, "+50 M\u00FCnzen"},
    };
    for (const auto& c : cases) EXPECT_EQ(lan_settings_rate_subtitle(c.language), c.expected) << c.name;
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string text = lan_settings_rate_subtitle(i);
        // The number part is four ASCII bytes in either direction, so cutting by bytes cannot
        // split a letter of the word. The text must have at least four bytes: with fewer, size() -
        // 4 wraps to a huge value and substr throws.
        if (lan_is_right_to_left(i)) {
            EXPECT_EQ(text.substr(text.size() - 4), " 50+") << i;
        } else {
            EXPECT_EQ(text.substr(0, 4), "+50 ") << i;
        }
        // More than four bytes means that a word stands beside the number; a missing coins word
        // would leave exactly "+50 " or " 50+".
        EXPECT_GT(text.size(), 4u) << i;
    }
}

// Cells a native reader changed, with the reason: each holds its reviewed text.
TEST(Labels, ReviewedTexts) {
    // The reason is printed when a row fails, so whoever changes a cell sees why it was worded
    // that way.
    struct Case {
        const char* why;
        const char* label;
        int language;
        const char* text;
    };
    // Compared with stored(), so the Arabic row is written in plain letters and reading order, not
    // in shaped forms. The two ribbon rows also depend on length: a longer wording can fail the
    // ribbon width test in the text placement tests.
    const Case cases[] = {
        {"de: holding, not an invented compound", "lan_settings_hold_undo_title", 3, "R\u00FCckg\u00E4ngig durch Halten"},
        {"de: ziehen means drawing from the stock", "lan_settings_tap_to_move_title", 3, "Tippen zum Verschieben"},
        {"de: beenden reads as quit", "lan_settings_auto_complete_title", 3, "Automatisch abschlie\u00DFen"},
        {"es: peninsular Spanish", "lan_newgame_deal_completed", 4, "Ya has completado esta partida"},
        {"pt: a deal is a partida", "lan_newgame_current_game_coins", 5, "Partida atual"},
        {"pt: a deal is a partida", "lan_endgame_deal_completed", 5, "Voc\u00EA j\u00E1 completou esta partida"},
        {"it: with its article", "lan_auto_complete", 6, "Raccogli le carte"},
        {"it: the idiomatic phrase", "lan_newgame_current_game_coins", 6, "Partita in corso"},
        {"pl: the usual noun", "lan_settings_swipe_gestures_title", 7, "Gesty przesuwania"},
        {"ja: a deal is a layout", "lan_new_game_replay_deal", 11, "\u540C\u3058\u914D\u7F6E\u3067\u518D\u6311\u6226"},
        {"ko: the best-scoring game", "lan_stats_section_best_game_title", 12, "\uCD5C\uACE0 \uAE30\uB85D \uAC8C\uC784"},
        {"el: fits its ribbon", "lan_dailychallengecompleted_title", 13, "\u03A0\u03C1\u03CC\u03BA\u03BB\u03B7\u03C3\u03B7: \u03B5\u03C0\u03B9\u03C4\u03C5\u03C7\u03AF\u03B1!"},
        {"vi: fits its ribbon", "lan_dailychallengecompleted_title", 18, "Th\u1EED th\u00E1ch ho\u00E0n t\u1EA5t"},
        {"nl: undo is ongedaan maken", "lan_settings_hold_undo_title", 19, "Ingedrukt houden om ongedaan te maken"},
        {"fi: lopetus means quitting", "lan_settings_auto_complete_title", 21, "Automaattinen viimeistely"},
        {"hu: a verb, not a calque", "lan_rate_rate_now", 24, "\u00C9rt\u00E9kelem"},
        {"cs: the infinitive of every other text", "lan_auto_complete", 25, "Posb\u00EDrat karty"},
        {"hr: agrees with the mode", "lan_new_game_option_game_mode_normal", 26, "Standardni"},
        {"sk: the infinitive of every other text", "lan_auto_complete", 28, "Pozbiera\u0165 karty"},
        {"id: a deal that can be won", "lan_new_game_winnable_deal", 29, "Ronde yang Bisa Dimenangkan"},
        {"ar: a verbal noun like the other row titles", "lan_settings_rate_title", kLanguageArabic,
         "\u062A\u0642\u064A\u064A\u0645 \u0627\u0644\u0644\u0639\u0628\u0629"},
    };
    for (const auto& c : cases) EXPECT_EQ(stored(c.label, c.language), c.text) << c.why;
}

// Each language has texts of its own: no cell repeats the English one, apart from the word "Vegas" and
// the cells the table fixes.
TEST(Labels, NoLanguageRepeatsTheEnglishText) {
    const std::set<std::string_view> may_repeat = {"lan_new_game_option_game_mode_vegas",
                                                   "lan_new_game_option_game_mode_vegas_cumulative",
                                                   "lan_stats_section_total"};
    for (const LabelEntry& e : label_catalogue()) {
        if (e.kind != LabelKind::table || may_repeat.count(e.name)) continue;
        // Both sides are stored cells. Finished texts would not do, since shaping or reversal
        // could make a copied English text look different.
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
            // Works on whole code points, because the ranges below are character numbers and
            // Arabic and Hebrew letters take several bytes in UTF-8.
            for (char32_t c : utf8_to_code_points(stored(e.name, i))) {
                // Covers ASCII digits and letters, four kinds of bracket, the tatweel (0x0640) and
                // the Arabic-Indic digits (0x0660 to 0x0669). Brackets suffer because plain
                // reversal turns "(x)" into ")x(".
                const bool bad = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                                 c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'{' || c == U'}' ||
                                 c == U'<' || c == U'>' || c == 0x0640 || (c >= 0x0660 && c <= 0x0669);
                // The language number is written before std::hex so that it prints in decimal;
                // only the code point is in hexadecimal.
                EXPECT_FALSE(bad) << e.name << " " << i << " holds U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

// A character passes when converting it to upper case leaves it unchanged. Capitals pass, and so
// do spaces and letters of scripts without case, while a small é (U+00E9) would become U+00C9 and
// fail.
TEST(Labels, HighscoreBadgeIsInCapitals) {
    // A named UTF-8 locale is needed to convert letters beyond ASCII. The constructor throws
    // std::runtime_error on a system that does not have this locale, and the test then fails
    // before checking a label.
    const std::locale utf8("C.UTF-8");
    for (int i = 0; i < kLanguageCount; ++i)
        for (char32_t c : utf8_to_code_points(lan_endgame_highscore(i)))
            EXPECT_EQ(std::toupper(static_cast<wchar_t>(c), utf8), static_cast<wchar_t>(c))
                << i << " U+" << std::hex << static_cast<unsigned>(c);
}

// The five of the auto-hints subtitle is a digit in every language but Arabic and Hebrew.
TEST(Labels, AutoHintsFiveIsADigitOutsideArabicAndHebrew) {
    // Stops before Arabic, so it covers the languages numbered below it.
    for (int i = 0; i < kLanguageArabic; ++i) {
        const std::string text = stored("lan_settings_auto_hints_subtitle", i);
        EXPECT_NE(text.find('5'), std::string::npos) << i << " " << text;
    }
}

// The trailing space in the Arabic cell is deliberate data: trimming it would fail the first
// check. Shaping puts the text into drawing order, so the last character in reading order becomes
// the first one drawn. The alias lan_stats_section_hint_title returns the same text, with the same
// space.
TEST(Labels, ArabicHintEndsWithASpaceThatShapingMovesToTheFront) {
    const std::string arabic = stored("lan_control_button_hint", kLanguageArabic);
    EXPECT_EQ(arabic.back(), ' ');
    EXPECT_EQ(lan_control_button_hint(kLanguageArabic).front(), ' ');
}

} // namespace
} // namespace kl
