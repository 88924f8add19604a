/*
 * Receives the game service's asynchronous answers, completes sign-ins and moves the cloud sync
 * from one answer to the next. on_async hands an answer with a type to on_answer, where the
 * Android or iOS controller picks the handler, which may send the next request. Android goes
 * through list, open and commit and counts its restarts in sync_restarts, while iOS goes through
 * fetch, load and save over numbered slots. Both merge through prepare_cloud_save_string, so
 * merged data collects in the save file and not in the controllers. cloud_services_init creates
 * the controller, and save_game_to_cloud starts a sync.
 */
#include "services/cloud_services.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"
#include "platform/service_answers.hpp"
#include "platform/service_layers.hpp"
#include "services/cloud_save.hpp"
#include "services/game_services.hpp"

namespace kl {

namespace PG = play_games_answer;
namespace GC = game_center_answer;

namespace {

const std::string kSaveName(kCloudSaveName);
const std::string kSaveDescription(kCloudSaveDescription);

// An element of a listing: an object, or the JSON text of one.
std::optional<nlohmann::json> listed_object(const nlohmann::json& element) {
    if (element.is_object()) return element;
    if (!element.is_string()) return std::nullopt;
    // An element given as text must itself parse to an object; anything else gives nothing, which
    // the caller treats as an unreadable listing.
    auto parsed = parse_json_text(element.get_ref<const std::string&>());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// Whether a listing names the saved game; nothing when it cannot be read to the end of its search.
std::optional<bool> listing_names_save(const nlohmann::json& map, std::string_view list_key, std::string_view name_key,
                                       bool (*matches)(std::string_view)) {
    // The three results matter to the callers: true opens or loads, false creates, and nothing
    // stops the sync. The search ends at the first match, so a bad element after the saved game
    // does no harm, while one before it makes the result nothing. An empty list is readable and
    // gives false.
    const auto list = answer_json(map, list_key);
    if (!list || !list->is_array()) return std::nullopt;
    for (const nlohmann::json& element : *list) {
        const auto object = listed_object(element);
        if (!object) return std::nullopt;
        const auto name = answer_text(*object, name_key);
        if (!name) return std::nullopt;
        if (matches(*name)) return true;
    }
    return false;
}

bool is_android_save_name(std::string_view name) { return name == kCloudSaveName; }

} // namespace

std::string icloud_slot_name(int slot) { return kSaveName + std::to_string(slot); }

// Drops everything but letters before comparing, so "TaveloData3" matches and "TaveloData3b" does
// not. The digits are not checked, so a number outside the six slots matches too.
bool is_cloud_save_slot_name(std::string_view name) {
    std::string letters;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    return letters == kCloudSaveName;
}

// ---- Shared ------------------------------------------------------------------------------------------

void cloud_services_controller::on_create() {
    persistent = true;
    visible = false;
}

// Events that service_answer does not recognise give a null pointer and are dropped before any
// type is read.
void cloud_services_controller::on_async(const AsyncEvent& event) {
    const nlohmann::json* map = service_answer(event, kGameServiceAnswer);
    if (!map) return;
    const std::string type = answer_type(*map);
    if (!type.empty()) on_answer(type, *map);
}

// ---- Android -----------------------------------------------------------------------------------------

void Cloud_Services_Android::on_create() {
    cloud_services_controller::on_create();
    // Signs in unprompted only when an earlier sign-in was recorded and the player is not already
    // marked as logged in; signed_in() sets both of these marks.
    if (gc_get_logged_in_before(rt()) && !gc_gps_get_player_logged_in(rt())) SignIntoLeaderboardServices(rt());
}

// Scores and achievements are submitted as soon as the sign-in is known to have worked. The
// player's details are only requested here; on_answer stores the id and name when they arrive.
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
    // Sign-in, creation and commit are tested with succeeds_only_when_true, while the answers that
    // deliver data or a state use fails_only_when_false. Keep the two apart when adding a type.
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
        // The id and the name are stored independently, so an answer with only one of them still
        // updates that one.
        if (const auto id = answer_text(*player, "playerId")) gc_set_gamecenter_id(r, *id);
        if (const auto name = answer_text(*player, "displayName")) gc_set_gamecenter_name(r, *name);
    } else if (type == PG::player_id) {
        if (!fails_only_when_false(map)) return;
        if (const auto id = answer_text(map, "playerID")) gc_set_gamecenter_id(r, *id);
    } else if (type == PG::snapshots_listed) {
        listed(map);
    } else if (type == PG::snapshot_created) {
        // Nothing is merged at this point. Listing again finds the new saved game and opens it,
        // and the merge happens in opened().
        if (succeeds_only_when_true(map)) restart_sync("a saved game was made");
        else r.log("cloud save: the saved game could not be made");
    } else if (type == PG::snapshot_opened) {
        opened(map);
    } else if (type == PG::snapshot_committed) {
        // A failed commit goes back to the listing, so the cloud's copy is opened and merged
        // afresh before the next attempt. Success clears the count for later syncs.
        if (succeeds_only_when_true(map)) sync_restarts = 0;
        else restart_sync("the commit failed");
    } else if (type == PG::player_stats || type == PG::score_submitted || type == PG::achievement_unlocked ||
               type == PG::snapshot_deleted) {
        r.log("game services: " + type);
    }
}

void Cloud_Services_Android::start_sync() {
    sync_restarts = 0;
    play_games(rt()).list_saved_games(true);
}

void Cloud_Services_Android::restart_sync(const char* why) {
    // Bounds the loop of listing, opening and committing. If creating the saved game uses the
    // first restart, two failed commits use the second and third, and another failure stops the
    // sync. The count stays at its limit until start_sync() or a finished sync resets it.
    if (sync_restarts >= kMaxSyncRestarts) {
        rt().log(std::string("cloud save: ") + why + "; the sync stops until the next trigger");
        return;
    }
    ++sync_restarts;
    play_games(rt()).list_saved_games(true);
}

void Cloud_Services_Android::listed(const nlohmann::json& map) {
    if (!fails_only_when_false(map)) {
        rt().log("cloud save: the saved games could not be listed");
        return;
    }
    const std::optional<bool> found = listing_names_save(map, "snapshots", "uniqueName", is_android_save_name);
    // Must be tested before *found: treating an unreadable listing as false would create a new
    // saved game although one may exist.
    if (!found) {
        rt().log("cloud save: the listing does not say which saved games there are; nothing is written");
        return;
    }
    if (*found) play_games(rt()).open_saved_game(kSaveName);
    else play_games(rt()).commit_new_saved_game(kSaveName, kSaveDescription, "", "");
}

// The cloud's data is merged in; the merged document goes back only when it differs from the cloud's.
void Cloud_Services_Android::opened(const nlohmann::json& map) {
    if (!fails_only_when_false(map)) {
        rt().log("cloud save: the saved game could not be opened");
        return;
    }
    std::string data;
    // An answer without "data" leaves the text empty. It then decodes as no data, so the local
    // document is what gets committed.
    if (const auto it = map.find("data"); it != map.end()) {
        if (!it->is_string()) {
            rt().log("cloud save: the saved game's data is no text; nothing is written");
            return;
        }
        data = it->get<std::string>();
    }
    const std::string document = prepare_cloud_save_string(rt(), data);
    // Comparing plain text works because serialising equal data gives equal text. A match means
    // the cloud already holds the merged result, so nothing is committed and the sync counts as
    // finished.
    if (document == data) {
        play_games(rt()).discard_saved_game(kSaveName);
        sync_restarts = 0;
        return;
    }
    play_games(rt()).commit_and_close(kSaveName, kSaveDescription, document, "");
}

// ---- iOS ---------------------------------------------------------------------------------------------

void Cloud_Services_IOS::on_create() {
    cloud_services_controller::on_create();
    if (gc_get_logged_in_before(rt()) && !IsLeaderboardServicesSignedIn(rt())) SignIntoLeaderboardServices(rt());
    // The fetch is requested at once and does not wait for the answer to the sign-in above.
    save_game_to_cloud(rt());
}

void Cloud_Services_IOS::on_answer(const std::string& type, const nlohmann::json& map) {
    Runtime& r = rt();
    // Only a clear yes counts as success here. The conflict branch does not look at it, and
    // conflict_versions() makes the test itself.
    const bool success = answer_truth(map, "success") == Truth::yes;
    if (type == GC::authenticated) {
        if (!success) return;
        SubmitLeaderboards(r);
        SubmitAchievements(r);
        gc_set_logged_in_before(r);
        gc_open_view_of_stage(r);
    } else if (type == GC::saves_fetched) {
        if (success) fetched(map);
        else r.log("cloud save: the slots could not be fetched");
    } else if (type == GC::slot_loaded) {
        if (!success) return;
        // Each loaded slot is merged and followed by a save. Since merges add up in the save file,
        // the document saved after the last slot holds the data of the earlier ones too. The
        // target slot is read anew for each save.
        const std::optional<std::string> data = answer_text(map, "data");
        game_center(r).save_slot(current_slot_name(), prepare_cloud_save_string(r, data));
    } else if (type == GC::slot_saved) {
        if (success) store_icloud_can_ios_save_slot_increment(r);
    } else if (type == GC::conflict) {
        const auto ind = map.find("conflict_ind");
        if (ind == map.end()) r.log("cloud save: a conflict without its index is left as it is");
        else game_center(r).load_conflicting_versions(*ind);
    } else if (type == GC::conflict_versions) {
        conflict_versions(map);
    } else if (type == GC::conflict_resolved || type == GC::slot_modified || type == GC::slot_deleted) {
        r.log("cloud save: " + type);
    }
}

std::string Cloud_Services_IOS::current_slot_name() { return icloud_slot_name(get_icloud_current_ios_save_slot(rt())); }

void Cloud_Services_IOS::fetched(const nlohmann::json& map) {
    const std::optional<bool> found = listing_names_save(map, "slots", "name", is_cloud_save_slot_name);
    if (!found) {
        rt().log("cloud save: the fetch does not say which slots there are; nothing is written");
        return;
    }
    GameCenterServices& service = game_center(rt());
    // One matching name is enough to request all six slots, 0 to 5. A slot whose load reports no
    // success is dropped in on_answer. Without any match, the local document goes to slot 0.
    if (*found) {
        for (int slot = 0; slot < kIcloudSlotCount; ++slot) service.load_slot(icloud_slot_name(slot));
    } else {
        service.save_slot(icloud_slot_name(0), prepare_cloud_save_string(rt(), ""));
    }
}

// Every version of the conflict is merged into the local data first, so the local document that resolves
// it holds them all.
void Cloud_Services_IOS::conflict_versions(const nlohmann::json& map) {
    // Everything is checked before the first merge. A single version that is not text leaves the
    // whole conflict unresolved, because resolving it would replace a version that was never
    // merged.
    const auto ind = map.find("conflict_ind");
    const auto versions = answer_json(map, "data");
    const bool readable = versions && versions->is_array() &&
                          std::all_of(versions->begin(), versions->end(), [](const nlohmann::json& v) { return v.is_string(); });
    if (answer_truth(map, "success") != Truth::yes || ind == map.end() || !readable) {
        rt().log("cloud save: the versions of a conflict could not be read; it is left as it is");
        return;
    }
    // The returned documents are ignored on purpose: what counts is the merge into the save file,
    // from which the resolving document is built after the loop.
    for (const nlohmann::json& version : *versions) prepare_cloud_save_string(rt(), version.get<std::string>());
    game_center(rt()).resolve_conflict(*ind, prepare_cloud_save_string(rt(), ""));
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
    case GameServiceKind::play_games:
        // Going through the controller resets its restart count, which a direct listing would
        // leave as it was. The iOS sync keeps no such count, so its fetch goes straight to the
        // service.
        if (auto* controller = rt.engine().first<Cloud_Services_Android>()) controller->start_sync();
        else play_games(rt).list_saved_games(true);
        break;
    case GameServiceKind::game_center: game_center(rt).fetch_saved_games(); break;
    case GameServiceKind::none: break;
    }
}

} // namespace kl
