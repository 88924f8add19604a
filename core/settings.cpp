/*
 * Holds every setting in memory and mirrors it in the save file, driven by one constant table with
 * a row for each key. load_settings fills the held values once from the file; after that the
 * getters read memory alone. A setter brings the value to the key's kind and range, holds it,
 * writes it to the file's image and, for some switches, calls a hook. Numbers pass through to_kind
 * on both ways in, from the file and from a setter, so the getters can trust the ranges given in
 * integer_rule. Before load_settings has run, the getters give the defaults.
 */
#include "core/settings.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/save_file.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// One row of the registry table.
struct SettingDef {
    // The position of the row in the table, as a number.
    SettingKey key;
    // Serves both as the key in the save file and as the name that find_setting_key looks up, so
    // changing it cuts off values already stored.
    std::string_view name;
    std::string_view section;
    SettingKind kind;
    // Only one of the two defaults counts, chosen by kind; number() and text() fill the other with
    // zero or an empty view.
    double default_real;
    std::string_view default_text;
};

constexpr SettingDef number(SettingKey key, std::string_view name, std::string_view section, double def) {
    return {key, name, section, SettingKind::number, def, {}};
}

constexpr SettingDef text(SettingKey key, std::string_view name, std::string_view section, std::string_view def) {
    return {key, name, section, SettingKind::text, 0, def};
}

using K = SettingKey;
constexpr auto G = kSectionSettingGlobal;
constexpr auto KL = kSectionSettingKlondike;
constexpr auto P = kSectionPlayerStats;

// def_of indexes this table by the key's number, so a new key needs its row at the same place as
// in the enum.
constexpr std::array<SettingDef, kSettingCount> kSettingTable = {{
    number(K::SETTING_REWARDEDADS_LAST_TIMESTAMP, "SETTING_REWARDEDADS_LAST_TIMESTAMP", G, kRewardedAdsDefaultTimestamp),
    number(K::SETTING_REWARDEDADS_WATCHED_TODAY, "SETTING_REWARDEDADS_WATCHED_TODAY", G, 0),
    number(K::SETTING_GLOBAL_LANGUAGE, "SETTING_GLOBAL_LANGUAGE", G, 0),
    number(K::SETTING_GLOBAL_LEFTY, "SETTING_GLOBAL_LEFTY", G, 0),
    number(K::SETTING_GLOBAL_SOUND, "SETTING_GLOBAL_SOUND", G, 1),
    number(K::SETTING_GLOBAL_VIBRATION, "SETTING_GLOBAL_VIBRATION", G, 1),
    number(K::GLOBAL_SESSION_COUNT, "GLOBAL_SESSION_COUNT", G, 0),
    text(K::SETTING_GLOBAL_THEME_DECK_ID, "SETTING_GLOBAL_THEME_DECK_ID", G, "main"),
    text(K::SETTING_GLOBAL_THEME_CARDBACK_ID, "SETTING_GLOBAL_THEME_CARDBACK_ID", G, "main"),
    text(K::SETTING_GLOBAL_THEME_BACKGROUND_ID, "SETTING_GLOBAL_THEME_BACKGROUND_ID", G, "main"),
    text(K::GLOBAL_GAME_MODE, "GLOBAL_GAME_MODE", G, "klondike"),
    number(K::KLONDIKE_GAME_MODE, "KLONDIKE_GAME_MODE", KL, 0),
    number(K::KLONDIKE_DRAW_CARD_AMOUNT, "KLONDIKE_DRAW_CARD_AMOUNT", KL, 1),
    number(K::KLONDIKE_GAME_COMPLETED, "KLONDIKE_GAME_COMPLETED", KL, 0),
    number(K::KLONDIKE_ENDING_ANIMATION, "KLONDIKE_ENDING_ANIMATION", KL, 0),
    number(K::SETTING_GLOBAL_CONTROL_PANEL_MODE, "SETTING_GLOBAL_CONTROL_PANEL_MODE", G, 1),
    number(K::SETTING_KLONDIKE_ANIMATION_SPEED, "SETTING_KLONDIKE_ANIMATION_SPEED", KL, 100000),
    number(K::SETTING_KLONDIKE_SOLVABLE_DEALS, "SETTING_KLONDIKE_SOLVABLE_DEALS", KL, 0),
    number(K::SETTING_KLONDIKE_TAP_TO_MOVE, "SETTING_KLONDIKE_TAP_TO_MOVE", KL, 1),
    number(K::SETTING_KLONDIKE_HOLD_UNDO, "SETTING_KLONDIKE_HOLD_UNDO", KL, 1),
    number(K::SETTING_KLONDIKE_SWIPE_GESTURES, "SETTING_KLONDIKE_SWIPE_GESTURES", KL, 1),
    number(K::SETTING_KLONDIKE_AUTO_COMPLETE, "SETTING_KLONDIKE_AUTO_COMPLETE", KL, 1),
    number(K::SETTING_KLONDIKE_ENDING_ANIMATION, "SETTING_KLONDIKE_ENDING_ANIMATION", KL, 1),
    number(K::SETTING_KLONDIKE_AUTO_HINTS, "SETTING_KLONDIKE_AUTO_HINTS", KL, 0),
    number(K::SETTING_KLONDIKE_NO_MORE_MOVES, "SETTING_KLONDIKE_NO_MORE_MOVES", KL, 1),
    number(K::SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO, "SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO", G, 1),
    number(K::SETTING_GLOBAL_RATE_PROMPT, "SETTING_GLOBAL_RATE_PROMPT", G, 1),
    number(K::SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN, "SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN", G, 0),
    number(K::SETTING_GLOBAL_LANGUAGE_PROMPT, "SETTING_GLOBAL_LANGUAGE_PROMPT", G, 1),
    number(K::CURRENCY_GLOBAL_COINS, "CURRENCY_GLOBAL_COINS", P, 0),
    number(K::TOTAL_PLAYER_POINTS, "TOTAL_PLAYER_POINTS", P, 0),
}};

// Runs at compile time. A missing row is caught as well: the array would end in zeroed rows, whose
// key 0 does not match their index.
constexpr bool table_follows_enum() {
    for (int i = 0; i < kSettingCount; ++i) {
        if (static_cast<int>(kSettingTable[i].key) != i) return false;
    }
    return true;
}
static_assert(table_follows_enum(), "registry rows must follow SettingKey order");

constexpr int kModeVegas = 1;
constexpr int kModeVegasCumulative = 2;

// What a number key holds when it must be a whole number: the range it is clamped to, or whether a value
// outside it is refused for the default.
struct IntegerRule {
    // Both ends belong to the range.
    std::int64_t lo;
    std::int64_t hi;
    bool default_outside; // else clamped
};

constexpr std::int64_t kMaxAnimationSpeedUs = 1000000; // a card animation never takes more than a second
// One below INT_MAX, so that adding 1 to a held count still fits in an int.
constexpr std::int64_t kIntLimit = INT_MAX - 1;        // an int that one more launch cannot overflow

// Keys that get no rule, such as the switches, the language and the timestamp, may hold any finite
// number, fractions included.
std::optional<IntegerRule> integer_rule(SettingKey key) {
    switch (key) {
    case K::KLONDIKE_GAME_MODE: return IntegerRule{0, kModeVegasCumulative, true};
    // The range only frames the value: checked_integer gives this key its own treatment, and 2
    // does not come out as 2.
    case K::KLONDIKE_DRAW_CARD_AMOUNT: return IntegerRule{1, 3, true};
    case K::GLOBAL_SESSION_COUNT:
    case K::SETTING_REWARDEDADS_WATCHED_TODAY: return IntegerRule{0, kIntLimit, false};
    case K::SETTING_GLOBAL_CONTROL_PANEL_MODE: return IntegerRule{0, 1, false};
    case K::SETTING_KLONDIKE_ANIMATION_SPEED: return IntegerRule{0, kMaxAnimationSpeedUs, false};
    case K::KLONDIKE_ENDING_ANIMATION: return IntegerRule{0, kIntLimit, true};
    case K::CURRENCY_GLOBAL_COINS: return IntegerRule{0, kMaxTotalCoins, false};
    case K::TOTAL_PLAYER_POINTS: return IntegerRule{0, kMaxTotalLevelPoints, false};
    default: return std::nullopt;
    }
}

// The one conversion of a whole-number key's value: clamped to its range, or its default outside it. The
// draw amount is 1 or 3 only: any number but 1 draws three, as the new-game window shows it. (The
// language index is read by the texts, where an index outside the table shows empty labels.)
std::int64_t checked_integer(const SettingDef& def, const IntegerRule& rule, double value) {
    const auto fallback = static_cast<std::int64_t>(def.default_real);
    // Clamping keys end here: an animation speed of 2500000 becomes 1000000, and a control panel
    // mode of -4 becomes 0.
    if (!rule.default_outside) return ini_to_integer(value, rule.lo, rule.hi, fallback);
    // Clamps to a range one wider on each side, so that a value outside the rule stays
    // recognisable. A game mode of 7 becomes 3, which is above 2 and gives the default 0; clamping
    // straight to 0..2 would have turned it into the valid mode 2. The sums are made in 64 bits,
    // so kIntLimit + 1 does not overflow.
    const std::int64_t n = ini_to_integer(value, rule.lo - 1, rule.hi + 1, fallback);
    // Decided before the range test, which would let 2 through and turn 0 into the default 1. Here
    // 0, 2 and 9 all give 3.
    if (def.key == K::KLONDIKE_DRAW_CARD_AMOUNT) return n == 1 ? 1 : 3;
    if (n < rule.lo || n > rule.hi) return fallback;
    return n;
}

// Unchecked: the key must be a real one, below kSettingCount. The assertion above makes the index
// lead to the right row.
const SettingDef& def_of(SettingKey key) { return kSettingTable[static_cast<std::size_t>(key)]; }

SettingValue default_of(const SettingDef& def) {
    if (def.kind == SettingKind::text) return SettingValue(def.default_text);
    return SettingValue(def.default_real);
}

// A value as the key's kind: a number key given a text that spells no number holds its default, and a
// whole-number key holds its checked integer.
SettingValue to_kind(const SettingDef& def, const SettingValue& value) {
    // A number given to a text key is stored as its formatted text; texts are not checked further.
    if (def.kind == SettingKind::text) return value.as_string();
    // A text may spell the number, so "3" works for a number key as 3 does.
    std::optional<double> number = value.is_text() ? ini_parse_real(value.as_string()) : value.as_real();
    // Infinity and NaN are refused here, before integer_rule is asked, so no number key can hold
    // them.
    if (!number || !std::isfinite(*number)) return default_of(def);
    if (auto rule = integer_rule(def.key)) return SettingValue(checked_integer(def, *rule, *number));
    return SettingValue(*number);
}

SettingValue read_setting(const IniFile& file, const SettingDef& def) {
    if (def.kind == SettingKind::text) {
        return file.read_string(def.section, def.name, std::string(def.default_text));
    }
    // The file's number goes through the same check as a setter's, so a value edited in the file
    // cannot get past the ranges.
    return to_kind(def, file.read_real(def.section, def.name, def.default_real));
}

void write_setting(IniFile& file, const SettingDef& def, const SettingValue& value) {
    // The row's kind decides how the value is written, matching the way read_setting will read it
    // back.
    if (def.kind == SettingKind::text) {
        file.write_string(def.section, def.name, value.as_string());
    } else {
        file.write_real(def.section, def.name, value.as_real());
    }
}

// The held values for the whole run, and the setter hooks.
struct SettingsState {
    // Indexed by the key's number, like the table.
    std::array<SettingValue, kSettingCount> values;
    SettingsHooks hooks;

    SettingsState() {
        // Gives each slot a value of its key's kind from the start, so a getter called before
        // load_settings finds the default.
        for (const auto& def : kSettingTable) values[static_cast<std::size_t>(def.key)] = default_of(def);
    }
};

SettingsState& settings_state(Runtime& rt) { return rt.state<SettingsState>(); }

// Returns a reference into the state, so an assignment to it changes the held value without saving
// it or running the checks. Callers pass it values already brought to the key's kind.
SettingValue& held(Runtime& rt, SettingKey key) { return settings_state(rt).values[static_cast<std::size_t>(key)]; }

// Anything but zero counts as on, so a stored 2 or -1 reads as true.
bool get_flag(Runtime& rt, SettingKey key) { return get_setting_value(rt, key).as_real() != 0; }

void set_flag(Runtime& rt, SettingKey key, bool on) { set_setting_value(rt, key, on ? 1 : 0); }

// Held whole-number values are already checked; any other number key is clamped to int.
int get_int(Runtime& rt, SettingKey key) {
    // Limited before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    return static_cast<int>(ini_to_integer(get_setting_value(rt, key).as_real(), INT_MIN, INT_MAX, 0));
}

// Sets a switch, then hands the stored value to its hook (a copy, so a hook may replace itself).
void set_flag_with_hook(Runtime& rt, SettingKey key, bool on, std::function<void(bool)> SettingsHooks::*hook) {
    // The new value is held and written before the hook runs, so a hook that reads the setting
    // sees the new state. The hook runs at every call, even when the switch already had that
    // value.
    set_flag(rt, key, on);
    auto fn = settings_state(rt).hooks.*hook;
    // An empty hook is skipped, as calling an empty std::function would throw.
    if (fn) fn(get_flag(rt, key));
}

} // namespace

// ---- Values --------------------------------------------------------------------------------------

double SettingValue::as_real() const {
    if (const double* number = std::get_if<double>(&m_value)) return *number;
    // Text that spells no number counts as 0 here, not as the key's default; to_kind parses the
    // text itself to tell the two cases apart.
    return ini_parse_real(std::get<std::string>(m_value)).value_or(0.0);
}

std::string SettingValue::as_string() const {
    if (const std::string* text = std::get_if<std::string>(&m_value)) return *text;
    // The counterpart of as_real: a held number is given as text in the format of the save file's
    // number functions.
    return ini_format_real(std::get<double>(m_value));
}

SettingsHooks& settings_hooks(Runtime& rt) { return settings_state(rt).hooks; }

// ---- Table lookups -------------------------------------------------------------------------------

std::string_view setting_name(SettingKey key) { return def_of(key).name; }

std::optional<SettingKey> find_setting_key(std::string_view name) {
    // A plain search for the exact name, case included. The functions that take a name go through
    // here and then use the version that takes a key.
    for (const auto& def : kSettingTable) {
        if (def.name == name) return def.key;
    }
    return std::nullopt;
}

SettingKind get_setting_kind(SettingKey key) { return def_of(key).kind; }

// ---- The registry --------------------------------------------------------------------------------

void load_settings(Runtime& rt) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    // Changes memory only: a value corrected by to_kind stays uncorrected in the file until that
    // key is next saved. No hook is called for the loaded values, and the whole table is read in
    // one opening.
    for (const auto& def : kSettingTable) held(rt, def.key) = read_setting(file, def);
    CLOSE_SAVE_FILE(rt);
}

std::string get_setting_section(Runtime& rt, SettingKey key) { return std::string(def_of(key).section); }

SettingValue get_setting_default_value(Runtime& rt, SettingKey key) { return default_of(def_of(key)); }

// Returns a copy from memory; the save file is not opened, so a getter may be called while another
// routine has it open.
SettingValue get_setting_value(Runtime& rt, SettingKey key) { return held(rt, key); }

void set_setting_value(Runtime& rt, SettingKey key, const SettingValue& value) {
    // Held first, because save_setting writes what is held. The file thus gets the checked value:
    // setting the draw amount to 2 stores 3.
    held(rt, key) = to_kind(def_of(key), value);
    save_setting(rt, key);
}

void save_setting(Runtime& rt, SettingKey key) {
    // Must not be called while the caller has the file open, since opens are not meant to nest.
    // One call changes one key; the commit follows the file's own rules.
    IniFile& file = OPEN_SAVE_FILE(rt);
    write_setting(file, def_of(key), held(rt, key));
    CLOSE_SAVE_FILE(rt);
}

std::optional<std::string> get_setting_section(Runtime& rt, std::string_view name) {
    auto key = find_setting_key(name);
    // An unknown name gives nothing, which a caller can tell from a setting whose value is empty
    // or 0.
    if (!key) return std::nullopt;
    return get_setting_section(rt, *key);
}

std::optional<SettingValue> get_setting_default_value(Runtime& rt, std::string_view name) {
    auto key = find_setting_key(name);
    if (!key) return std::nullopt;
    return get_setting_default_value(rt, *key);
}

std::optional<SettingValue> get_setting_value(Runtime& rt, std::string_view name) {
    auto key = find_setting_key(name);
    if (!key) return std::nullopt;
    return get_setting_value(rt, *key);
}

void set_setting_value(Runtime& rt, std::string_view name, const SettingValue& value) {
    if (auto key = find_setting_key(name)) {
        set_setting_value(rt, *key, value);
        return;
    }
    // Reached only with an unknown name: the value is dropped, and this call too finds no key to
    // write.
    save_setting(rt, name);
}

// A name outside the table writes nothing; the file is still opened and closed, unchanged.
void save_setting(Runtime& rt, std::string_view name) {
    if (auto key = find_setting_key(name)) {
        save_setting(rt, *key);
        return;
    }
    OPEN_SAVE_FILE(rt);
    CLOSE_SAVE_FILE(rt);
}

// ---- Switches with their setter hooks ------------------------------------------------------------

bool get_setting_no_more_moves(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_NO_MORE_MOVES); }
void set_setting_no_more_moves(Runtime& rt, bool on) {
    set_flag(rt, K::SETTING_KLONDIKE_NO_MORE_MOVES, on);
    // Unlike the other hooks this one takes no argument and is called only when the switch ends up
    // on, so set_flag_with_hook does not fit. It is copied first, so the hook may replace itself
    // while it runs.
    auto fn = settings_hooks(rt).on_no_more_moves_on;
    if (get_setting_no_more_moves(rt) && fn) fn();
}

bool get_setting_solvable_deals(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_SOLVABLE_DEALS); }
void set_setting_solvable_deals(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_KLONDIKE_SOLVABLE_DEALS, on, &SettingsHooks::on_solvable_deals);
}

bool get_setting_tap_to_move(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_TAP_TO_MOVE); }
void set_setting_tap_to_move(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_KLONDIKE_TAP_TO_MOVE, on, &SettingsHooks::on_tap_to_move);
}

bool get_setting_hold_undo(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_HOLD_UNDO); }
// Saved without a hook, so nothing is told of the change; code that depends on it has to read the
// switch when it needs it.
void set_setting_hold_undo(Runtime& rt, bool on) { set_flag(rt, K::SETTING_KLONDIKE_HOLD_UNDO, on); }

bool get_setting_swipe_gestures(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_SWIPE_GESTURES); }
void set_setting_swipe_gestures(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_KLONDIKE_SWIPE_GESTURES, on, &SettingsHooks::on_swipe_gestures);
}

bool get_setting_auto_complete(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_AUTO_COMPLETE); }
void set_setting_auto_complete(Runtime& rt, bool on) { set_flag(rt, K::SETTING_KLONDIKE_AUTO_COMPLETE, on); }

bool get_setting_ending_animation(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_ENDING_ANIMATION); }

// Always within 0 to kMaxAnimationSpeedUs, because the value was clamped when it was loaded or
// set; the int therefore loses nothing.
std::int64_t get_setting_animation_speed(Runtime& rt) { return get_int(rt, K::SETTING_KLONDIKE_ANIMATION_SPEED); }
void set_setting_ending_animation(Runtime& rt, bool on) { set_flag(rt, K::SETTING_KLONDIKE_ENDING_ANIMATION, on); }

bool get_setting_auto_hints(Runtime& rt) { return get_flag(rt, K::SETTING_KLONDIKE_AUTO_HINTS); }
void set_setting_auto_hints(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_KLONDIKE_AUTO_HINTS, on, &SettingsHooks::on_auto_hints);
}

bool get_setting_sound(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_SOUND); }
void set_setting_sound(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_GLOBAL_SOUND, on, &SettingsHooks::on_sound);
}

bool get_setting_android_back_button(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO); }
void set_setting_android_back_button(Runtime& rt, bool on) {
    set_flag_with_hook(rt, K::SETTING_GLOBAL_ANDROID_BACK_BUTTON_UNDO, on, &SettingsHooks::on_android_back_button);
}

bool get_setting_vibration(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_VIBRATION); }
void set_setting_vibration(Runtime& rt, bool on) { set_flag(rt, K::SETTING_GLOBAL_VIBRATION, on); }

// ---- Coins, level points and launches ------------------------------------------------------------

double get_total_coins(Runtime& rt) { return get_setting_value(rt, K::CURRENCY_GLOBAL_COINS).as_real(); }
void set_total_coins(Runtime& rt, double coins) {
    // A negative total becomes 0. With 0.0 as the first argument std::max also turns NaN into 0,
    // since the comparison with NaN is false. The upper limit, kMaxTotalCoins, is applied later by
    // to_kind.
    set_setting_value(rt, K::CURRENCY_GLOBAL_COINS, std::max(0.0, coins));
}
// A negative amount spends coins but cannot leave a debt: 30 coins and an amount of -50 give 0.
// Whether there is enough must be tested by the caller beforehand, as nothing is reported here.
void add_to_total_coins(Runtime& rt, double amount) { set_total_coins(rt, get_total_coins(rt) + amount); }

double get_total_level_points(Runtime& rt) { return get_setting_value(rt, K::TOTAL_PLAYER_POINTS).as_real(); }
void set_total_level_points(Runtime& rt, double points) {
    // Kept within 0 and kMaxTotalLevelPoints in the same two steps as the coins.
    set_setting_value(rt, K::TOTAL_PLAYER_POINTS, std::max(0.0, points));
}
void add_to_total_level_points(Runtime& rt, double amount) {
    set_total_level_points(rt, get_total_level_points(rt) + amount);
}

int get_session_count(Runtime& rt) { return get_int(rt, K::GLOBAL_SESSION_COUNT); }
// A negative count is clamped to 0 by the key's rule.
void set_session_count(Runtime& rt, int count) { set_setting_value(rt, K::GLOBAL_SESSION_COUNT, count); }
// At its top the count steps back by five instead of stopping, so it never overflows and every fifth
// launch still falls on a multiple of five (the rate prompt's rule).
void increment_session_count(Runtime& rt) {
    constexpr int kCycle = 5;
    // For example, a held 2147483646 gives a next of 2147483647, which is over the limit and
    // becomes 2147483642. Both leave 2 when divided by five, so the multiple of five comes three
    // launches later, at 2147483645, just as the rhythm demands.
    const std::int64_t next = static_cast<std::int64_t>(get_session_count(rt)) + 1;
    set_session_count(rt, static_cast<int>(next > kIntLimit ? next - kCycle : next));
}

// ---- Table, theme and game mode ------------------------------------------------------------------

bool is_player_left_handed(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_LEFTY); }

// This id and the two below are free text from the file, not compared with any list here, so a
// caller must be ready for an id it does not know.
std::string get_current_deck_id(Runtime& rt) { return get_setting_value(rt, K::SETTING_GLOBAL_THEME_DECK_ID).as_string(); }
std::string get_current_cardback_id(Runtime& rt) {
    return get_setting_value(rt, K::SETTING_GLOBAL_THEME_CARDBACK_ID).as_string();
}
std::string get_current_background_id(Runtime& rt) {
    return get_setting_value(rt, K::SETTING_GLOBAL_THEME_BACKGROUND_ID).as_string();
}

// Gives 1 or 3 and nothing else, by the rule in checked_integer.
int get_draw_amount(Runtime& rt) { return get_int(rt, K::KLONDIKE_DRAW_CARD_AMOUNT); }
std::string get_game_mode(Runtime& rt) { return get_setting_value(rt, K::GLOBAL_GAME_MODE).as_string(); }
int get_game_mode_klondike(Runtime& rt) { return get_int(rt, K::KLONDIKE_GAME_MODE); }

bool is_game_mode_klondike_vegas(Runtime& rt, std::optional<int> mode) {
    // Without a mode the current one is used; a given mode lets a caller ask about one that is not
    // set. Mode 0 is neither of the two tested below.
    int m = mode.value_or(get_game_mode_klondike(rt));
    return m == kModeVegas || m == kModeVegasCumulative;
}

// Narrower than the test above: mode 1 is Vegas without the running total and gives false here.
bool is_vegas_scoring_cumulative(Runtime& rt) { return get_game_mode_klondike(rt) == kModeVegasCumulative; }

bool is_klondike_game_completed(Runtime& rt) { return get_flag(rt, K::KLONDIKE_GAME_COMPLETED); }
void set_klondike_game_completed(Runtime& rt, bool completed) { set_flag(rt, K::KLONDIKE_GAME_COMPLETED, completed); }

int get_setting_control_panel_mode(Runtime& rt) { return get_int(rt, K::SETTING_GLOBAL_CONTROL_PANEL_MODE); }
void set_setting_control_panel_mode(Runtime& rt, int mode) {
    // Only 0 and 1 can be held: a mode of 5 is stored as 1.
    set_setting_value(rt, K::SETTING_GLOBAL_CONTROL_PANEL_MODE, mode);
}

// ---- Rewarded adverts, rate prompt and language prompt -------------------------------------------

double rewardedads_get_last_timestamp(Runtime& rt) {
    return get_setting_value(rt, K::SETTING_REWARDEDADS_LAST_TIMESTAMP).as_real();
}

void rewardedads_set_last_timestamp(Runtime& rt, std::optional<double> date) {
    // The clock belongs to the engine, so a call with neither a date nor an engine must stop here
    // and keep the old stamp. With a date given, no engine is needed.
    if (!date && !rt.has_engine()) {
        rt.log("rewarded adverts: no clock to stamp the day with");
        return;
    }
    // The clock is asked only when no date was given, the case in which the test above has made
    // sure of an engine.
    double stamp = date ? *date : rt.engine().datetime_now_local();
    set_setting_value(rt, K::SETTING_REWARDEDADS_LAST_TIMESTAMP, stamp);
}

int rewardedads_get_watched_today(Runtime& rt) { return get_int(rt, K::SETTING_REWARDEDADS_WATCHED_TODAY); }
void rewardedads_set_watched_today(Runtime& rt, int watched) {
    // Clamped like the session count, so a negative number is stored as 0.
    set_setting_value(rt, K::SETTING_REWARDEDADS_WATCHED_TODAY, watched);
}

// On in a new save file, as its row's default is 1; the coin prize below starts as not given.
bool rate_get_prompt_status(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_RATE_PROMPT); }
void rate_set_prompt_status(Runtime& rt, bool on) { set_flag(rt, K::SETTING_GLOBAL_RATE_PROMPT, on); }
bool rate_is_coin_prize_given(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN); }
void rate_set_coin_prize_given(Runtime& rt, bool given) { set_flag(rt, K::SETTING_GLOBAL_RATE_COIN_PRIZE_GIVEN, given); }

bool window_language_get_prompt_status(Runtime& rt) { return get_flag(rt, K::SETTING_GLOBAL_LANGUAGE_PROMPT); }
void window_language_set_prompt_status(Runtime& rt, bool on) { set_flag(rt, K::SETTING_GLOBAL_LANGUAGE_PROMPT, on); }

} // namespace kl
