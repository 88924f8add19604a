/*
 * Keeps one slot for each service in the runtime's own state and fills an empty slot when it is
 * first asked for, so callers always get a layer. Setters replace what a slot holds.
 */
#include "platform/service_layers.hpp"

#include "engine/runtime.hpp"
#include "platform/desktop_services.hpp"
#include "platform/scripted_services.hpp"

namespace kl {

namespace {

struct ServiceLayers {
    std::unique_ptr<AdvertSdk> adverts;
    std::unique_ptr<PlayGamesServices> play_games;
    std::unique_ptr<GameCenterServices> game_center;
};

ServiceLayers& layers(Runtime& rt) { return rt.state<ServiceLayers>(); }

template <class Layer, class Desktop, class Silent>
Layer& layer_or_default(Runtime& rt, std::unique_ptr<Layer>& slot) {
    // The system is looked at only while the slot is empty; after that the layer stays until a
    // setter replaces it.
    if (!slot) {
        if (rt.os() == OsType::desktop) slot = std::make_unique<Desktop>(rt);
        else slot = std::make_unique<Silent>(rt);
    }
    return *slot;
}

} // namespace

AdvertSdk& advert_sdk(Runtime& rt) {
    return layer_or_default<AdvertSdk, DesktopAdvertSdk, ScriptedAdvertSdk>(rt, layers(rt).adverts);
}

PlayGamesServices& play_games(Runtime& rt) {
    return layer_or_default<PlayGamesServices, DesktopPlayGames, ScriptedPlayGames>(rt, layers(rt).play_games);
}

// The desktop plays the Android part with its own stand-in; iOS's service has no desktop stand-in.
GameCenterServices& game_center(Runtime& rt) {
    auto& slot = layers(rt).game_center;
    if (!slot) slot = std::make_unique<ScriptedGameCenter>(rt);
    return *slot;
}

// Replacing a layer destroys the old one, so references from advert_sdk must not be kept across
// this. A null pointer empties the slot, and the next request makes the default again.
void set_advert_sdk(Runtime& rt, std::unique_ptr<AdvertSdk> sdk) { layers(rt).adverts = std::move(sdk); }
void set_play_games(Runtime& rt, std::unique_ptr<PlayGamesServices> services) {
    layers(rt).play_games = std::move(services);
}
void set_game_center(Runtime& rt, std::unique_ptr<GameCenterServices> services) {
    layers(rt).game_center = std::move(services);
}

} // namespace kl
