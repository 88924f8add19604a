#pragma once
// The identifiers the platform services are reached with: advert units, the mediation partner's
// placements, the eight leaderboards and one achievement per theme. They are configuration: a phone build
// hands in its own with set_services_config; this build carries plain placeholders, so no real account's
// id is written into the code or the save file.
#include <array>
#include <map>
#include <string>

namespace kl {

class Runtime;

inline constexpr int kLeaderboardCount = 8;
inline constexpr int kPartnerPlacementCount = 8;

struct ServicesConfig {
    std::string rewarded_unit_android;
    std::string rewarded_unit_ios;
    std::string rewarded_unit_desktop; // the desktop's stand-in advert service
    std::array<std::string, kPartnerPlacementCount> partner_placements_ios;
    // In the order the leaderboards are submitted (see game_services.hpp); one set serves every platform.
    std::array<std::string, kLeaderboardCount> leaderboards;
    // Theme id to achievement id, per service.
    std::map<std::string, std::string, std::less<>> achievements_android;
    std::map<std::string, std::string, std::less<>> achievements_ios;
};

// The placeholders of this build.
ServicesConfig placeholder_services_config();

const ServicesConfig& services_config(Runtime& rt);
void set_services_config(Runtime& rt, ServicesConfig config);

} // namespace kl
