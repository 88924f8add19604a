/*
 * Supplies the advert, leaderboard and achievement ids that the services use. The configuration
 * lives in the runtime's state: the first read fills it with placeholders unless
 * set_services_config has already stored one.
 */
#include "services/services_config.hpp"

#include <optional>
#include <string_view>

#include "engine/runtime.hpp"

namespace kl {

namespace {

struct ServicesConfigState {
    // Empty until the first read or set, which tells "not configured yet" from a configuration
    // whose fields are blank.
    std::optional<ServicesConfig> config;
};

// The names of the eight leaderboards, in submission order; the placeholders are built from them.
constexpr std::array<std::string_view, kLeaderboardCount> kLeaderboardNames = {
    "best_score_normal_1", "best_score_normal_3", "best_score_vegas_cum", "best_time_normal_1",
    "best_time_normal_3",  "best_time_vegas_1",   "best_time_vegas_3",    "total_time_played",
};

// Game Center's achievement id of each theme that has one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kIosAchievements = {{
    {"main", "tavelo_ach_deck.blues"},
    {"roses", "tavelo_ach_deck.classic"},
    {"sunflower", "tavelo_ach_deck.symbol_stack"},
    {"western", "tavelo_ach_deck.western"},
    {"pixel", "tavelo_ach_deck.pixel"},
    {"classic", "tavelo_ach_deck.traditional"},
    {"cat", "tavelo_ach_deck.iconic"},
    {"neon", "tavelo_ach_deck.neon"},
    {"autumn", "tavelo_ach_deck.vogue"},
    {"wiggly", "tavelo_ach_deck.wiggly"},
    {"notebook", "tavelo_ach_deck.noted"},
    {"anime", "tavelo_ach_deck.sharp"},
    {"blue", "tavelo_ach_deck.classic_mystic"},
    {"retrowave", "tavelo_ach_deck.sunset_drive"},
    {"comic", "tavelo_ach_deck.comic"},
    {"chalk", "tavelo_ach_deck.chalk"},
}};

} // namespace

ServicesConfig placeholder_services_config() {
    ServicesConfig c;
    c.rewarded_unit_android = "placeholder-rewarded-unit-android";
    c.rewarded_unit_ios = "placeholder-rewarded-unit-ios";
    c.rewarded_unit_desktop = "placeholder-rewarded-unit-desktop";
    for (std::size_t i = 0; i < c.partner_placements_ios.size(); ++i)
        c.partner_placements_ios[i] = "placeholder-partner-placement-" + std::to_string(i + 1);
    // Names and ids share the index: slot 3 becomes "placeholder-leaderboard-best_time_normal_1",
    // matching the fourth value that is submitted.
    for (std::size_t i = 0; i < c.leaderboards.size(); ++i)
        c.leaderboards[i] = "placeholder-leaderboard-" + std::string(kLeaderboardNames[i]);
    // One list feeds both tables, so a theme has an id on both services or on neither. The Android
    // id is made from the theme's name: "cat" gives "placeholder-achievement-cat".
    for (const auto& [theme, ios_id] : kIosAchievements) {
        c.achievements_ios.emplace(theme, ios_id);
        c.achievements_android.emplace(theme, "placeholder-achievement-" + std::string(theme));
    }
    return c;
}

// The reference points into the stored state, so fetch it again after set_services_config instead
// of holding on to strings from before.
const ServicesConfig& services_config(Runtime& rt) {
    auto& state = rt.state<ServicesConfigState>();
    if (!state.config) state.config = placeholder_services_config();
    return *state.config;
}

// Replaces the configuration as a whole; fields left empty are not filled in from the
// placeholders.
void set_services_config(Runtime& rt, ServicesConfig config) {
    rt.state<ServicesConfigState>().config = std::move(config);
}

} // namespace kl
