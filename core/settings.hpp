#pragma once
// The settings registry: every value that outlives a launch and is not a game in progress. Each key has a
// section of the save file, a kind (number or text) and a default. load_settings reads them all once per
// launch; every get answers from memory and every set writes its key to the save file at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kl {

class Runtime;

inline constexpr std::string_view kSectionSettingGlobal = "SECTION_SETTING_GLOBAL";
inline constexpr std::string_view kSectionSettingKlondike = "SECTION_SETTING_KLONDIKE";
inline constexpr std::string_view kSectionPlayerStats = "SECTION_PLAYER_STATS";

// The registry's keys in the order load_settings reads them; each name is also its key in the file.
enum class SettingKey {
    SETTING_REWARDEDADS_LAST_TIMESTAMP,
    SETTING_REWARDEDADS_WATCHED_TODAY,
    SETTING_GLOBAL_LANGUAGE,
    SETTING_GLOBAL_LEFTY,
    SETTING_GLOBAL_SOUND,
    SETTING_GLOBAL_VIBRATION,
    GLOBAL_SESSION_COUNT,
    SETTING_GLOBAL_THEME_DECK_ID,
    SETTING_GLOBAL_THEME_CARDBACK_ID,
    SETTING_GLOBAL_THEME_BACKGROUND_ID,
    GLOBAL_GAME_MODE,
    KLONDIKE_GAME_MODE,
    KLONDIKE_DRAW_CARD_AMOUNT,
    KLONDIKE_GAME_COMPLETED,
    KLONDIKE_ENDING_ANIMATION,
    SETTING_GLOBAL_CONTROL_PANEL_MODE,
    SETTING_KLONDIKE_ANIMATION_SPEED,
    SETTING_KLONDIKE_SOLVABLE_DEALS,
    SETTING_KLONDIKE_TAP_TO_MOVE,
    SETTING_KLONDIKE_HOLD_UNDO,
    SETTING_KLONDIKE_SWIPE_GESTURES,
    SETTING_KLONDIKE_AUTO_COMPLETE,
    SETTING_KLONDIKE_ENDING_ANIMATION,
    SETTING_KLONDIKE_AUTO_HINTS,
    SETTING_KLONDIKE_NO_MORE_MOVES,
    SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO,
    SETTING_GLOBAL_RATE_PROMPT,
    SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN,
    SETTING_GLOBAL_LANGUAGE_PROMPT,
    CURRENCY_GLOBAL_COINS,
    TOTAL_PLAYER_POINTS,
};
inline constexpr int kSettingCount = static_cast<int>(SettingKey::TOTAL_PLAYER_POINTS) + 1;

enum class SettingKind { number, text };

// Default of SETTING_REWARDEDADS_LAST_TIMESTAMP: 2 January 1970, 00:00:00, as a date-time number (days
// since 30 December 1899).
inline constexpr double kRewardedAdsDefaultTimestamp = 25570.0;

// A registry value: a number or a text.
class SettingValue {
public:
    SettingValue() = default;
    template <class T>
        requires std::is_arithmetic_v<T>
    SettingValue(T number) : m_value(static_cast<double>(number)) {}
    SettingValue(std::string text) : m_value(std::move(text)) {}
    SettingValue(const char* text) : m_value(std::string(text)) {}
    SettingValue(std::string_view text) : m_value(std::string(text)) {}

    bool is_text() const { return std::holds_alternative<std::string>(m_value); }
    // A text reads as the number it spells, else 0.
    double as_real() const;
    // A number reads as its save-file text.
    std::string as_string() const;
    bool operator==(const SettingValue&) const = default;

private:
    std::variant<double, std::string> m_value = 0.0;
};

// What some setters do after their write, to objects other parts of the game own. An empty hook does
// nothing; a hook acts only on an object that exists.
struct SettingsHooks {
    std::function<void()> on_no_more_moves_on;          // the game object runs its end check
    std::function<void(bool)> on_solvable_deals;        // copied into the game object
    std::function<void(bool)> on_tap_to_move;           // copied into the game object
    std::function<void(bool)> on_swipe_gestures;        // copied into the gesture listener
    std::function<void(bool)> on_auto_hints;            // creates or destroys the idle-hint object
    std::function<void(bool)> on_sound;                 // off stops every playing sound
    std::function<void(bool)> on_android_back_button;   // copied into the game object
};
SettingsHooks& settings_hooks(Runtime& rt);

// ---- Table lookups ---------------------------------------------------------------------------------
std::string_view setting_name(SettingKey key);
std::optional<SettingKey> find_setting_key(std::string_view name);
SettingKind get_setting_kind(SettingKey key);

// ---- The registry --------------------------------------------------------------------------------
// Reads every key from the save file in one opening. Runs once per launch.
void load_settings(Runtime& rt);

std::string get_setting_section(Runtime& rt, SettingKey key);
SettingValue get_setting_default_value(Runtime& rt, SettingKey key);
// The held value, from memory.
SettingValue get_setting_value(Runtime& rt, SettingKey key);
// Holds the value (turned into the key's kind; a text that is no number holds the default) and writes
// the key at once, whether or not the value changed.
void set_setting_value(Runtime& rt, SettingKey key, const SettingValue& value);
// Writes the key's held value under its section.
void save_setting(Runtime& rt, SettingKey key);

// By name: a name outside the table has no section, default or value, and setting it changes nothing.
std::optional<std::string> get_setting_section(Runtime& rt, std::string_view name);
std::optional<SettingValue> get_setting_default_value(Runtime& rt, std::string_view name);
std::optional<SettingValue> get_setting_value(Runtime& rt, std::string_view name);
void set_setting_value(Runtime& rt, std::string_view name, const SettingValue& value);
void save_setting(Runtime& rt, std::string_view name);

// ---- Switches with their setter hooks ------------------------------------------------------------
bool get_setting_no_more_moves(Runtime& rt);
void set_setting_no_more_moves(Runtime& rt, bool on);
bool get_setting_solvable_deals(Runtime& rt);
void set_setting_solvable_deals(Runtime& rt, bool on);
bool get_setting_tap_to_move(Runtime& rt);
void set_setting_tap_to_move(Runtime& rt, bool on);
bool get_setting_hold_undo(Runtime& rt);
void set_setting_hold_undo(Runtime& rt, bool on);
bool get_setting_swipe_gestures(Runtime& rt);
void set_setting_swipe_gestures(Runtime& rt, bool on);
bool get_setting_auto_complete(Runtime& rt);
void set_setting_auto_complete(Runtime& rt, bool on);
bool get_setting_ending_animation(Runtime& rt);
// Duration of one card animation in microseconds, 0 .. one second whatever the file holds.
std::int64_t get_setting_animation_speed(Runtime& rt);
void set_setting_ending_animation(Runtime& rt, bool on);
bool get_setting_auto_hints(Runtime& rt);
void set_setting_auto_hints(Runtime& rt, bool on);
bool get_setting_sound(Runtime& rt);
void set_setting_sound(Runtime& rt, bool on);
bool get_setting_android_back_button(Runtime& rt);
void set_setting_android_back_button(Runtime& rt, bool on);
bool get_setting_vibration(Runtime& rt);
void set_setting_vibration(Runtime& rt, bool on);

// ---- Coins, level points and launches ------------------------------------------------------------
// Whole numbers from 0 to these bounds, whatever the file holds (a fraction is rounded, anything beyond
// the bounds clamped): a billion coins less one is more than any player earns, and keeps the coin text at
// five digits and a letter.
inline constexpr std::int64_t kMaxTotalCoins = 999999999;
inline constexpr std::int64_t kMaxTotalLevelPoints = 999999999;
double get_total_coins(Runtime& rt);
void set_total_coins(Runtime& rt, double coins); // never below 0
void add_to_total_coins(Runtime& rt, double amount); // a negative amount pays
double get_total_level_points(Runtime& rt);
void set_total_level_points(Runtime& rt, double points); // never below 0
void add_to_total_level_points(Runtime& rt, double amount);
int get_session_count(Runtime& rt);
void set_session_count(Runtime& rt, int count);
void increment_session_count(Runtime& rt);

// ---- Table, theme and game mode ------------------------------------------------------------------
bool is_player_left_handed(Runtime& rt);
std::string get_current_deck_id(Runtime& rt);
std::string get_current_cardback_id(Runtime& rt);
std::string get_current_background_id(Runtime& rt);
int get_draw_amount(Runtime& rt);
std::string get_game_mode(Runtime& rt);
int get_game_mode_klondike(Runtime& rt);
// True for Vegas (1) and cumulative Vegas (2): of the given mode, else of the held one.
bool is_game_mode_klondike_vegas(Runtime& rt, std::optional<int> mode = std::nullopt);
bool is_vegas_scoring_cumulative(Runtime& rt);
bool is_klondike_game_completed(Runtime& rt);
void set_klondike_game_completed(Runtime& rt, bool completed);
// Bottom bar shown (1) or hidden (0).
int get_setting_control_panel_mode(Runtime& rt);
void set_setting_control_panel_mode(Runtime& rt, int mode);

// ---- Rewarded adverts, rate prompt and language prompt -------------------------------------------
double rewardedads_get_last_timestamp(Runtime& rt);
// Without a date, stores the current local date-time.
void rewardedads_set_last_timestamp(Runtime& rt, std::optional<double> date = std::nullopt);
int rewardedads_get_watched_today(Runtime& rt);
void rewardedads_set_watched_today(Runtime& rt, int watched);
bool rate_get_prompt_status(Runtime& rt);
void rate_set_prompt_status(Runtime& rt, bool on);
bool rate_is_coin_prize_given(Runtime& rt);
void rate_set_coin_prize_given(Runtime& rt, bool given);
bool window_language_get_prompt_status(Runtime& rt);
void window_language_set_prompt_status(Runtime& rt, bool on);

} // namespace kl
