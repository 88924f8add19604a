/*
 * Drives cloud sync through scripted platform services: a test hands in an answer, lets frames
 * run, then checks which calls followed and what the save file holds. On Android a sync lists the
 * saved games, creates the game's own if it is missing, opens it, merges its data and then commits
 * the merged document or discards the opened game. On iOS a launch fetches the slots, loads them,
 * and saves the current slot after each one that answers. Answers that fail or cannot be read must
 * not lead to a write. The last test runs the desktop service, whose file carries the cloud copy
 * from one installation to another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "platform/desktop_services.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"
#include "screen/control_actions.hpp"
#include "services/cloud_save.hpp"
#include "services/cloud_services.hpp"
#include "services/game_services.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"

namespace kl {
namespace {

namespace PG = play_games_answer;
namespace GC = game_center_answer;

constexpr const char* kTwoThemes = "[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\"]\"\n";
// The snapshots value is JSON text inside the JSON answer, so it needs a parse of its own. Another
// saved game stands first, so the right one must be found by name and not by position.
const nlohmann::json kListingWithSave = {{"success", 1},
                                         {"snapshots", R"([{"uniqueName":"Other","description":"x"},)"
                                                       R"({"uniqueName":"TaveloData","description":"Tavelo Data"}])"}};
// Carries a theme and a total that the local save lacks, so one merge leaves a trace in the themes
// and one in the statistics.
const std::string kCloudWithNeon =
    R"({"theme_list_string":"[\"main\",\"neon\"]","klondike":{"stats":[{"total_moves":40}]}})";

// ---- Android ----

class AndroidSync : public test::ServiceTest {
protected:
    // Ends with a sync already under way. The list request is out when a test body begins, so the
    // first answer a test gives is normally the listing and the count of list calls starts at 1.
    void SetUp() override {
        ServiceTest::SetUp();
        write_save(kTwoThemes);
        start(OsType::android);
        service = &scripted_play_games();
        cloud_services_init(rt());
        save_game_to_cloud(rt());
    }
    // Frames run after the answer so that the calls it leads to are recorded before the test
    // looks. Without extra, the answer has no success member, which must count as a failure.
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object()) {
        service->answer(type, std::move(extra));
        frames();
    }
    // Empty text merges nothing, so this gives the document as it stands at the time of the call.
    // After a merge it already includes the cloud's share.
    std::string local_document() { return prepare_cloud_save_string(rt(), ""); }
    ScriptedPlayGames* service = nullptr;
};

// Follows the longest path: an empty listing, a new saved game, a second listing, opening, and the
// commit. The new saved game is made with empty data; the local document goes up only after the
// game has been opened.
TEST_F(AndroidSync, AFirstSyncMakesTheSavedGameListsItOpensItAndCommitsTheLocalDocument) {
    EXPECT_EQ(service->call_lines(), (std::vector<std::string>{"list_saved_games true"}));
    answer(PG::snapshots_listed, {{"success", 1}, {"snapshots", "[]"}});
    ASSERT_EQ(service->count("commit_new_saved_game"), 1);
    EXPECT_EQ(service->last("commit_new_saved_game")->args, (std::vector<std::string>{"TaveloData", "Tavelo Data", "", ""}));
    answer(PG::snapshot_created, {{"success", 1}});
    EXPECT_EQ(service->count("list_saved_games"), 2);
    answer(PG::snapshots_listed, kListingWithSave);
    EXPECT_EQ(service->last("open_saved_game")->args[0], "TaveloData");
    answer(PG::snapshot_opened, {{"success", 1}});
    ASSERT_EQ(service->count("commit_and_close"), 1);
    EXPECT_EQ(service->last("commit_and_close")->args,
              (std::vector<std::string>{"TaveloData", "Tavelo Data", local_document(), ""}));
    // Clears the earlier calls so that anything the commit's answer sets off would stand alone.
    service->clear_calls();
    answer(PG::snapshot_committed, {{"success", 1}});
    EXPECT_TRUE(service->calls().empty()) << "the sync is done";
}

// There is nothing new to send, but the saved game is open and must still be closed. Discarding
// does that without a commit.
TEST_F(AndroidSync, CloudDataEqualToTheMergedDocumentIsNotCommittedAgain) {
    answer(PG::snapshots_listed, kListingWithSave);
    answer(PG::snapshot_opened, {{"success", 1}, {"data", local_document()}});
    EXPECT_EQ(service->count("commit_and_close"), 0);
    EXPECT_EQ(service->count("discard_saved_game"), 1) << "the opened saved game is released";
}

TEST_F(AndroidSync, TheCloudsDataIsMergedAndTheMergedDocumentGoesBack) {
    answer(PG::snapshots_listed, kListingWithSave);
    answer(PG::snapshot_opened, {{"success", 1}, {"data", kCloudWithNeon}});
    EXPECT_NE(save_text().find(R"(\"neon\")"), std::string::npos);
    EXPECT_NE(save_text().find("STAT_TOTAL_MOVES=40"), std::string::npos);
    ASSERT_EQ(service->count("commit_and_close"), 1);
    // Computed after the merge, so the expected text contains neon and the 40 moves as well as the
    // local themes.
    EXPECT_EQ(service->last("commit_and_close")->args[2], local_document());
}

// A repeated answer must do no harm: neon is already in the list, and 40 moves are not more than
// 40.
TEST_F(AndroidSync, TheSameOpenedDataTwiceLeavesWhatOnceLeaves) {
    answer(PG::snapshots_listed, kListingWithSave);
    answer(PG::snapshot_opened, {{"success", 1}, {"data", kCloudWithNeon}});
    const std::string once = save_text();
    answer(PG::snapshot_opened, {{"success", 1}, {"data", kCloudWithNeon}});
    EXPECT_EQ(save_text(), once);
}

struct ListingCase {
    const char* name;
    nlohmann::json answer;
};

class AndroidListing : public AndroidSync, public ::testing::WithParamInterface<ListingCase> {};

// An unreadable listing must not pass for an empty one, since an empty listing makes the sync
// create a saved game. The single list call is the one from the set-up, so there is no retry
// either.
TEST_P(AndroidListing, AListingThatDoesNotSayWhichSavedGamesThereAreWritesNothing) {
    answer(PG::snapshots_listed, GetParam().answer);
    EXPECT_EQ(service->count("commit_new_saved_game"), 0);
    EXPECT_EQ(service->count("open_saved_game"), 0);
    EXPECT_EQ(service->count("list_saved_games"), 1) << "the sync stops";
}

// One bad element spoils the whole listing: the case starting with 3 is refused even though the
// game's own saved game follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AndroidListing,
    ::testing::Values(ListingCase{"failed", {{"success", 0}, {"snapshots", "[]"}}},
                      ListingCase{"no snapshots", {{"success", 1}}},
                      ListingCase{"snapshots not JSON", {{"success", 1}, {"snapshots", "[{"}}},
                      ListingCase{"snapshots not a list", {{"success", 1}, {"snapshots", R"({"uniqueName":"x"})"}}},
                      ListingCase{"snapshots as a number", {{"success", 1}, {"snapshots", 3}}},
                      ListingCase{"an element that is no object", {{"success", 1}, {"snapshots", R"([3,{"uniqueName":"TaveloData"}])"}}},
                      ListingCase{"an element without its name", {{"success", 1}, {"snapshots", R"([{"description":"x"}])"}}}),
    [](const auto& info) { return test::param_name(info.param.name); });

// Each failed commit lists again until the restarts are used up. The ten rounds must outnumber
// kMaxSyncRestarts for the limit to show, and the total is the first listing plus the restarts.
TEST_F(AndroidSync, AFailingCommitRestartsTheSyncABoundedNumberOfTimes) {
    answer(PG::snapshots_listed, kListingWithSave);
    for (int round = 0; round < 10; ++round) {
        answer(PG::snapshot_opened, {{"success", 1}, {"data", ""}});
        answer(PG::snapshot_committed, {{"success", 0}});
        answer(PG::snapshots_listed, kListingWithSave);
    }
    EXPECT_EQ(service->count("list_saved_games"), 1 + Cloud_Services_Android::kMaxSyncRestarts);
    // The new trigger lists once and its failed commit once more, which makes 3 plus the limit.
    // The second of these proves that the restart count was reset.
    save_game_to_cloud(rt());
    answer(PG::snapshot_committed);
    EXPECT_EQ(service->count("list_saved_games"), 3 + Cloud_Services_Android::kMaxSyncRestarts)
        << "a new trigger starts afresh; a commit answer without success counts as failed";
}

TEST_F(AndroidSync, FailedAnswersStopTheSync) {
    answer(PG::snapshots_listed, {{"success", 1}, {"snapshots", "[]"}});
    answer(PG::snapshot_created, nlohmann::json::object());
    EXPECT_EQ(service->count("list_saved_games"), 1) << "no saved game was made: stop";
    // Both answers are unusable, one for its failure and one because its data is a number. The
    // first offers neon, so a merge that ignored success would show in the save file.
    answer(PG::snapshot_opened, {{"success", 0}, {"data", kCloudWithNeon}});
    answer(PG::snapshot_opened, {{"success", 1}, {"data", 17}});
    EXPECT_EQ(service->count("commit_and_close"), 0);
    EXPECT_EQ(save_text().find("neon"), std::string::npos);
}

// ---- iOS ----

class IosSync : public test::ServiceTest {
protected:
    // The slot must be in the save text before start, and the rotation runs before the cloud
    // services begin. No successful save is recorded in this text, so the rotation leaves the
    // number alone: launch(4) still saves to slot 4.
    void launch(int slot) {
        write_save(std::string(kTwoThemes) + "[SECTION_SETTING_GLOBAL]\nicloud_current_ios_save_slot=" +
                   std::to_string(slot) + "\n");
        start(OsType::ios);
        rotate_icloud_save_slot(rt());
        service = &scripted_game_center();
        cloud_services_init(rt());
        frames();
    }
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object()) {
        service->answer(type, std::move(extra));
        frames();
    }
    std::vector<std::string> saves() {
        std::vector<std::string> out;
        for (const auto& c : service->calls())
            if (c.name == "save_slot") out.push_back(c.args[0]);
        return out;
    }
    ScriptedGameCenter* service = nullptr;
};

// The fetched list holds only a foreign name, so there is nothing to load. The document then goes
// to slot 0, although the current slot is 3.
TEST_F(IosSync, EveryLaunchFetchesAndWithoutTheGamesSlotsSavesTheLocalDocumentToSlotZero) {
    launch(3);
    EXPECT_EQ(service->count("fetch_saved_games"), 1);
    answer(GC::saves_fetched, {{"success", 1}, {"slots", R"([{"name":"Other1","deviceName":"d","modificationDate":"t"}])"}});
    ASSERT_EQ(saves(), (std::vector<std::string>{"TaveloData0"}));
    EXPECT_EQ(service->last("save_slot")->args[1], prepare_cloud_save_string(rt(), ""));
}

TEST_F(IosSync, EachSlotThatAnswersIsMergedAndTheCurrentSlotSavedEachTime) {
    launch(4);
    // One name that matches by its letters is enough to load all six slots, 0 to 5, whatever
    // number it carries.
    answer(GC::saves_fetched, {{"success", 1}, {"slots", R"([{"name":"Tavelo-Data 9"}])"}});
    EXPECT_EQ(service->count("load_slot"), 6);
    EXPECT_EQ(service->calls()[static_cast<std::size_t>(service->calls().size() - 1)].args[0], "TaveloData5");
    answer(GC::slot_loaded, {{"success", 1}, {"data", kCloudWithNeon}});
    answer(GC::slot_loaded, {{"success", 0}, {"data", R"({"theme_list_string":"[\"cat\"]"})"}});
    answer(GC::slot_loaded, {{"data", R"({"theme_list_string":"[\"cat\"]"})"}});
    answer(GC::slot_loaded, {{"success", 1}, {"data", R"({"theme_list_string":"[\"pixel\"]"})"}});
    answer(GC::slot_loaded, {{"success", 1}, {"data", ""}});
    // Five answers came in and three succeeded, the last of them with empty data, so there are
    // three saves to the current slot. The failed answer and the one without a success member add
    // none.
    EXPECT_EQ(saves(), (std::vector<std::string>{"TaveloData4", "TaveloData4", "TaveloData4"}));
    EXPECT_EQ(save_text().find("cat"), std::string::npos) << "answers without success change nothing";
    EXPECT_EQ(service->last("save_slot")->args[1], prepare_cloud_save_string(rt(), ""));
    EXPECT_NE(service->last("save_slot")->args[1].find(R"(\"neon\",\"pixel\")"), std::string::npos);
}

// If an unreadable fetch passed for one without slots, the local document would be saved to slot 0
// over whatever is stored there.
TEST_F(IosSync, AFetchThatDoesNotSayWhichSlotsThereAreWritesNothing) {
    launch(0);
    for (const nlohmann::json& bad : {nlohmann::json{{"success", 1}}, nlohmann::json{{"success", 1}, {"slots", "[{"}},
                                      nlohmann::json{{"success", 1}, {"slots", "[7]"}},
                                      nlohmann::json{{"success", 0}, {"slots", "[]"}}})
        answer(GC::saves_fetched, bad);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(service->count("load_slot"), 0);
}

// The permission to move on is kept in the save file because it is needed at the next launch. A
// failed save must not give it, or the rotation would leave a slot that holds no new data.
TEST_F(IosSync, ASuccessfulSaveLetsTheSlotMoveOnAtTheNextStart) {
    launch(1);
    answer(GC::slot_saved, {{"success", 0}});
    EXPECT_FALSE(get_icloud_can_ios_save_slot_increment(rt()));
    answer(GC::slot_saved, {{"success", 1}, {"name", "TaveloData1"}, {"slot", 1}});
    EXPECT_TRUE(get_icloud_can_ios_save_slot_increment(rt()));
    EXPECT_NE(save_text().find("icloud_can_ios_save_slot_increment=1"), std::string::npos);
}

// Resolving replaces the conflicting versions with one document, so each version has to be merged
// first. Here one brings neon and the other cat, and the resolution must contain both.
TEST_F(IosSync, AConflictIsResolvedWithTheLocalDocumentOnlyAfterEveryVersionWasMergedIn) {
    launch(0);
    answer(GC::conflict, {{"conflict_ind", 3}, {"slots", R"(["{\"name\":\"TaveloData0\"}"])"}});
    ASSERT_EQ(service->count("load_conflicting_versions"), 1);
    EXPECT_EQ(service->last("load_conflicting_versions")->args[0], "3");
    EXPECT_EQ(service->count("resolve_conflict"), 0) << "not before the versions are in";
    // Each version is a document's text, and the list of them is turned into text again, so the
    // answer is unpacked in layers.
    const nlohmann::json versions = nlohmann::json::array({kCloudWithNeon, R"({"theme_list_string":"[\"cat\"]"})"});
    answer(GC::conflict_versions, {{"success", 1}, {"conflict_ind", 3}, {"data", versions.dump()}});
    ASSERT_EQ(service->count("resolve_conflict"), 1);
    const std::string& resolved = service->last("resolve_conflict")->args[1];
    EXPECT_NE(resolved.find(R"(\"neon\",\"cat\")"), std::string::npos);
    EXPECT_EQ(resolved, prepare_cloud_save_string(rt(), ""));
}

// Without an index there is no conflict to ask about, and with unreadable versions a resolution
// could drop their data. The conflict therefore stays open.
TEST_F(IosSync, AConflictWhoseVersionsCannotBeReadIsLeftAsItIs) {
    launch(0);
    answer(GC::conflict, {{"slots", "[]"}});
    EXPECT_EQ(service->count("load_conflicting_versions"), 0);
    for (const nlohmann::json& bad :
         {nlohmann::json{{"success", 0}, {"conflict_ind", 1}, {"data", "[]"}}, nlohmann::json{{"success", 1}, {"data", "[]"}},
          nlohmann::json{{"success", 1}, {"conflict_ind", 1}, {"data", "[1]"}},
          nlohmann::json{{"success", 1}, {"conflict_ind", 1}, {"data", "{"}}})
        answer(GC::conflict_versions, bad);
    EXPECT_EQ(service->count("resolve_conflict"), 0);
}

// Digits, hyphens and spaces are skipped when comparing, but case and extra letters count: a
// lower-case first letter or a trailing s makes it another name.
TEST(CloudSlotNames, OnlyTheLettersAreCompared) {
    EXPECT_TRUE(is_cloud_save_slot_name("TaveloData3"));
    EXPECT_TRUE(is_cloud_save_slot_name("Tavelo-Data 9"));
    EXPECT_FALSE(is_cloud_save_slot_name("taveloData0"));
    EXPECT_FALSE(is_cloud_save_slot_name("TaveloDatas"));
    EXPECT_EQ(icloud_slot_name(5), "TaveloData5");
}

// ---- The desktop's stand-in ----

TEST_F(AndroidSync, OnTheDesktopTheCloudCopyIsKeptInTheStandInsFileAndFollowsToAnotherDevice) {
    // One device signs in and syncs: its document goes to the stand-in's file.
    write_save(std::string(kTwoThemes) + "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_TOTAL_MOVES=77\n");
    start(OsType::desktop);
    cloud_services_init(rt());
    gc_show_leadboards(rt());
    // Each step waits for its own answer, and a first sync needs several after signing in: list,
    // create, list again, open and commit. Twelve answer times leave room for them.
    run_for(12 * DesktopPlayGames::kAnswerUs);
    const std::string file = (dir().path() / std::string(kGameServiceStandInFile)).string();
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string cloud_file = test::read_text(file);
    // The document is kept as a string inside the file's own JSON, which is why a backslash stands
    // before the quote.
    EXPECT_NE(cloud_file.find(R"(total_moves\":77)"), std::string::npos);

    // A new installation with the same stand-in file syncs once it signed in.
    fresh_folder();
    // The file must be in place before the start. The new folder has no save of its own, so the 77
    // moves found at the end can have come only from this copy.
    test::write_text(dir().path() / std::string(kGameServiceStandInFile), cloud_file);
    start(OsType::desktop);
    cloud_services_init(rt());
    gc_show_leadboards(rt());
    run_for(12 * DesktopPlayGames::kAnswerUs);
    EXPECT_NE(save_text().find("STAT_TOTAL_MOVES=77"), std::string::npos);
}

} // namespace
} // namespace kl
