/*
 * Checks how a cloud save document is merged into the local statistics and themes, at two levels.
 * A table drives merge_cloud_record directly and compares both the members it reports as taken and
 * the record it leaves behind. The fixture tests go through prepare_cloud_save_string, which
 * merges the given text into the save file and returns the resulting local document; they compare
 * the save text before and after as section/key maps. Calling it with empty text merges nothing,
 * so its result serves as the reference document. Where a test replaces the save text, it calls
 * start afterwards and before asking for a document. Malformed documents must leave both the save
 * file and the returned document as they were.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_file.hpp"
#include "engine/ini.hpp"
#include "services/cloud_save.hpp"
#include "settings/statistics.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"

namespace kl {
namespace {

using M = CloudMember;

// ---- The seventeen rules, record against record ----

using Values = std::vector<std::pair<M, double>>;

// A local record as a device that never played holds it (the read defaults), with some values set.
CloudRecord local_with(const Values& values) {
    // The braces zero the whole record, which suits counts and totals. The five extremes below
    // need sentinels instead, because 0 would look like a result: 90 least moves could not beat a
    // stored 0, but they do beat 999999999999.
    CloudRecord r{};
    r[static_cast<std::size_t>(M::best_score)] = kStatNoHighest;
    r[static_cast<std::size_t>(M::best_score_cumulative)] = kStatNoHighest;
    r[static_cast<std::size_t>(M::worst_score_cumulative)] = kStatNoLowest;
    r[static_cast<std::size_t>(M::best_time)] = kStatNoLowest;
    r[static_cast<std::size_t>(M::least_moves)] = kStatNoLowest;
    // The given values go in last so that a case can replace a sentinel, as the rule 6 rows do
    // with a best score of 400. A member listed twice would keep its later value.
    for (const auto& [m, v] : values) r[static_cast<std::size_t>(m)] = v;
    return r;
}
// A cloud record holding exactly these members.
CloudRecordIn cloud_with(const Values& values) {
    // Members that are not listed stay without a value, which is different from 0. Rule 6 is tried
    // both ways: once with games_won absent and once with games_won at 0, and both must refuse the
    // cloud's best score of 900.
    CloudRecordIn r{};
    for (const auto& [m, v] : values) r[static_cast<std::size_t>(m)] = v;
    return r;
}

// One row of the table. The order in taken matters, because it is compared as a vector with what
// merge_cloud_record returns: the last row lists the previous game, then the streaks, then the
// counters, so rules 2, 3 and 17 must report in that order.
struct RuleCase {
    const char* name;
    Values local, cloud;
    std::vector<M> taken;
};

// The number at the start of a name is the rule under test. Rows sit right beside a limit, such as
// 51, 50 and 49 against a local 50, because an equal value must not count as an improvement. In
// the first row for rule 17 the cloud has 10 games against 3, so the counters move as a unit: wins
// drop from 3 to 2 and the cumulative count from 1 to 0. Picking the larger value member by member
// would keep 3 and 1.
const RuleCase kRuleCases[] = {
    // 1: the best game as a unit, from a higher score.
    {"1 higher best game score takes the best game", {{M::best_game_score, 50}},
     {{M::best_game_score, 51}, {M::best_game_time, 9}, {M::best_game_moves, 80}},
     {M::best_game_score, M::best_game_time, M::best_game_moves}},
    {"1 equal best game score takes nothing", {{M::best_game_score, 50}},
     {{M::best_game_score, 50}, {M::best_game_time, 9}, {M::best_game_moves, 80}}, {}},
    {"1 lower best game score takes nothing", {{M::best_game_score, 50}},
     {{M::best_game_score, 49}, {M::best_game_time, 9}, {M::best_game_moves, 80}}, {}},
    {"1 a best game without its moves is skipped", {}, {{M::best_game_score, 51}, {M::best_game_time, 9}}, {}},
    // 2 and 3: the last game and the current streaks only onto a record that never played.
    {"2 last game onto a record that never played", {},
     {{M::games_played, 3}, {M::prev_game_score, 7}, {M::prev_game_time, 8}, {M::prev_game_moves, 9}},
     {M::prev_game_score, M::prev_game_time, M::prev_game_moves}},
    {"2 not onto a record that played", {{M::games_played, 1}},
     {{M::games_played, 3}, {M::prev_game_score, 7}, {M::prev_game_time, 8}, {M::prev_game_moves, 9}}, {}},
    {"2 not from a record that never played", {},
     {{M::games_played, 0}, {M::prev_game_score, 7}, {M::prev_game_time, 8}, {M::prev_game_moves, 9}}, {}},
    {"2 not without the cloud's games played", {}, {{M::prev_game_score, 7}, {M::prev_game_time, 8}, {M::prev_game_moves, 9}}, {}},
    {"3 streaks onto a record that never played", {},
     {{M::games_played, 3}, {M::current_winning_streak, 2}, {M::current_losing_streak, 0}},
     {M::current_winning_streak, M::current_losing_streak}},
    {"3 not onto a record that played", {{M::games_played, 2}},
     {{M::games_played, 3}, {M::current_winning_streak, 2}, {M::current_losing_streak, 0}}, {}},
    // 4, 5, 7, 8, 12, 13, 15, 16: the larger value.
    {"4 longer winning streak", {{M::longest_winning_streak, 3}}, {{M::longest_winning_streak, 4}}, {M::longest_winning_streak}},
    {"4 equal winning streak", {{M::longest_winning_streak, 3}}, {{M::longest_winning_streak, 3}}, {}},
    {"4 shorter winning streak", {{M::longest_winning_streak, 3}}, {{M::longest_winning_streak, 2}}, {}},
    {"5 longer losing streak", {{M::longest_losing_streak, 1}}, {{M::longest_losing_streak, 2}}, {M::longest_losing_streak}},
    {"5 equal losing streak", {{M::longest_losing_streak, 2}}, {{M::longest_losing_streak, 2}}, {}},
    {"7 larger total score won", {{M::total_score_won, 10}}, {{M::total_score_won, 11}}, {M::total_score_won}},
    {"7 smaller total score won", {{M::total_score_won, 10}}, {{M::total_score_won, 9}}, {}},
    {"8 larger total score", {{M::total_score, -60}}, {{M::total_score, -59}}, {M::total_score}},
    {"8 equal total score", {{M::total_score, -60}}, {{M::total_score, -60}}, {}},
    {"12 larger total time won", {{M::total_time_won, 5}}, {{M::total_time_won, 6}}, {M::total_time_won}},
    {"12 equal total time won", {{M::total_time_won, 5}}, {{M::total_time_won, 5}}, {}},
    {"13 larger total time", {{M::total_time, 5}}, {{M::total_time, 6}}, {M::total_time}},
    {"13 smaller total time", {{M::total_time, 5}}, {{M::total_time, 4}}, {}},
    {"15 larger total moves won", {{M::total_moves_won, 5}}, {{M::total_moves_won, 6}}, {M::total_moves_won}},
    {"15 equal total moves won", {{M::total_moves_won, 5}}, {{M::total_moves_won, 5}}, {}},
    {"16 larger total moves", {{M::total_moves, 5}}, {{M::total_moves, 6}}, {M::total_moves}},
    {"16 smaller total moves", {{M::total_moves, 5}}, {{M::total_moves, 4}}, {}},
    // 6: the best score only from a record with wins.
    {"6 higher best score from a record with wins", {{M::best_score, 400}}, {{M::games_won, 1}, {M::best_score, 401}}, {M::best_score}},
    {"6 not from a record without wins", {{M::best_score, 400}}, {{M::games_won, 0}, {M::best_score, 900}}, {}},
    {"6 not without the cloud's wins", {{M::best_score, 400}}, {{M::best_score, 900}}, {}},
    {"6 equal best score", {{M::best_score, 400}}, {{M::games_won, 1}, {M::best_score, 400}}, {}},
    {"6 lower best score", {{M::best_score, 400}}, {{M::games_won, 1}, {M::best_score, 399}}, {}},
    // 9: the best cumulative score with no test of games.
    {"9 higher cumulative best without games", {}, {{M::best_score_cumulative, -52}}, {M::best_score_cumulative}},
    {"9 equal cumulative best", {{M::best_score_cumulative, 10}}, {{M::best_score_cumulative, 10}}, {}},
    {"9 lower cumulative best", {{M::best_score_cumulative, 10}}, {{M::best_score_cumulative, 9}}, {}},
    // 10: the worst cumulative score, lower, only from a record with games.
    {"10 lower worst cumulative from a record with games", {{M::worst_score_cumulative, 50}},
     {{M::games_played, 2}, {M::worst_score_cumulative, -100}}, {M::worst_score_cumulative}},
    {"10 not from a record without games", {{M::worst_score_cumulative, 50}},
     {{M::games_played, 0}, {M::worst_score_cumulative, -100}}, {}},
    {"10 equal worst cumulative", {{M::worst_score_cumulative, 50}}, {{M::games_played, 2}, {M::worst_score_cumulative, 50}}, {}},
    {"10 higher worst cumulative", {{M::worst_score_cumulative, 50}}, {{M::games_played, 2}, {M::worst_score_cumulative, 51}}, {}},
    // 11 and 14: the best time and the least moves, lower, above 0, from a record with wins.
    {"11 faster best time", {{M::best_time, 100}}, {{M::games_won, 2}, {M::best_time, 99}}, {M::best_time}},
    {"11 not a best time of 0", {{M::best_time, 100}}, {{M::games_won, 2}, {M::best_time, 0}}, {}},
    {"11 not from a record without wins", {{M::best_time, 100}}, {{M::games_won, 0}, {M::best_time, 50}}, {}},
    {"11 equal best time", {{M::best_time, 100}}, {{M::games_won, 2}, {M::best_time, 100}}, {}},
    {"11 slower best time", {{M::best_time, 100}}, {{M::games_won, 2}, {M::best_time, 101}}, {}},
    {"14 fewer least moves", {}, {{M::games_won, 1}, {M::least_moves, 90}}, {M::least_moves}},
    {"14 not least moves of 0", {{M::least_moves, 90}}, {{M::games_won, 1}, {M::least_moves, 0}}, {}},
    {"14 not from a record without wins", {{M::least_moves, 90}}, {{M::games_won, 0}, {M::least_moves, 80}}, {}},
    {"14 equal least moves", {{M::least_moves, 90}}, {{M::games_won, 1}, {M::least_moves, 90}}, {}},
    // 17: the three counters as a unit, when the cloud has played more.
    {"17 more games played takes the counters even with fewer wins",
     {{M::games_played, 3}, {M::games_won, 3}, {M::games_played_cumulative, 1}},
     {{M::games_played, 10}, {M::games_won, 2}, {M::games_played_cumulative, 0}},
     {M::games_played, M::games_won, M::games_played_cumulative}},
    {"17 equal games played", {{M::games_played, 10}}, {{M::games_played, 10}, {M::games_won, 9}, {M::games_played_cumulative, 9}}, {}},
    {"17 fewer games played", {{M::games_played, 12}}, {{M::games_played, 10}, {M::games_won, 9}, {M::games_played_cumulative, 9}}, {}},
    // Rules 2 and 3 see the local count as it stood before rule 17.
    {"2 3 and 17 together onto a record that never played", {},
     {{M::games_played, 10}, {M::games_won, 4}, {M::games_played_cumulative, 0}, {M::prev_game_score, 5},
      {M::prev_game_time, 6}, {M::prev_game_moves, 7}, {M::current_winning_streak, 1}, {M::current_losing_streak, 0}},
     {M::prev_game_score, M::prev_game_time, M::prev_game_moves, M::current_winning_streak, M::current_losing_streak,
      M::games_played, M::games_won, M::games_played_cumulative}},
};

// Looks at the whole record after each merge, not just at the members expected to change, so a
// rule that writes a member without reporting it fails here too.
TEST(CloudMergeRules, TableOfCases) {
    for (const RuleCase& c : kRuleCases) {
        CloudRecord local = local_with(c.local);
        // merge_cloud_record changes its first argument in place, so the untouched members can be
        // checked only against a copy made beforehand.
        const CloudRecord before = local;
        const CloudRecordIn cloud = cloud_with(c.cloud);
        EXPECT_EQ(merge_cloud_record(local, cloud), c.taken) << c.name;
        for (std::size_t i = 0; i < local.size(); ++i) {
            const bool taken = std::find(c.taken.begin(), c.taken.end(), static_cast<M>(i)) != c.taken.end();
            // A taken member must now hold the cloud's value and any other member its old one. The
            // cloud's optional is dereferenced only for taken members, so a row may name in taken
            // only members that its cloud list sets. In the row for -59 against -60, total_score
            // becomes -59 and the rest must equal the copy.
            EXPECT_EQ(local[i], taken ? *cloud[i] : before[i]) << c.name << ": " << cloud_member_name(static_cast<M>(i));
        }
    }
}

// ---- The document and the save file ----

// Reads of the save file as a whole: the keys of every section with their text.
std::map<std::string, std::string> entries_of(const std::string& text) {
    // Works on parsed entries instead of raw text, so layout does not matter and the theme list
    // shows up without the escapes it has in the file. Section and key are joined with a slash,
    // because the same STAT_ key occurs in several sections.
    IniFile file;
    file.parse(text);
    std::map<std::string, std::string> out;
    file.for_each_entry([&](std::string_view section, std::string_view key) {
        // The section and key arrive as views, so they are copied into a string that the map can
        // own.
        out[std::string(section) + "/" + std::string(key)] = file.read_string(section, key, "");
    });
    return out;
}
// The entries that differ between two save texts, with their new text ("" for a removed one).
std::map<std::string, std::string> changed(const std::string& before, const std::string& after) {
    // Needs two passes: the first finds added and altered keys by walking the new text, the second
    // finds removed keys, which the new text cannot show. A removed key and a key newly set to
    // empty text both come out as "", so an expectation of "" cannot tell them apart.
    const auto a = entries_of(before), b = entries_of(after);
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : b)
        if (!a.count(key) || a.at(key) != value) out[key] = value;
    for (const auto& [key, value] : a)
        if (!b.count(key)) out[key] = "";
    return out;
}

// The theme list is a JSON array kept inside a quoted INI string. Its inner quotes are therefore
// escaped once for the INI text and once more for the C++ literal.
constexpr const char* kTwoThemes = "[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\"]\"\n";

// Compared as text, so the order of the members and the spelling of the numbers count as well as
// the values. The sentinel is -999999999999 where a higher value wins and 999999999999 where a
// lower one wins, so the first real result replaces either.
const std::string kFreshRecord =
    R"({"games_played":0,"games_won":0,"games_played_cumulative":0,"best_game_score":0,"best_game_time":0,)"
    R"("best_game_moves":0,"prev_game_score":0,"prev_game_time":0,"prev_game_moves":0,"current_winning_streak":0,)"
    R"("current_losing_streak":0,"longest_winning_streak":0,"longest_losing_streak":0,"best_score":-999999999999,)"
    R"("total_score_won":0,"total_score":0,"best_score_cumulative":-999999999999,"worst_score_cumulative":999999999999,)"
    R"("best_time":999999999999,"total_time_won":0,"total_time":0,"least_moves":999999999999,"total_moves_won":0,)"
    R"("total_moves":0})";

// Starts each test on Android with two themes and no statistics. The merge helper keeps the
// returned document in result and returns the changed entries, so a test can check the document
// and the writes of the same call.
class CloudSave : public test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Written before start, the order kept wherever a test swaps the save text, so that the
        // run begins with these themes.
        write_save(kTwoThemes);
        start(OsType::android);
    }
    // Merges the text and returns what it changed in the save file.
    std::map<std::string, std::string> merge(std::optional<std::string_view> text) {
        // Taken before the call because prepare_cloud_save_string both writes the save file and
        // builds the returned text.
        const std::string before = save_text();
        result = prepare_cloud_save_string(rt(), text);
        return changed(before, save_text());
    }
    // Holds the document from the latest call of merge and stays empty until then. Tests that call
    // prepare_cloud_save_string directly do not set it.
    std::string result;
};

// Pins the document's exact text: the theme list as a string that itself contains JSON, then four
// equal records with their sentinels. Building the document must not store these defaults, so the
// save file has to stay as it was.
TEST_F(CloudSave, TheLocalDocumentOfAFreshInstallationHoldsTheThemesAndEverySentinel) {
    const std::string before = save_text();
    const std::string doc = prepare_cloud_save_string(rt(), "");
    EXPECT_EQ(doc, R"({"theme_list_string":"[\"main\",\"roses\"]","klondike":{"stats":[)" + kFreshRecord + "," +
                       kFreshRecord + "," + kFreshRecord + "," + kFreshRecord + "]}}");
    EXPECT_EQ(changed(before, save_text()), (std::map<std::string, std::string>{})) << "the statistics are unchanged";
    EXPECT_EQ(prepare_cloud_save_string(rt(), std::nullopt), doc) << "data that is no text is no data";
    // Merging a device's own document is the simplest case of a repeated sync. No value is
    // strictly better than itself and no theme is new, so the same text must come back.
    EXPECT_EQ(prepare_cloud_save_string(rt(), doc), doc) << "its own document merges to itself";
}

// Ties a section name to its place in the list: the Vegas draw 3 section is read into index 3,
// while index 0 keeps its zero. The total of -118 shows that a score may be negative, and the hint
// key must not add a member to the 24.
TEST_F(CloudSave, TheDocumentIsBuiltFromTheSaveFilesRecords) {
    write_save(std::string(kTwoThemes) +
               "[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_3]\nSTAT_GAMES_PLAYED=7\nSTAT_GAMES_WON=2\nSTAT_BEST_TIME=83450000\n"
               "STAT_TOTAL_SCORE=-118\nSTAT_BEST_GAME_HINTS=4\n");
    start(OsType::android);
    const nlohmann::json doc = nlohmann::json::parse(prepare_cloud_save_string(rt(), ""));
    const nlohmann::json& record = doc["klondike"]["stats"][3];
    EXPECT_EQ(record["games_played"], 7);
    EXPECT_EQ(record["games_won"], 2);
    EXPECT_EQ(record["best_time"], 83450000);
    EXPECT_EQ(record["total_score"], -118);
    EXPECT_EQ(record.size(), 24u) << "the hint and undo keys are not carried";
    EXPECT_EQ(doc["klondike"]["stats"][0]["games_played"], 0);
}

// The local list is main, roses. From the cloud, neon is added, main is already there, the second
// neon is a duplicate, comic is refused and logged, and cat is added, giving main, roses, neon,
// cat. Local themes keep their places at the front.
TEST_F(CloudSave, ThemesAreTheUnionLocalOrderFirstAndOnlyCatalogueThemesJoin) {
    const auto writes = merge(R"({"theme_list_string":"[\"neon\",\"main\",\"neon\",\"comic\",\"cat\"]"})");
    EXPECT_EQ(writes, (std::map<std::string, std::string>{
                          {"SAVE_SECTION_GLOBAL/UNLOCKABLES_SAVE_THEME", R"(["main","roses","neon","cat"])"}}));
    // Inside the document the list is text within a JSON string, so its quotes carry backslashes
    // here, unlike in the parsed entry above.
    EXPECT_NE(result.find(R"(\"main\",\"roses\",\"neon\",\"cat\")"), std::string::npos);
    EXPECT_TRUE(rt().log().contains("comic"));
}

// The local count of 0 opens rules 2 and 3, and 10 games against 0 opens rule 17. Of the 24
// members 22 are written. The cumulative count and the losing streak are written even though they
// are 0, because they belong to units that are taken whole. The two cumulative extremes equal the
// local sentinels, and an equal value is not taken.
TEST_F(CloudSave, ARecordThatNeverPlayedTakesEverythingTheRulesAllowFromTenGamesWithFourWins) {
    const auto writes = merge(
        R"({"klondike":{"stats":[{"games_played":10,"games_won":4,"games_played_cumulative":0,"best_game_score":700,)"
        R"("best_game_time":90000000,"best_game_moves":110,"prev_game_score":120,"prev_game_time":300000000,)"
        R"("prev_game_moves":140,"current_winning_streak":1,"current_losing_streak":0,"longest_winning_streak":2,)"
        R"("longest_losing_streak":3,"best_score":700,"total_score_won":2000,"total_score":2600,)"
        R"("best_score_cumulative":-999999999999,"worst_score_cumulative":999999999999,"best_time":90000000,)"
        R"("total_time_won":500000000,"total_time":1500000000,"least_moves":95,"total_moves_won":450,"total_moves":1300}]}})");
    const std::string s = "SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1/STAT_";
    EXPECT_EQ(writes, (std::map<std::string, std::string>{
                          {s + "GAMES_PLAYED", "10"}, {s + "GAMES_WON", "4"}, {s + "GAMES_PLAYED_CUMULATIVE", "0"},
                          {s + "BEST_GAME_SCORE", "700"}, {s + "BEST_GAME_TIME", "90000000"}, {s + "BEST_GAME_MOVES", "110"},
                          {s + "PREV_GAME_SCORE", "120"}, {s + "PREV_GAME_TIME", "300000000"}, {s + "PREV_GAME_MOVES", "140"},
                          {s + "CURRENT_WINNING_STREAK", "1"}, {s + "CURRENT_LOSING_STREAK", "0"},
                          {s + "LONGEST_WINNING_STREAK", "2"}, {s + "LONGEST_LOSING_STREAK", "3"}, {s + "BEST_SCORE", "700"},
                          {s + "TOTAL_SCORE_WON", "2000"}, {s + "TOTAL_SCORE", "2600"}, {s + "BEST_TIME", "90000000"},
                          {s + "TOTAL_TIME_WON", "500000000"}, {s + "TOTAL_TIME", "1500000000"}, {s + "LEAST_MOVES", "95"},
                          {s + "TOTAL_MOVES_WON", "450"}, {s + "TOTAL_MOVES", "1300"}}))
        << "the sentinels equal the local defaults and write nothing";
    // The state after the first merge is the reference here. A second merge of the same document
    // must settle, or devices exchanging it would go on rewriting their save files.
    const std::string again = save_text();
    EXPECT_EQ(prepare_cloud_save_string(rt(), result), result) << "the merged document is a fixed point";
    EXPECT_EQ(save_text(), again) << "and merging it again writes nothing new";
}

// Records are matched by position. The empty object holds the first place and changes nothing, so
// the 5 moves land in the second record, normal draw 3. The two records that the list lacks stay
// as they are.
TEST_F(CloudSave, AShorterStatsListMergesTheRecordsItHas) {
    const auto writes = merge(R"({"klondike":{"stats":[{},{"total_moves":5}]}})");
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.at("SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3/STAT_TOTAL_MOVES"), "5");
}

// Any text a phone stored can come back: every 64-bit value the document carries reads back exactly.
TEST_F(CloudSave, ValuesAndSentinelsRoundTripExactly) {
    // The total time of 999999999999999 lies below 2 to the power 53, 9007199254740992, so a
    // double holds it exactly. Printing it in shortened or exponent form would change the text
    // that the second device stores.
    write_save(std::string(kTwoThemes) +
               "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_TOTAL_TIME=999999999999999\nSTAT_BEST_SCORE=-999999999999\n"
               "STAT_TOTAL_SCORE=3\nSTAT_LEAST_MOVES=999999999999\n");
    start(OsType::android);
    const std::string doc = prepare_cloud_save_string(rt(), "");
    const auto parsed = nlohmann::json::parse(doc)["klondike"]["stats"][0];
    EXPECT_EQ(parsed["total_time"].get<double>(), 999999999999999.0);
    EXPECT_EQ(parsed["best_score"].get<double>(), -999999999999.0);
    EXPECT_EQ(parsed["least_moves"].get<double>(), 999999999999.0);
    // On a second device the same document writes each value as it stands.
    fresh_folder();
    // Both devices start with the same themes. That is needed for the last check, where the second
    // device's document must equal the first one's text in full.
    write_save(kTwoThemes);
    start(OsType::android);
    // Read after start, so that changes made by starting up are not counted as results of the
    // merge.
    const std::string before = save_text();
    prepare_cloud_save_string(rt(), doc);
    const auto writes = changed(before, save_text());
    EXPECT_EQ(writes.at("SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1/STAT_TOTAL_TIME"), "999999999999999");
    EXPECT_EQ(prepare_cloud_save_string(rt(), ""), doc);
}

// A hand-edited or damaged save file still gives a document that passes the checks a document from the
// cloud must pass, so another device merges its themes and records instead of leaving it out.
TEST_F(CloudSave, TheDocumentOfDamagedLocalRecordsPassesTheChecksOfACloudDocument) {
    // Each damaged value has a counterpart among the bad documents below, such as 12.5 games or 5
    // won out of 3 played. Copied unchanged into the document, it would make another device refuse
    // the whole text, including the good theme list.
    const std::string s = "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\n";
    const std::pair<const char*, std::string> cases[] = {
        {"a fraction", s + "STAT_GAMES_PLAYED=12.5\n"},
        {"beyond the range", s + "STAT_TOTAL_TIME=1e29\n"},
        {"below the range", s + "STAT_TOTAL_SCORE=-1e29\n"},
        {"a negative count", s + "STAT_GAMES_PLAYED=-3\n"},
        {"a negative time", s + "STAT_BEST_TIME=-1\n"},
        {"more won than played", s + "STAT_GAMES_PLAYED=3\nSTAT_GAMES_WON=5\n"},
        {"not a number", s + "STAT_TOTAL_MOVES=lots\n"},
    };
    // Plays two devices per case: the first builds a document from the damaged record, the second
    // receives it. Each begins with a fresh folder so that nothing carries over from the case
    // before.
    for (const auto& [name, records] : cases) {
        fresh_folder();
        write_save("[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"neon\\\"]\"\n" + records);
        start(OsType::android);
        const std::string doc = prepare_cloud_save_string(rt(), "");
        const DecodedCloudDocument decoded = decode_cloud_document(doc);
        // Asks the decoder directly, so a failure prints its reason. The merge further down would
        // show only that the theme did not arrive.
        EXPECT_EQ(decoded.status, CloudDecode::valid) << name << ": " << decoded.reason;
        // On a second device the theme arrives.
        fresh_folder();
        write_save(kTwoThemes);
        start(OsType::android);
        prepare_cloud_save_string(rt(), doc);
        // The second device starts with main and roses, so neon can have come only from the first
        // device's document.
        EXPECT_NE(save_text().find("neon"), std::string::npos) << name;
    }
}

// A count of the commits that reach the disk.
class CountingDisk : public UnflushedDisk {
public:
    // Counts the call before passing it on, so a rename that fails in the base class is counted as
    // well.
    std::string rename(const std::string& from, const std::string& to) const override {
        ++renames;
        return UnflushedDisk::rename(from, to);
    }
    // Mutable because rename is const in the interface and still has to count.
    mutable int renames = 0;
};

TEST_F(CloudSave, AValidDocumentMergesInOneCommit) {
    auto disk = std::make_shared<CountingDisk>();
    // Installed after the fixture's set-up, so commits made while starting are not counted. The
    // test keeps its own shared pointer to read the counter afterwards.
    set_save_file_disk(rt(), disk);
    // Brings five changes, one theme and one total in each of the four records. A single rename
    // means they reach the disk together, so an interruption cannot leave the themes merged and
    // the records not.
    merge(R"({"theme_list_string":"[\"neon\"]","klondike":{"stats":[{"total_moves":5},{"total_moves":6},)"
          R"({"total_moves":7},{"total_moves":8}]}})");
    EXPECT_EQ(disk->renames, 1);
}

// ---- Documents that fail change nothing ----

std::string nested(const std::string& open, int times) {
    // Repeats the opening text without closing it: "[" three times gives "[[[". With 100000
    // levels, a parser that recurses per level could run out of stack before it noticed the
    // missing end.
    std::string s;
    for (int i = 0; i < times; ++i) s += open;
    return s;
}

// The name is printed when a case fails, since some of the texts are far too long to be read in a
// message.
struct BadDocument {
    const char* name;
    std::string text;
};

// Begins with a good record whose 5 moves would be an improvement. If records were merged while
// the list was still being checked, this value would appear in the save file before the bad second
// record was found.
const std::string kBadRecordStart = R"({"klondike":{"stats":[{"total_moves":5},)";

// Every text here contains an opening brace, which is what separates a bad document from no data
// at all. Many also carry something worth taking, such as neon or 5 moves, so a partial merge
// would show. The number cases sit at different limits: 1e308 fits a double but is refused, 1e309
// does not fit, and 9007199254740993 is one more than 2 to the power 53, so no double holds it
// exactly.
std::vector<BadDocument> bad_documents() {
    return {
        {"lone brace", "{"},
        {"closing first", "}{"},
        {"object as key", "{{}}"},
        {"member without value", R"({"a":})"},
        {"truncated", R"({"klondike":{"stats":[{"total_moves":5})"},
        {"trailing characters", R"({"theme_list_string":"[\"neon\"]"} x)"},
        {"two objects", R"({}{})"},
        {"comment", R"({/* c */"theme_list_string":"[\"neon\"]"})"},
        {"single quotes", R"({'theme_list_string':'["neon"]'})"},
        {"control character in a string", "{\"theme_list_string\":\"[\\\"ne\x01on\\\"]\"}"},
        {"invalid UTF-8", "{\"theme_list_string\":\"[\\\"ne\xFFon\\\"]\"}"},
        {"lone surrogate", R"({"theme_list_string":"[\"\ud800\"]"})"},
        {"top level array", R"([{"theme_list_string":"[\"neon\"]"}])"},
        {"top level string", R"("{")"},
        {"number then brace", "1 {"},
        {"deep arrays", "{\"a\":" + nested("[", 100000)},
        {"deep objects", nested("{\"a\":", 100000)},
        {"too large", "{\"a\":\"" + std::string(kMaxCloudDocumentBytes, 'x') + "\"}"},
        {"two klondike members", R"({"klondike":{"stats":[{"total_moves":5}]},"klondike":{}})"},
        {"two games played", R"({"klondike":{"stats":[{"games_played":5,"games_played":9}]}})"},
        {"theme list as number", R"({"theme_list_string":5})"},
        {"theme list as array", R"({"theme_list_string":["neon"]})"},
        {"theme list as null", R"({"theme_list_string":null})"},
        {"theme list not a list", R"({"theme_list_string":"neon"})"},
        {"theme list of numbers", R"({"theme_list_string":"[1]"})"},
        {"theme list nested", R"({"theme_list_string":"[[\"neon\"]]"})"},
        {"theme id in capitals", R"({"theme_list_string":"[\"Neon\"]"})"},
        {"theme id with a line break", R"({"theme_list_string":"[\"ne\\non\"]"})"},
        {"theme id with an equals sign", R"({"theme_list_string":"[\"a=b\"]"})"},
        {"empty theme id", R"({"theme_list_string":"[\"\"]"})"},
        {"long theme id", "{\"theme_list_string\":\"[\\\"" + std::string(10000, 'a') + "\\\"]\"}"},
        {"too many theme ids", [] {
             std::string list = "[";
             // Builds the ids t0 to t299, with a comma before each except the first. The ids
             // differ and are short lower-case text, so it is their number that is being tested.
             for (int i = 0; i < 300; ++i) list += (i ? ",\\\"t" : "\\\"t") + std::to_string(i) + "\\\"";
             return "{\"theme_list_string\":\"" + list + "]\"}";
         }()},
        {"klondike as array", R"({"klondike":[]})"},
        {"klondike as text", R"({"klondike":"stats"})"},
        {"stats as object", R"({"klondike":{"stats":{"0":{"total_moves":5}}}})"},
        {"stats as null", R"({"klondike":{"stats":null}})"},
        {"five records", R"({"klondike":{"stats":[{},{},{},{},{"total_moves":5}]}})"},
        {"record as null", kBadRecordStart + "null]}}"},
        {"record as number", kBadRecordStart + "3]}}"},
        {"record as array", kBadRecordStart + "[]]}}"},
        {"member as text", R"({"klondike":{"stats":[{"total_moves":"10"}]}})"},
        {"member as bool", R"({"klondike":{"stats":[{"total_moves":true}]}})"},
        {"member as null", R"({"klondike":{"stats":[{"total_moves":null}]}})"},
        {"member as object", R"({"klondike":{"stats":[{"total_moves":{}}]}})"},
        {"huge number", R"({"klondike":{"stats":[{"total_moves":1e308}]}})"},
        {"number beyond a double", R"({"klondike":{"stats":[{"total_moves":1e309}]}})"},
        {"negative number beyond a double", R"({"klondike":{"stats":[{"total_score":-1e309}]}})"},
        {"fraction of a count", R"({"klondike":{"stats":[{"games_played":0.5}]}})"},
        {"negative count", R"({"klondike":{"stats":[{"games_played":-3}]}})"},
        {"negative time", R"({"klondike":{"stats":[{"total_time":-3}]}})"},
        {"beyond whole doubles", R"({"klondike":{"stats":[{"total_moves":9007199254740993}]}})"},
        {"NaN", R"({"klondike":{"stats":[{"total_moves":NaN}]}})"},
        {"Infinity", R"({"klondike":{"stats":[{"total_moves":Infinity}]}})"},
        {"leading plus", R"({"klondike":{"stats":[{"total_moves":+1}]}})"},
        {"leading zero", R"({"klondike":{"stats":[{"total_moves":012}]}})"},
        {"bare fraction", R"({"klondike":{"stats":[{"total_moves":.5}]}})"},
        {"hexadecimal", R"({"klondike":{"stats":[{"total_moves":0x10}]}})"},
        {"more won than played", R"({"klondike":{"stats":[{"games_played":3,"games_won":4}]}})"},
        {"a bad record after good ones", R"({"theme_list_string":"[\"neon\"]","klondike":{"stats":[{"total_moves":5},{"games_won":-1}]}})"},
    };
}

TEST_F(CloudSave, AMalformedDocumentChangesNothingAndIsLogged) {
    // The record with 2 games gives the local side something to lose, so a bad document that reset
    // or replaced the statistics would be noticed.
    const std::string fixture = std::string(kTwoThemes) + "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_GAMES_PLAYED=2\n";
    for (const BadDocument& bad : bad_documents()) {
        write_save(fixture);
        start(OsType::android);
        // This reference call comes before the save text is read, so anything it might write is
        // already part of the starting state.
        const std::string local = prepare_cloud_save_string(rt(), "");
        const std::string before = save_text();
        // Start-up and the reference call may log too, and only a message caused by the bad
        // document should satisfy the check below.
        rt().log().clear();
        EXPECT_EQ(prepare_cloud_save_string(rt(), bad.text), local) << bad.name;
        EXPECT_EQ(save_text(), before) << bad.name;
        EXPECT_TRUE(rt().log().contains("cloud save: a document was left out")) << bad.name;
    }
}

// Some of these texts are valid JSON, such as null and 42, yet without a brace they are treated
// like an empty cloud. The difference from a bad document is the log: nothing is reported as left
// out.
TEST_F(CloudSave, TextWithoutABraceIsNoData) {
    const std::string local = prepare_cloud_save_string(rt(), "");
    const std::string before = save_text();
    for (const char* text : {"", "   ", "null", "[]", "42", "theme_list_string"}) {
        rt().log().clear();
        EXPECT_EQ(prepare_cloud_save_string(rt(), text), local) << text;
        EXPECT_EQ(save_text(), before) << text;
        EXPECT_FALSE(rt().log().contains("left out")) << text;
    }
}

// The stored text is not a list, so there is nothing to form a union with. Writing only the
// cloud's neon would replace whatever the player had stored, so the old text has to survive even
// though the cloud document is valid.
TEST_F(CloudSave, AStoredThemeListThatCannotBeReadIsNeverOverwritten) {
    write_save("[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=not a list\n");
    start(OsType::android);
    prepare_cloud_save_string(rt(), R"({"theme_list_string":"[\"neon\"]"})");
    EXPECT_NE(save_text().find("UNLOCKABLES_SAVE_THEME=not a list"), std::string::npos);
}

} // namespace
} // namespace kl
