#pragma once
// The list of themes the player owns, kept in the save file as a JSON array of ids in the order they were
// added, never shortened; the two free themes written at every start; and the start-up migration of deck
// unlocks from older versions, which also resets any selected part whose theme is not owned to "main".
// A stored list that cannot be read is never overwritten: it stays as it is and the debug log says so.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

class Runtime;

inline constexpr std::string_view kSaveSectionGlobal = "SAVE_SECTION_GLOBAL";
inline constexpr std::string_view kUnlockablesThemeKey = "UNLOCKABLES_SAVE_THEME";
inline constexpr std::string_view kUnlockablesDeckKey = "UNLOCKABLES_SAVE_DECK";

using ThemeList = std::vector<std::string>;

// Empty text is the empty list; anything but a JSON array of strings gives nothing.
std::optional<ThemeList> parse_theme_list(std::string_view text);
std::string serialise_theme_list(const ThemeList& list);

// The theme an older version's deck id grants; "main" for ids it does not know.
std::string get_corresponding_theme_from_deck(std::string_view legacy_deck_id);

// The stored list; none when it cannot be read.
std::optional<ThemeList> read_theme_unlock_list(Runtime& rt);
// Whether the id is in the stored list (false when the list cannot be read).
bool get_theme_unlock_status(Runtime& rt, std::string_view theme_id);
// Adds the id at the end unless listed, and writes the list back; an unreadable list is left untouched.
void set_theme_unlock_status(Runtime& rt, std::string_view theme_id);

// A theme bought: added to the list, then one achievement per owned theme is reported.
void unlock_theme(Runtime& rt, std::string_view theme_id);

// First step of every start, before the settings registry is loaded: "main" and "roses", then the
// migration and the check of the three selections.
void save_default_unlockables(Runtime& rt);
void restore_themes_from_previous_decks(Runtime& rt);

} // namespace kl
