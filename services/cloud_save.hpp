#pragma once
// The cloud save document: the unlocked themes and the four Klondike statistics records as JSON, the one
// piece of player data kept with the platform's game service. prepare_cloud_save_string merges a document
// from the cloud into the save file by fixed rules (the union of the themes; per record the better,
// larger or newer values) and returns the merged local data as the document to upload.
//
// A document from the cloud is checked whole before anything of it is merged: at most 256 KiB, JSON of
// the expected shape nested at most 16 deep with no member twice, every carried value a whole number of
// at most 10^15 in size (counts and times not below 0, games won not above games played), at most four
// records, theme ids short lowercase words. One that fails changes nothing and is logged; theme ids
// outside the catalogue are left out. A valid one is merged in one opening of the save file.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "themes/unlockables.hpp"

namespace kl {

class Runtime;

inline constexpr std::size_t kMaxCloudDocumentBytes = std::size_t{256} << 10;
inline constexpr double kMaxCloudValue = 1e15;
inline constexpr std::size_t kMaxCloudThemes = 256;
inline constexpr int kCloudRecordCount = 4;
inline constexpr int kCloudMemberCount = 24;

// The members of a record, in the order they are written.
enum class CloudMember {
    games_played, games_won, games_played_cumulative, best_game_score, best_game_time, best_game_moves,
    prev_game_score, prev_game_time, prev_game_moves, current_winning_streak, current_losing_streak,
    longest_winning_streak, longest_losing_streak, best_score, total_score_won, total_score,
    best_score_cumulative, worst_score_cumulative, best_time, total_time_won, total_time, least_moves,
    total_moves_won, total_moves,
};
std::string_view cloud_member_name(CloudMember member);

// A record as the device holds it: every member, absent keys read with their defaults.
using CloudRecord = std::array<double, kCloudMemberCount>;
// A record from the cloud: each member present or not.
using CloudRecordIn = std::array<std::optional<double>, kCloudMemberCount>;

struct CloudDocumentIn {
    std::optional<ThemeList> themes;              // absent: no theme is added
    std::vector<CloudRecordIn> records;           // the records there are, at most four
};

enum class CloudDecode { no_data, invalid, valid };
struct DecodedCloudDocument {
    CloudDecode status = CloudDecode::no_data;
    CloudDocumentIn document;
    std::string reason; // why a document is invalid
};

// Reads a document as the cloud delivered it: no data unless it is text holding "{"; invalid unless it
// passes every check above.
DecodedCloudDocument decode_cloud_document(std::optional<std::string_view> data);

// The document of the given local data: deterministic, so equal data always gives the same text, and
// every value written back reads as itself.
std::string serialise_cloud_document(const ThemeList& themes, const std::array<CloudRecord, kCloudRecordCount>& records);

// Merges one record from the cloud into the local one by the seventeen rules, in their order; returns the
// members taken (their keys to write).
std::vector<CloudMember> merge_cloud_record(CloudRecord& local, const CloudRecordIn& cloud);

// Merges the cloud's data (nothing: not text) into the save file and returns the local document after the
// merge; the themes that became owned are marked on an open themes window.
std::string prepare_cloud_save_string(Runtime& rt, std::optional<std::string_view> cloud_data);

} // namespace kl
