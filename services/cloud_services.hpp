#pragma once
// The game-service controller of the platform: one instance for the whole run that receives every answer
// of the game service, completes sign-ins (services/game_services.hpp) and runs the cloud save sync: load
// the cloud copy, merge it into the save file (services/cloud_save.hpp) and write the merged document
// back. Cloud_Services_Android serves Android and the desktop's stand-in, Cloud_Services_IOS iOS.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

inline constexpr std::string_view kCloudSaveName = "TaveloData";
inline constexpr std::string_view kCloudSaveDescription = "Tavelo Data";

// The answers of the game service reach the controller by their "type"; an answer without one is ignored.
class cloud_services_controller : public Instance {
public:
    void on_create() override;
    void on_async(const AsyncEvent& event) override;

protected:
    virtual void on_answer(const std::string& type, const nlohmann::json& map) = 0;
};

// One saved game, "TaveloData": list, open (the first time: create, list, open), merge, and commit the
// merged document when it differs from the cloud's. A listing that does not say which saved games there
// are is a failure, never "no saved game", so a real copy is never replaced by a new empty one.
class Cloud_Services_Android : public cloud_services_controller {
public:
    // Restarts of a sync from the listing (after a created saved game or a failed commit) before it stops
    // until the next trigger.
    static constexpr int kMaxSyncRestarts = 3;

    void on_create() override;
    // A new trigger starts with a fresh count of restarts.
    void start_sync();

    int sync_restarts = 0;

protected:
    void on_answer(const std::string& type, const nlohmann::json& map) override;

private:
    void signed_in();
    void listed(const nlohmann::json& map);
    void opened(const nlohmann::json& map);
    void restart_sync(const char* why);
};

// Six slots "TaveloData0" to "TaveloData5": fetch, load all six, merge each that answers and save the
// merged local document to the current slot. A conflict is resolved with the local document only after
// every conflicting version has been merged into it.
class Cloud_Services_IOS : public cloud_services_controller {
public:
    void on_create() override;

protected:
    void on_answer(const std::string& type, const nlohmann::json& map) override;

private:
    void fetched(const nlohmann::json& map);
    void conflict_versions(const nlohmann::json& map);
    std::string current_slot_name();
};

// The slot name of a number, "TaveloData0" to "TaveloData5".
std::string icloud_slot_name(int slot);
// Whether a slot name is the game's: its letters alone read "TaveloData".
bool is_cloud_save_slot_name(std::string_view name);

// Creates the controller of the platform's game service unless it exists.
void cloud_services_init(Runtime& rt);
// Starts a sync: Android lists its saved games, iOS fetches its slots.
void save_game_to_cloud(Runtime& rt);

} // namespace kl
