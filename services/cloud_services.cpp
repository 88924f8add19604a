#include "services/cloud_services.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"
#include "platform/service_answers.hpp"
#include "platform/service_layers.hpp"
#include "services/game_services.hpp"

namespace kl {

namespace PG = play_games_answer;
namespace GC = game_center_answer;

// ---- Shared ------------------------------------------------------------------------------------------

void cloud_services_controller::on_create() {
    persistent = true;
    visible = false;
}

void cloud_services_controller::on_async(const AsyncEvent& event) {
    const nlohmann::json* map = service_answer(event, kGameServiceAnswer);
    if (!map) return;
    const std::string type = answer_type(*map);
    if (!type.empty()) on_answer(type, *map);
}

// ---- Android -----------------------------------------------------------------------------------------

void Cloud_Services_Android::on_create() {
    cloud_services_controller::on_create();
    if (gc_get_logged_in_before(rt()) && !gc_gps_get_player_logged_in(rt())) SignIntoLeaderboardServices(rt());
}

void Cloud_Services_Android::signed_in() {
    Runtime& r = rt();
    SubmitLeaderboards(r);
    SubmitAchievements(r);
    gc_set_logged_in_before(r);
    gc_gps_set_player_logged_in(r, true);
    PlayGamesServices& service = play_games(r);
    service.request_current_player();
    service.request_current_player_id();
    service.request_player_stats();
    gc_open_view_of_stage(r);
}

void Cloud_Services_Android::on_answer(const std::string& type, const nlohmann::json& map) {
    Runtime& r = rt();
    if (type == PG::auth_state) {
        if (fails_only_when_false(map)) play_games(r).sign_in();
        else r.log("game services: the authentication state was not answered");
    } else if (type == PG::sign_in) {
        if (succeeds_only_when_true(map)) signed_in();
        else r.log("game services: sign-in failed");
    } else if (type == PG::player) {
        if (!fails_only_when_false(map)) return;
        const auto player = answer_json(map, "player");
        if (!player) return;
        if (const auto id = answer_text(*player, "playerId")) gc_set_gamecenter_id(r, *id);
        if (const auto name = answer_text(*player, "displayName")) gc_set_gamecenter_name(r, *name);
    } else if (type == PG::player_id) {
        if (!fails_only_when_false(map)) return;
        if (const auto id = answer_text(map, "playerID")) gc_set_gamecenter_id(r, *id);
    } else if (type == PG::player_stats || type == PG::score_submitted || type == PG::achievement_unlocked ||
               type == PG::snapshot_deleted) {
        r.log("game services: " + type);
    }
}

// ---- iOS ---------------------------------------------------------------------------------------------

void Cloud_Services_IOS::on_create() {
    cloud_services_controller::on_create();
    if (gc_get_logged_in_before(rt()) && !IsLeaderboardServicesSignedIn(rt())) SignIntoLeaderboardServices(rt());
    save_game_to_cloud(rt());
}

void Cloud_Services_IOS::on_answer(const std::string& type, const nlohmann::json& map) {
    Runtime& r = rt();
    if (type == GC::authenticated) {
        if (answer_truth(map, "success") != Truth::yes) return;
        SubmitLeaderboards(r);
        SubmitAchievements(r);
        gc_set_logged_in_before(r);
        gc_open_view_of_stage(r);
    }
}

// ---- Starting ----------------------------------------------------------------------------------------

void cloud_services_init(Runtime& rt) {
    Engine& engine = rt.engine();
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games:
        if (!engine.any<Cloud_Services_Android>()) engine.create<Cloud_Services_Android>(0, 0, 0);
        break;
    case GameServiceKind::game_center:
        if (!engine.any<Cloud_Services_IOS>()) engine.create<Cloud_Services_IOS>(0, 0, 0);
        break;
    case GameServiceKind::none: break;
    }
}

void save_game_to_cloud(Runtime& rt) {
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games: play_games(rt).list_saved_games(true); break;
    case GameServiceKind::game_center: game_center(rt).fetch_saved_games(); break;
    case GameServiceKind::none: break;
    }
}

} // namespace kl
