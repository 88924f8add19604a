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

class Cloud_Services_Android : public cloud_services_controller {
public:
    void on_create() override;

protected:
    void on_answer(const std::string& type, const nlohmann::json& map) override;

private:
    void signed_in();
};

class Cloud_Services_IOS : public cloud_services_controller {
public:
    void on_create() override;

protected:
    void on_answer(const std::string& type, const nlohmann::json& map) override;
};

// Creates the controller of the platform's game service unless it exists.
void cloud_services_init(Runtime& rt);
// Starts a sync: Android lists its saved games, iOS fetches its slots.
void save_game_to_cloud(Runtime& rt);

} // namespace kl
