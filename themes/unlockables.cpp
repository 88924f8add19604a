#include "themes/unlockables.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/runtime.hpp"
#include "services/game_services.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

constexpr std::array<std::string_view, 2> kFreeThemes = {"main", "roses"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kLegacyDeckThemes = {{
    {"blues", "main"}, {"sharp", "roses"}, {"comic", "comic"}, {"neon", "neon"},
    {"noted", "notebook"}, {"iconic", "cat"}, {"wiggly", "wiggly"}, {"western", "western"},
    {"pixel", "pixel"}, {"traditional", "classic"}, {"chalk", "chalk"}, {"classic", "anime"},
    {"classic_mystic", "blue"}, {"sunset_drive", "retrowave"}, {"classic_inked", "sunflower"},
    {"rusty", "autumn"},
}};

// One selected part: its registry key, how to select it, and the log line when it is not owned.
struct SelectionCheck {
    SettingKey key;
    void (*select)(Runtime&, std::string_view);
    const char* not_unlocked_line;
};

constexpr std::array<SelectionCheck, 3> kSelectionChecks = {{
    {SettingKey::SETTING_GLOBAL_THEME_DECK_ID, select_deck_sprite, "Deck id not unlocked or doesn't exist!"},
    {SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, select_cardback, "Cardback id not unlocked or doesn't exist!"},
    {SettingKey::SETTING_GLOBAL_THEME_BACKGROUND_ID, select_background,
     "Background id not unlocked or doesn't exist!"},
}};

void log_unreadable(Runtime& rt, std::string_view key) {
    rt.log("theme unlock list " + std::string(key) + " cannot be read; kept as stored");
}

bool contains(const ThemeList& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Appends each id that is missing; true when any was added.
bool add_missing(ThemeList& list, const ThemeList& ids) {
    bool added = false;
    for (const std::string& id : ids) {
        if (contains(list, id)) continue;
        list.push_back(id);
        added = true;
    }
    return added;
}

std::optional<ThemeList> read_list(const IniFile& file, std::string_view key) {
    return parse_theme_list(file.read_string(kSaveSectionGlobal, key, ""));
}

// Adds the ids to the stored list in one opening and writes it back, unless it cannot be read.
// Returns false for an unreadable list.
bool add_to_unlock_list(Runtime& rt, const ThemeList& ids) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    std::optional<ThemeList> list = read_list(file, kUnlockablesThemeKey);
    if (list) {
        add_missing(*list, ids);
        file.write_string(kSaveSectionGlobal, kUnlockablesThemeKey, serialise_theme_list(*list));
    }
    CLOSE_SAVE_FILE(rt);
    if (!list) log_unreadable(rt, kUnlockablesThemeKey);
    return list.has_value();
}

// The legacy list is only ever read; an unreadable one grants nothing.
ThemeList read_legacy_themes(Runtime& rt) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    std::optional<ThemeList> legacy = read_list(file, kUnlockablesDeckKey);
    CLOSE_SAVE_FILE(rt);
    ThemeList granted;
    if (!legacy) {
        log_unreadable(rt, kUnlockablesDeckKey);
        return granted;
    }
    for (const std::string& deck : *legacy) granted.push_back(get_corresponding_theme_from_deck(deck));
    return granted;
}

// The registry is not loaded yet, so the selections come straight from the file.
std::string read_selection(Runtime& rt, SettingKey key) {
    const std::string section = get_setting_section(rt, key);
    const std::string fallback = get_setting_default_value(rt, key).as_string();
    IniFile& file = OPEN_SAVE_FILE(rt);
    std::string id = file.read_string(section, setting_name(key), fallback);
    CLOSE_SAVE_FILE(rt);
    return id;
}

} // namespace

std::optional<ThemeList> parse_theme_list(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return ThemeList{};
    const nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    ThemeList list;
    for (const auto& item : parsed) {
        if (!item.is_string()) return std::nullopt;
        list.push_back(item.get<std::string>());
    }
    return list;
}

std::string serialise_theme_list(const ThemeList& list) { return nlohmann::json(list).dump(); }

std::optional<ThemeList> read_theme_unlock_list(Runtime& rt) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    std::optional<ThemeList> list = read_list(file, kUnlockablesThemeKey);
    CLOSE_SAVE_FILE(rt);
    return list;
}

std::string get_corresponding_theme_from_deck(std::string_view legacy_deck_id) {
    for (const auto& [deck, theme] : kLegacyDeckThemes)
        if (deck == legacy_deck_id) return std::string(theme);
    return std::string(kDefaultThemeId);
}

bool get_theme_unlock_status(Runtime& rt, std::string_view theme_id) {
    const std::optional<ThemeList> list = read_theme_unlock_list(rt);
    return list && contains(*list, theme_id);
}

void set_theme_unlock_status(Runtime& rt, std::string_view theme_id) {
    add_to_unlock_list(rt, {std::string(theme_id)});
}

void unlock_theme(Runtime& rt, std::string_view theme_id) {
    set_theme_unlock_status(rt, theme_id);
    SubmitAchievements(rt);
}

void save_default_unlockables(Runtime& rt) {
    // Without a readable list nothing can be migrated or checked against it, so the start leaves the
    // stored list and the selections as they are.
    if (!add_to_unlock_list(rt, ThemeList(kFreeThemes.begin(), kFreeThemes.end()))) return;
    restore_themes_from_previous_decks(rt);
}

void restore_themes_from_previous_decks(Runtime& rt) {
    const ThemeList granted = read_legacy_themes(rt);
    if (!granted.empty()) add_to_unlock_list(rt, granted);
    // Selecting a part never changes the list, so one reading serves all three checks.
    const std::optional<ThemeList> owned = read_theme_unlock_list(rt);
    if (!owned) return;
    for (const SelectionCheck& check : kSelectionChecks) {
        if (contains(*owned, read_selection(rt, check.key))) continue;
        rt.log(check.not_unlocked_line);
        check.select(rt, kDefaultThemeId);
    }
}

} // namespace kl
