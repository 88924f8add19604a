// The cloud merge from any document a service could deliver, into a save file with themes, statistics
// and other keys. Promises: the result is always a complete valid document, merging it again changes
// nothing, a document that is not valid changes nothing, only the unlock list and the statistics change,
// the unlock list only grows, and the records' bests and totals only improve.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/save_file.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "fuzz_check.hpp"
#include "services/cloud_save.hpp"
#include "settings/statistics.hpp"
#include "themes/unlockables.hpp"

namespace {

using namespace kl;
using fuzz::require;
using M = CloudMember;

// A device that played: two records with games, coins, selections and a saved game beside them.
constexpr std::string_view kFixture =
    "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_THEME_DECK_ID=\"roses\"\nloggedinbefore=1\n"
    "icloud_current_ios_save_slot=2\n"
    "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=340\n"
    "[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\",\\\"cat\\\"]\"\n"
    "[klondike]\nsaved_game_exists=1\ngame_moves=12\n"
    "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_GAMES_PLAYED=12\nSTAT_GAMES_WON=5\nSTAT_BEST_SCORE=640\n"
    "STAT_BEST_TIME=95000000\nSTAT_LEAST_MOVES=101\nSTAT_TOTAL_TIME=990000000\nSTAT_TOTAL_MOVES=1400\n"
    "STAT_LONGEST_WINNING_STREAK=3\nSTAT_BEST_GAME_SCORE=640\nSTAT_BEST_GAME_HINTS=2\nSTAT_TOTAL_HINTS=9\n"
    "[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_1]\nSTAT_GAMES_PLAYED=4\nSTAT_GAMES_PLAYED_CUMULATIVE=4\n"
    "STAT_BEST_SCORE_CUMULATIVE=-12\nSTAT_WORST_SCORE_CUMULATIVE=-156\nSTAT_TOTAL_SCORE=-200\n";

// The merge may write statistics to these four sections; may_change treats entries of any section
// outside this list as fixed, apart from the unlock list.
constexpr std::array<std::string_view, 4> kSections = {kStatSectionNormalDraw1, kStatSectionNormalDraw3,
                                                       kStatSectionVegasDraw1, kStatSectionVegasDraw3};

// Flattens the open save into a map from "section/key" to its text, so two snapshots compare with
// a plain ==. The strings are copied out before the file is closed, so a snapshot stays usable
// while later merges write to the save.
std::map<std::string, std::string> entries(Runtime& rt) {
    const IniFile& file = OPEN_SAVE_FILE(rt);
    std::map<std::string, std::string> out;
    file.for_each_entry([&](std::string_view section, std::string_view key) {
        out[std::string(section) + "/" + std::string(key)] = file.read_string(section, key, "");
    });
    CLOSE_SAVE_FILE(rt);
    return out;
}

// Decides from the flattened name whether the merge is allowed to touch an entry: the theme list,
// or a statistic that is not about hints or undos.
bool may_change(const std::string& entry) {
    if (entry == std::string(kSaveSectionGlobal) + "/" + std::string(kUnlockablesThemeKey)) return true;
    // The "/" is part of the compared prefix, so a section whose name merely starts with one of
    // these names does not match.
    for (auto section : kSections)
        if (entry.rfind(std::string(section) + "/", 0) == 0) {
            const std::string key = entry.substr(section.size() + 1);
            // Hint and undo counts stay with the device: the fixture's STAT_BEST_GAME_HINTS=2 must
            // still read 2 after a merge, while STAT_GAMES_PLAYED=12 may change.
            return key.find("HINTS") == std::string::npos && key.find("UNDOS") == std::string::npos;
        }
    return false;
}

// Members that only ever get better, and which way.
constexpr std::array<M, 12> kRising = {M::games_played, M::best_game_score, M::longest_winning_streak,
                                       M::longest_losing_streak, M::best_score, M::total_score_won, M::total_score,
                                       M::best_score_cumulative, M::total_time_won, M::total_time,
                                       M::total_moves_won, M::total_moves};
// For these three the merged value may be equal or lower. With -156 before as the worst cumulative
// score, -200 passes and -100 breaks the promise.
constexpr std::array<M, 3> kFalling = {M::worst_score_cumulative, M::best_time, M::least_moves};

// Decodes a merge result and aborts unless themes, records and members are all present. The
// comparisons in the fuzz target dereference those optionals without a check of their own, so they
// depend on this having run first.
DecodedCloudDocument must_be_complete(const std::string& doc) {
    DecodedCloudDocument own = decode_cloud_document(doc);
    require(own.status == CloudDecode::valid, "the result is a valid document");
    require(own.document.themes.has_value(), "the result carries the themes");
    require(own.document.records.size() == kCloudRecordCount, "the result carries four records");
    for (const CloudRecordIn& r : own.document.records)
        require(std::all_of(r.begin(), r.end(), [](const auto& v) { return v.has_value(); }), "every member is carried");
    return own;
}

// The whole serialised text, not the entry map, so a second merge that only altered order or
// layout would show as well.
std::string image(Runtime& rt) {
    const std::string text = OPEN_SAVE_FILE(rt).serialise();
    CLOSE_SAVE_FILE(rt);
    return text;
}

void load_fixture(Runtime& rt) {
    OPEN_SAVE_FILE(rt).parse(kFixture);
    CLOSE_SAVE_FILE(rt);
}

// The fixture's entries and its own document, made once.
struct Baseline {
    std::map<std::string, std::string> entries;
    DecodedCloudDocument local;
};

// Built on the first call and shared by all later inputs. It is never freed, and the static
// pointer keeps it reachable, so a leak checker does not report it.
const Baseline& baseline() {
    static const Baseline* b = [] {
        RuntimeConfig config{""};
        config.debug_log = false;
        Runtime rt(config);
        load_fixture(rt);
        auto* out = new Baseline{entries(rt), {}};
        // Merging an empty text yields the device's own document. The entries were copied before
        // this call, so the next check can tell whether it altered the save.
        out->local = must_be_complete(prepare_cloud_save_string(rt, ""));
        require(entries(rt) == out->entries, "no data changes nothing");
        return out;
    }();
    return *b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Baseline& base = baseline();
    RuntimeConfig config{""}; // no folder: the save file lives in memory
    config.debug_log = false;
    // A fresh runtime per input keeps one input's merge from leaking into the next, which makes a
    // failing input reproducible alone.
    Runtime rt(config);
    rt.log().set_enabled(false);
    load_fixture(rt);

    // Decoded separately from the merge, so the target knows whether this input was entitled to
    // change the save at all.
    const DecodedCloudDocument decoded = decode_cloud_document(input);
    const std::string result = prepare_cloud_save_string(rt, input);
    const auto after = entries(rt);
    const auto merged = must_be_complete(result);

    if (decoded.status != CloudDecode::valid) require(after == base.entries, "a document that is not valid changes nothing");
    // The count test guards at(), which throws on an absent key. It also means that a new entry
    // outside the permitted set breaks the promise, just as a changed one does.
    for (const auto& [entry, value] : after)
        if (!may_change(entry))
            require(base.entries.count(entry) && base.entries.at(entry) == value, "only themes and statistics change");
    for (const auto& [entry, value] : base.entries) require(after.count(entry) > 0, "nothing is removed");

    const ThemeList& old_themes = *base.local.document.themes;
    const ThemeList& new_themes = *merged.document.themes;
    // The size test must come first, because std::equal with three iterators reads as many new
    // themes as there are old ones. From main, roses, cat, a fourth theme may be appended, but cat
    // may not move to the front.
    require(new_themes.size() >= old_themes.size() && std::equal(old_themes.begin(), old_themes.end(), new_themes.begin()),
            "the unlock list only grows, its old order first");
    for (std::size_t r = 0; r < kCloudRecordCount; ++r) {
        const auto& was = base.local.document.records[r];
        const auto& now = merged.document.records[r];
        for (M m : kRising) require(*now[static_cast<std::size_t>(m)] >= *was[static_cast<std::size_t>(m)], "bests and totals rise");
        for (M m : kFalling) require(*now[static_cast<std::size_t>(m)] <= *was[static_cast<std::size_t>(m)], "lowest values fall");
    }

    // Taken after the first merge and before the second, so the last check compares the save
    // across the second merge alone.
    const std::string merged_image = image(rt);
    require(prepare_cloud_save_string(rt, result) == result, "the merged document merges to itself");
    require(image(rt) == merged_image, "merging it again writes nothing");
    return 0;
}
