#pragma once
// The service layers of this launch: the advert SDK and the two game services. The desktop gets stand-ins
// of its own that answer as the real services do (desktop_services.hpp); a phone build installs its
// adapters, and tests install scripted ones (scripted_services.hpp), with set_*. A layer that nobody
// installed for a phone system is a scripted one that never answers.
#include <memory>

namespace kl {

class AdvertSdk;
class GameCenterServices;
class PlayGamesServices;
class Runtime;

AdvertSdk& advert_sdk(Runtime& rt);
PlayGamesServices& play_games(Runtime& rt);
GameCenterServices& game_center(Runtime& rt);

void set_advert_sdk(Runtime& rt, std::unique_ptr<AdvertSdk> sdk);
void set_play_games(Runtime& rt, std::unique_ptr<PlayGamesServices> services);
void set_game_center(Runtime& rt, std::unique_ptr<GameCenterServices> services);

// Installs a layer of type T made from (rt, args...) and returns it.
template <class T, class Setter, class... Args>
T& install_service_layer(Runtime& rt, Setter setter, Args&&... args) {
    auto layer = std::make_unique<T>(rt, std::forward<Args>(args)...);
    T& ref = *layer;
    setter(rt, std::move(layer));
    return ref;
}

} // namespace kl
