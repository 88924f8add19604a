/*
 * Decodes a JSON save document from the cloud, merges it into the local statistics and theme list,
 * and builds the document to upload. prepare_cloud_save_string drives the flow:
 * decode_cloud_document turns the text into optional values or a reason for refusal,
 * merge_cloud_record applies the merge rules to a record, and serialise_cloud_document writes the
 * result. The table kMembers ties these steps together, since reading, checking, merging and
 * writing index a record by its rows. The save file is opened once, receives the merged values,
 * and is closed before the text is built.
 */
#include "services/cloud_save.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "core/save_file.hpp"
#include "engine/runtime.hpp"
#include "platform/service_answers.hpp"
#include "settings/statistics.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_item.hpp"

namespace kl {

namespace {

using M = CloudMember;
using nlohmann::json;

constexpr std::size_t kMaxThemeIdLength = 32;
// Up to this size a double holds whole numbers without gaps, so number() can turn one into an
// integer with no loss. kMaxCloudValue, 10^15, lies below it, so whole values accepted from the
// cloud stay in the exact range.
constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53

// What a member holds, for its checks: counts and times are never below 0.
enum class Kind { count, time, score };

// One row of the record table: name is the member in the JSON, key the statistic in the save file,
// and kind decides whether a negative value is refused.
struct MemberInfo {
    std::string_view name;
    StatKey key;
    Kind kind;
};

// Rows must stand in the order of CloudMember, because info() uses the enumerator's value as the
// row index; a row moved alone would pair a member with another's name and key. The rows also set
// the member order of the uploaded text.
constexpr std::array<MemberInfo, kCloudMemberCount> kMembers = {{
    {"games_played", StatKey::STAT_GAMES_PLAYED, Kind::count},
    {"games_won", StatKey::STAT_GAMES_WON, Kind::count},
    {"games_played_cumulative", StatKey::STAT_GAMES_PLAYED_CUMULATIVE, Kind::count},
    {"best_game_score", StatKey::STAT_BEST_GAME_SCORE, Kind::score},
    {"best_game_time", StatKey::STAT_BEST_GAME_TIME, Kind::time},
    {"best_game_moves", StatKey::STAT_BEST_GAME_MOVES, Kind::count},
    {"prev_game_score", StatKey::STAT_PREV_GAME_SCORE, Kind::score},
    {"prev_game_time", StatKey::STAT_PREV_GAME_TIME, Kind::time},
    {"prev_game_moves", StatKey::STAT_PREV_GAME_MOVES, Kind::count},
    {"current_winning_streak", StatKey::STAT_CURRENT_WINNING_STREAK, Kind::count},
    {"current_losing_streak", StatKey::STAT_CURRENT_LOSING_STREAK, Kind::count},
    {"longest_winning_streak", StatKey::STAT_LONGEST_WINNING_STREAK, Kind::count},
    {"longest_losing_streak", StatKey::STAT_LONGEST_LOSING_STREAK, Kind::count},
    {"best_score", StatKey::STAT_BEST_SCORE, Kind::score},
    {"total_score_won", StatKey::STAT_TOTAL_SCORE_WON, Kind::score},
    {"total_score", StatKey::STAT_TOTAL_SCORE, Kind::score},
    {"best_score_cumulative", StatKey::STAT_BEST_SCORE_CUMULATIVE, Kind::score},
    {"worst_score_cumulative", StatKey::STAT_WORST_SCORE_CUMULATIVE, Kind::score},
    {"best_time", StatKey::STAT_BEST_TIME, Kind::time},
    {"total_time_won", StatKey::STAT_TOTAL_TIME_WON, Kind::time},
    {"total_time", StatKey::STAT_TOTAL_TIME, Kind::time},
    {"least_moves", StatKey::STAT_LEAST_MOVES, Kind::count},
    {"total_moves_won", StatKey::STAT_TOTAL_MOVES_WON, Kind::count},
    {"total_moves", StatKey::STAT_TOTAL_MOVES, Kind::count},
}};

// The position of a record in the stats list is its only identity: record 0 belongs to the first
// section here, record 3 to the last. Reordering the sections would merge existing cloud documents
// into the wrong statistics.
constexpr std::array<std::string_view, kCloudRecordCount> kRecordSections = {
    kStatSectionNormalDraw1, kStatSectionNormalDraw3, kStatSectionVegasDraw1, kStatSectionVegasDraw3};

constexpr std::size_t at(M m) { return static_cast<std::size_t>(m); }
const MemberInfo& info(M m) { return kMembers[at(m)]; }

// ---- The merge rules ----------------------------------------------------------------------------------

// When a rule takes the cloud's values; comparisons are strict, so equal values take nothing.
enum class When {
    cloud_greater,          // C > L, on the first member taken
    local_never_played,     // L.games_played = 0 and C.games_played > 0
    cloud_won_and_greater,  // C.games_won > 0 and C > L
    cloud_played_and_lower, // C.games_played > 0 and C < L
    cloud_won_and_faster,   // C.games_won > 0 and C > 0 and C < L
};

// The members in taken move together or not at all. Where a condition compares C with L, it
// compares the first of them, so their order matters.
struct Rule {
    std::vector<M> taken;
    When when;
};

// Each member stands in exactly one rule, so a merge reports none twice. The rule that takes
// games_played must stay last: local_never_played reads the local games_played, and an earlier
// overwrite would make a fresh device look as if it had been played on.
const std::vector<Rule>& merge_rules() {
    static const std::vector<Rule> rules = {
        {{M::best_game_score, M::best_game_time, M::best_game_moves}, When::cloud_greater},
        {{M::prev_game_score, M::prev_game_time, M::prev_game_moves}, When::local_never_played},
        {{M::current_winning_streak, M::current_losing_streak}, When::local_never_played},
        {{M::longest_winning_streak}, When::cloud_greater},
        {{M::longest_losing_streak}, When::cloud_greater},
        {{M::best_score}, When::cloud_won_and_greater},
        {{M::total_score_won}, When::cloud_greater},
        {{M::total_score}, When::cloud_greater},
        {{M::best_score_cumulative}, When::cloud_greater},
        {{M::worst_score_cumulative}, When::cloud_played_and_lower},
        {{M::best_time}, When::cloud_won_and_faster},
        {{M::total_time_won}, When::cloud_greater},
        {{M::total_time}, When::cloud_greater},
        {{M::least_moves}, When::cloud_won_and_faster},
        {{M::total_moves_won}, When::cloud_greater},
        {{M::total_moves}, When::cloud_greater},
        {{M::games_played, M::games_won, M::games_played_cumulative}, When::cloud_greater},
    };
    return rules;
}

// The member a condition needs besides the ones taken.
std::optional<M> companion(When when) {
    switch (when) {
    case When::local_never_played:
    case When::cloud_played_and_lower: return M::games_played;
    case When::cloud_won_and_greater:
    case When::cloud_won_and_faster: return M::games_won;
    // The members taken are enough for this condition, so it leaves the switch for the empty
    // result.
    case When::cloud_greater: break;
    }
    return std::nullopt;
}

// Reads the cloud's optionals without testing them, so the caller must first know that the members
// taken and the companion are present. The local record is read as it stands at that moment, with
// the changes of earlier rules in it.
bool holds(When when, const CloudRecord& l, const CloudRecordIn& c, M first) {
    const double cv = *c[at(first)], lv = l[at(first)];
    switch (when) {
    case When::cloud_greater: return cv > lv;
    case When::local_never_played: return l[at(M::games_played)] == 0 && *c[at(M::games_played)] > 0;
    case When::cloud_won_and_greater: return *c[at(M::games_won)] > 0 && cv > lv;
    case When::cloud_played_and_lower: return *c[at(M::games_played)] > 0 && cv < lv;
    // The test cv > 0 keeps a 0 from winning as the smallest value: a cloud value of 95 replaces a
    // local 120, a cloud value of 0 does not.
    case When::cloud_won_and_faster: return *c[at(M::games_won)] > 0 && cv > 0 && cv < lv;
    }
    return false;
}

// ---- Reading a document -------------------------------------------------------------------------------

DecodedCloudDocument invalid(std::string reason) {
    DecodedCloudDocument d;
    d.status = CloudDecode::invalid;
    d.reason = std::move(reason);
    return d;
}

bool is_theme_id(std::string_view id) {
    return !id.empty() && id.size() <= kMaxThemeIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Parses strictly: one JSON value and nothing after it, no member named twice in one object.
std::optional<json> parse_strict(std::string_view text) {
    // A stack with one set of names for each object still open. {"a":1,"b":{"a":2}} passes because
    // the inner "a" goes into its own set, while {"a":1,"a":2} fails on the second insert. The
    // parser by itself would accept the repeat and keep a single value.
    std::vector<std::set<std::string>> open_objects;
    bool repeated = false;
    json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) open_objects.emplace_back();
        else if (event == json::parse_event_t::object_end && !open_objects.empty()) open_objects.pop_back();
        else if (event == json::parse_event_t::key && !open_objects.empty() && parsed.is_string())
            repeated = repeated || !open_objects.back().insert(parsed.get<std::string>()).second;
        // Returning false would drop the parsed value from the result, so a repeat is only noted
        // in the flag and judged after the parse.
        return true;
    };
    // The last argument turns exceptions off: malformed text, or text after the first value, comes
    // back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), callback, false);
    if (doc.is_discarded() || repeated) return std::nullopt;
    return doc;
}

// A member's number, checked for its kind; a reason when it fails.
std::optional<std::string> check_value(const MemberInfo& m, const json& value, double& out) {
    if (!value.is_number()) return std::string(m.name) + " is no number";
    out = value.get<double>();
    if (!std::isfinite(out) || std::abs(out) > kMaxCloudValue) return std::string(m.name) + " is out of range";
    // 12.0 counts as whole and 12.5 does not; how the number is written in the JSON makes no
    // difference.
    if (std::floor(out) != out) return std::string(m.name) + " is no whole number";
    if (m.kind != Kind::score && out < 0) return std::string(m.name) + " is below 0";
    if (out == 0) out = 0; // -0 reads as 0
    return std::nullopt;
}

// Walks the table and not the record, so members with unknown names are ignored and absent ones
// stay empty in out. The first failing member ends the read with its reason.
std::optional<std::string> read_record(const json& record, CloudRecordIn& out) {
    if (!record.is_object()) return "a record is no object";
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        const auto it = record.find(kMembers[i].name);
        if (it == record.end()) continue;
        double v = 0;
        if (auto reason = check_value(kMembers[i], *it, v)) return reason;
        out[i] = v;
    }
    // Compared only when both are present. A record with just one of them passes, but the merge
    // rule for games_won also demands games_played, so an unchecked pair is never taken.
    const auto& played = out[at(M::games_played)];
    const auto& won = out[at(M::games_won)];
    if (played && won && *won > *played) return std::string("more games won than played");
    return std::nullopt;
}

// The list is JSON text inside a JSON string, so it gets its own depth check before it is parsed.
// out is set only after every id has passed, and a repeated id is no error here.
std::optional<std::string> read_themes(const json& member, std::optional<ThemeList>& out) {
    if (!member.is_string()) return std::string("theme_list_string is no text");
    const std::string& text = member.get_ref<const std::string&>();
    if (json_nesting_depth(text) > 1) return std::string("theme_list_string is no list of ids");
    auto list = parse_theme_list(text);
    if (!list) return std::string("theme_list_string is no list of ids");
    if (list->size() > kMaxCloudThemes) return std::string("theme_list_string holds too many ids");
    for (const std::string& id : *list)
        if (!is_theme_id(id)) return std::string("theme_list_string holds a malformed id");
    out = std::move(*list);
    return std::nullopt;
}

// ---- The local data -----------------------------------------------------------------------------------

// Each key as the statistics read it, a whole number within the records' range, and no more games won
// than played: the document uploaded passes the checks every device makes of a document from the cloud.
CloudRecord read_local_record(const IniFile& file, std::string_view section) {
    CloudRecord record{};
    for (std::size_t i = 0; i < kMembers.size(); ++i) record[i] = read_stat(file, section, kMembers[i].key);
    // With 12 games won and 10 played the record gets 10 won. This changes the record in memory,
    // not the file.
    record[at(M::games_won)] = std::min(record[at(M::games_won)], record[at(M::games_played)]);
    return record;
}

// Whole values are written as integers, 42 and not 42.0. The finite test must come first, because
// converting NaN or infinity to an integer is undefined; such a value is replaced by the key's
// default, or 0 if it has none.
json number(double v, StatKey key) {
    if (!std::isfinite(v)) v = stat_key_default(key).value_or(0);
    if (std::floor(v) == v && std::abs(v) <= kLargestExactWhole) return static_cast<std::int64_t>(v);
    return v;
}

bool in_catalogue(std::string_view id) {
    return std::find(kThemeCatalogue.begin(), kThemeCatalogue.end(), id) != kThemeCatalogue.end();
}

} // namespace

std::string_view cloud_member_name(CloudMember member) { return info(member).name; }

// Cheap checks come first: size and nesting are bounded before the parser builds anything. Members
// missing from the document are no error, so {} is valid and simply carries no themes and no
// records.
DecodedCloudDocument decode_cloud_document(std::optional<std::string_view> data) {
    DecodedCloudDocument decoded;
    // Text without a brace is no_data and not invalid, a difference prepare_cloud_save_string
    // relies on when it decides whether to write the theme list.
    if (!data || data->find('{') == std::string_view::npos) return decoded;
    if (data->size() > kMaxCloudDocumentBytes) return invalid("larger than its limit");
    if (json_nesting_depth(*data) > kMaxJsonDepth) return invalid("nested too deep");
    const auto doc = parse_strict(*data);
    if (!doc) return invalid("not well-formed JSON, or a member named twice");
    if (!doc->is_object()) return invalid("not an object");
    CloudDocumentIn& out = decoded.document;
    if (const auto it = doc->find("theme_list_string"); it != doc->end())
        if (auto reason = read_themes(*it, out.themes)) return invalid(*reason);
    if (const auto k = doc->find("klondike"); k != doc->end()) {
        if (!k->is_object()) return invalid("klondike is no object");
        if (const auto stats = k->find("stats"); stats != k->end()) {
            if (!stats->is_array()) return invalid("stats is no list");
            if (stats->size() > static_cast<std::size_t>(kCloudRecordCount)) return invalid("more records than sections");
            for (const json& record : *stats) {
                CloudRecordIn in{};
                if (auto reason = read_record(record, in)) return invalid(*reason);
                out.records.push_back(in);
            }
        }
    }
    decoded.status = CloudDecode::valid;
    return decoded;
}

// ordered_json keeps members in the order they are inserted, where plain json would sort them by
// name. A fixed order matters because the Android sync compares this text with the cloud's to
// decide on a commit.
std::string serialise_cloud_document(const ThemeList& themes, const std::array<CloudRecord, kCloudRecordCount>& records) {
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    for (const CloudRecord& record : records) {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < kMembers.size(); ++i)
            r[std::string(kMembers[i].name)] = number(record[i], kMembers[i].key);
        stats.push_back(std::move(r));
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["theme_list_string"] = serialise_theme_list(themes);
    // The nested braces make an object with the one member "stats", not a list.
    doc["klondike"] = {{"stats", std::move(stats)}};
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler would throw.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Changes local in place and tells the caller which members to store.
std::vector<CloudMember> merge_cloud_record(CloudRecord& local, const CloudRecordIn& cloud) {
    std::vector<CloudMember> taken;
    for (const Rule& rule : merge_rules()) {
        const std::optional<M> extra = companion(rule.when);
        // A group with a member missing is skipped whole, so a best game's score never ends up
        // beside the time and moves of a different game.
        const bool complete = std::all_of(rule.taken.begin(), rule.taken.end(), [&](M m) { return cloud[at(m)].has_value(); }) &&
                              (!extra || cloud[at(*extra)].has_value());
        // The test for completeness must stay first, since holds() dereferences the optionals.
        if (!complete || !holds(rule.when, local, cloud, rule.taken.front())) continue;
        for (M m : rule.taken) {
            local[at(m)] = *cloud[at(m)];
            taken.push_back(m);
        }
    }
    return taken;
}

// Returns a document in every case: for no data or an invalid document it holds the local data
// alone.
std::string prepare_cloud_save_string(Runtime& rt, std::optional<std::string_view> cloud_data) {
    const DecodedCloudDocument decoded = decode_cloud_document(cloud_data);
    if (decoded.status == CloudDecode::invalid) rt.log("cloud save: a document was left out: " + decoded.reason);
    const bool merge = decoded.status == CloudDecode::valid;

    IniFile& file = OPEN_SAVE_FILE(rt);
    // Empty when the stored text cannot be parsed, which is kept apart from a readable list with
    // no ids because it decides below whether the key may be written.
    const std::optional<ThemeList> stored = parse_theme_list(file.read_string(kSaveSectionGlobal, kUnlockablesThemeKey, ""));
    ThemeList themes = stored.value_or(ThemeList{});
    if (merge && decoded.document.themes) {
        // Local ids keep their order and new ones go to the end. An id repeated in the cloud's
        // list is found among those just added and is skipped.
        for (const std::string& id : *decoded.document.themes) {
            if (std::find(themes.begin(), themes.end(), id) != themes.end()) continue;
            if (!in_catalogue(id)) {
                rt.log("cloud save: theme " + id + " is not in the catalogue, not added");
                continue;
            }
            themes.push_back(id);
        }
    }
    // A stored list that cannot be read is never overwritten; a document that failed writes nothing.
    if (stored && decoded.status != CloudDecode::invalid)
        file.write_string(kSaveSectionGlobal, kUnlockablesThemeKey, serialise_theme_list(themes));
    if (!stored) rt.log("cloud save: the stored theme list cannot be read and is left as it is");

    std::array<CloudRecord, kCloudRecordCount> records{};
    for (std::size_t r = 0; r < records.size(); ++r) {
        records[r] = read_local_record(file, kRecordSections[r]);
        // A cloud document with two records leaves the third and fourth sections purely local, but
        // all four still go into the returned document.
        if (!merge || r >= decoded.document.records.size()) continue;
        // Only the members taken are written, so a key that was merely read with its default is
        // not created by this loop.
        for (M m : merge_cloud_record(records[r], decoded.document.records[r]))
            file.write_real(kRecordSections[r], stat_key_name(info(m).key), records[r][at(m)]);
    }
    CLOSE_SAVE_FILE(rt);

    // Passes the whole merged list, including themes that were owned before.
    if (merge) theme_items_mark_owned(rt, themes);
    return serialise_cloud_document(themes, records);
}

} // namespace kl
