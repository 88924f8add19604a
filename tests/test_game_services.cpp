#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/save_file.hpp"
#include "engine/engine.hpp"
#include "platform/desktop_services.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"
#include "platform/standin_views.hpp"
#include "screen/control_actions.hpp"
#include "services/cloud_services.hpp"
#include "services/game_services.hpp"
#include "param_name.hpp"
#include "service_test_support.hpp"

namespace kl {
namespace {

namespace PG = play_games_answer;
namespace GC = game_center_answer;

using Submissions = std::vector<std::pair<std::string, std::string>>; // leaderboard or achievement, value

// The scores a layer was given, in order: Android's submissions and iOS's reports look alike here.
Submissions scores_of(const ScriptedLayer& layer) {
    // Both calls carry the leaderboard first and the value second, as text. Other recorded calls,
    // such as sign-in or cloud requests, are passed over.
    Submissions out;
    for (const auto& call : layer.calls())
        if (call.name == "submit_score" || call.name == "report_score") out.emplace_back(call.args[0], call.args[1]);
    return out;
}
// Collects the ids alone, in call order. The iOS report has a second argument, which is checked
// separately where it matters.
std::vector<std::string> achievements_of(const ScriptedLayer& layer) {
    std::vector<std::string> out;
    for (const auto& call : layer.calls())
        if (call.name == "unlock_achievement" || call.name == "report_achievement") out.push_back(call.args[0]);
    return out;
}
// The expected lists of both platforms use these same ids, so they differ only in the values of
// times.
std::string board(const char* name) { return std::string("placeholder-leaderboard-") + name; }

// ---- Leaderboard values ----

struct LeaderboardCase {
    // One save text with the calls expected from it on each platform. Scores are the same on both;
    // times are saved in microseconds and sent in milliseconds on Android and in hundredths of a
    // second on iOS.
    const char* name;
    const char* save;
    Submissions android;
    Submissions ios;
};

class LeaderboardValues : public test::ServiceTest, public ::testing::WithParamInterface<LeaderboardCase> {};

// Each platform gets its own start with the save written anew, so both begin from the same text.
TEST_P(LeaderboardValues, OnlyExistingBestsAreSentAndTimesInTheServicesUnit) {
    const LeaderboardCase& c = GetParam();
    for (OsType os : {OsType::android, OsType::ios}) {
        write_save(c.save);
        start(os);
        // The two scripted services are different classes, so both branches are cast to their
        // shared base to give the conditional one type.
        const ScriptedLayer& layer = os == OsType::android ? static_cast<ScriptedLayer&>(scripted_play_games())
                                                           : static_cast<ScriptedLayer&>(scripted_game_center());
        SubmitLeaderboards(rt());
        EXPECT_EQ(scores_of(layer), os == OsType::android ? c.android : c.ios) << (os == OsType::ios ? "iOS" : "Android");
    }
}

// A saved time of 12340000 is sent as 12340 on Android and 1234 on iOS. The total adds up the
// modes before it is converted: 100000000 + 200000000 + 5 gives 300000 and 30000, the odd 5 being
// cut off. A best score of 0 or a cumulative score of -52 is a real value and is sent, while a
// missing entry, a total of 0 and a best time of -5 are not. A score of 1e300 is held at
// 9000000000000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardValues,
    ::testing::Values(
        LeaderboardCase{"empty save file", "", {}, {}},
        LeaderboardCase{"a negative cumulative Vegas score is sent",
                        "[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_1]\nSTAT_BEST_SCORE_CUMULATIVE=-52\n",
                        {{board("best_score_vegas_cum"), "-52"}},
                        {{board("best_score_vegas_cum"), "-52"}}},
        LeaderboardCase{"a best time of 12.34 seconds",
                        "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3]\nSTAT_BEST_TIME=12340000\nSTAT_TOTAL_TIME=0\n",
                        {{board("best_time_normal_3"), "12340"}},
                        {{board("best_time_normal_3"), "1234"}}},
        LeaderboardCase{"every value, in order",
                        "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_BEST_SCORE=640\nSTAT_BEST_TIME=90000000\n"
                        "STAT_TOTAL_TIME=100000000\n"
                        "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3]\nSTAT_BEST_SCORE=0\nSTAT_BEST_TIME=80000000\n"
                        "[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_1]\nSTAT_BEST_SCORE_CUMULATIVE=120\n"
                        "STAT_BEST_TIME=70000000\nSTAT_TOTAL_TIME=200000000\n"
                        "[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_3]\nSTAT_BEST_TIME=60000000\nSTAT_TOTAL_TIME=5\n",
                        {{board("best_score_normal_1"), "640"}, {board("best_score_normal_3"), "0"},
                         {board("best_score_vegas_cum"), "120"}, {board("best_time_normal_1"), "90000"},
                         {board("best_time_normal_3"), "80000"}, {board("best_time_vegas_1"), "70000"},
                         {board("best_time_vegas_3"), "60000"}, {board("total_time_played"), "300000"}},
                        {{board("best_score_normal_1"), "640"}, {board("best_score_normal_3"), "0"},
                         {board("best_score_vegas_cum"), "120"}, {board("best_time_normal_1"), "9000"},
                         {board("best_time_normal_3"), "8000"}, {board("best_time_vegas_1"), "7000"},
                         {board("best_time_vegas_3"), "6000"}, {board("total_time_played"), "30000"}}},
        LeaderboardCase{"a score no leaderboard can hold is sent at the largest",
                        "[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_BEST_SCORE=1e300\nSTAT_BEST_TIME=-5\n",
                        {{board("best_score_normal_1"), "9000000000000000"}},
                        {{board("best_score_normal_1"), "9000000000000000"}}}),
    [](const auto& info) { return test::param_name(info.param.name); });

// ---- Achievements ----

constexpr const char* kOwnedThemes =
    "[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\",\\\"neon\\\",\\\"comic\\\",\\\"zzz\\\"]\"\n";

class GameServices : public test::ServiceTest {};

// The saved list ends with "zzz", which has no achievement and must drop out without stopping the
// sync that follows.
TEST_F(GameServices, EveryOwnedThemeIsAnAchievementInListOrderThenTheCloudSyncs) {
    write_save(kOwnedThemes);
    start(OsType::android);
    ScriptedPlayGames& android = scripted_play_games();
    SubmitAchievements(rt());
    EXPECT_EQ(achievements_of(android),
              (std::vector<std::string>{"placeholder-achievement-main", "placeholder-achievement-roses",
                                        "placeholder-achievement-neon", "placeholder-achievement-comic"}))
        << "a theme without an achievement is not sent";
    // The sync has to be the last call, after all the achievements.
    EXPECT_EQ(android.call_lines().back(), "list_saved_games true");

    // The save is not written again: the second start reads the same one, so the same themes are
    // owned. The iOS ids do not always follow the theme's name: "main" becomes "blues" and "roses"
    // becomes "classic".
    start(OsType::ios);
    ScriptedGameCenter& ios = scripted_game_center();
    SubmitAchievements(rt());
    EXPECT_EQ(achievements_of(ios), (std::vector<std::string>{"tavelo_ach_deck.blues", "tavelo_ach_deck.classic",
                                                              "tavelo_ach_deck.neon", "tavelo_ach_deck.comic"}));
    // Game Center takes progress as a percentage, so a full achievement is reported as 100.
    EXPECT_EQ(ios.last("report_achievement")->args[1], "100");
    EXPECT_EQ(ios.call_lines().back(), "fetch_saved_games");
}

// The id depends on the running platform, so each start asks again. An unknown theme gives an
// empty id.
TEST_F(GameServices, AchievementIdsByTheme) {
    start(OsType::ios);
    EXPECT_EQ(ach_get_theme_id(rt(), "chalk"), "tavelo_ach_deck.chalk") << "not in the catalogue, still an achievement";
    EXPECT_EQ(ach_get_theme_id(rt(), "anime"), "tavelo_ach_deck.sharp");
    EXPECT_EQ(ach_get_theme_id(rt(), "zzz"), "");
    start(OsType::android);
    EXPECT_EQ(ach_get_theme_id(rt(), "retrowave"), "placeholder-achievement-retrowave");
}

// ---- Signing in ----

class AndroidSignIn : public test::ServiceTest {
protected:
    // The save holds themes but no sign-in mark, so the start asks the service for nothing and
    // each test begins signed out. The themes give a later sign-in four achievements to submit.
    void SetUp() override {
        ServiceTest::SetUp();
        write_save(kOwnedThemes);
        start(OsType::android);
        service = &scripted_play_games();
        cloud_services_init(rt());
        frames();
    }
    // Delivers one answer and runs frames, so that its effects can be checked on return. Without
    // extra fields the answer has no "success" at all, which the handlers treat differently from a
    // "success" of 0.
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object()) {
        service->answer(type, std::move(extra));
        frames();
    }
    // Not owned; null until SetUp has started the run.
    ScriptedPlayGames* service = nullptr;
};

// Follows the whole chain: the action stores the stage and asks for the authentication state, that
// answer leads to the sign-in, and only the sign-in's success opens the list. The stored stage is
// what carries the player's choice across these answers.
TEST_F(AndroidSignIn, LeaderboardsChosenWhileSignedOutOpenOnlyOnceTheSignInSucceeds) {
    EXPECT_EQ(service->count("request_auth_state"), 0) << "never signed in: no sign-in at start";
    gc_show_leadboards(rt());
    EXPECT_EQ(gc_get_gamecenter_stage(rt()), GameCenterStage::leaderboards);
    EXPECT_EQ(service->count("request_auth_state"), 1);
    answer(PG::auth_state); // no "success": the sign-in goes ahead
    EXPECT_EQ(service->count("sign_in"), 1);
    EXPECT_EQ(service->count("show_all_leaderboards"), 0);
    // Drops the calls made so far, so that the list below holds only what the successful sign-in
    // causes.
    service->clear_calls();
    answer(PG::sign_in, {{"success", 1}});
    const std::vector<std::string> expected_tail = {"request_current_player", "request_current_player_id",
                                                    "request_player_stats", "show_all_leaderboards"};
    const auto lines = service->call_lines();
    // The comparison steps back four places from the end, which needs at least that many calls.
    // Only the tail is compared, because the achievements and the sync come before it.
    ASSERT_GE(lines.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), expected_tail);
    EXPECT_EQ(achievements_of(*service).size(), 4u);
    EXPECT_EQ(service->count("list_saved_games"), 1) << "the achievements start a sync";
    EXPECT_TRUE(gc_gps_get_player_logged_in(rt()));
    EXPECT_TRUE(gc_get_logged_in_before(rt()));
    // The mark must be in the save text too, since the next start reads it from there.
    EXPECT_NE(save_text().find("loggedinbefore=1"), std::string::npos);
    EXPECT_EQ(gc_get_gamecenter_stage(rt()), GameCenterStage::leaderboards) << "kept for the rest of the run";
}

// The answer holds the extra fields of the sign-in event; signed_in is the outcome expected from
// them.
struct SignInAnswerCase {
    const char* name;
    nlohmann::json answer;
    bool signed_in;
};

class AndroidSignInAnswer : public AndroidSignIn, public ::testing::WithParamInterface<SignInAnswerCase> {};

// Here "success" must be present and be 1 or true: a missing field, 0 or the text "1" leaves the
// player signed out. This is stricter than for the authentication state, where a missing field
// lets the sign-in go on. The sign-in answer is sent without an authentication answer before it,
// and it is still handled.
TEST_P(AndroidSignInAnswer, OnlyAnAnswerOfSuccessSignsIn) {
    gc_show_leadboards(rt());
    answer(PG::sign_in, GetParam().answer);
    EXPECT_EQ(gc_gps_get_player_logged_in(rt()), GetParam().signed_in);
    // The list and the saved mark follow the same outcome, so a failed sign-in neither opens a
    // view nor makes later starts sign in.
    EXPECT_EQ(service->count("show_all_leaderboards"), GetParam().signed_in ? 1 : 0);
    EXPECT_EQ(gc_get_logged_in_before(rt()), GetParam().signed_in);
}

INSTANTIATE_TEST_SUITE_P(Cases, AndroidSignInAnswer,
                         ::testing::Values(SignInAnswerCase{"success", {{"success", 1}}, true},
                                           SignInAnswerCase{"success true", {{"success", true}}, true},
                                           SignInAnswerCase{"no success", nlohmann::json::object(), false},
                                           SignInAnswerCase{"failure", {{"success", 0}}, false},
                                           SignInAnswerCase{"success as text", {{"success", "1"}}, false}),
                         [](const auto& info) { return test::param_name(info.param.name); });

// A "success" of 0 ends the chain, whereas the same answer without the field would go on to
// sign_in.
TEST_F(AndroidSignIn, AFailedAuthenticationStateAnswerStopsTheSignIn) {
    gc_show_leadboards(rt());
    answer(PG::auth_state, {{"success", 0}});
    EXPECT_EQ(service->count("sign_in"), 0);
}

// Availability is checked before the first request, so the attempt leaves only a line in the log.
TEST_F(AndroidSignIn, WithoutTheServicesOnTheDeviceNothingIsAsked) {
    service->available = false;
    gc_show_leadboards(rt());
    EXPECT_EQ(service->count("request_auth_state"), 0);
    EXPECT_TRUE(rt().log().contains("not available"));
}

// With the flag already set no request for authentication is made and no answer is needed: the
// achievements go out at once. The list must be the last call, after everything submitted.
TEST_F(AndroidSignIn, SignedInTheLeaderboardsActionSubmitsThenOpensTheList) {
    gc_gps_set_player_logged_in(rt(), true);
    gc_show_leadboards(rt());
    const auto lines = service->call_lines();
    EXPECT_EQ(service->count("request_auth_state"), 0);
    EXPECT_EQ(achievements_of(*service).size(), 4u);
    EXPECT_EQ(lines.back(), "show_all_leaderboards");
}

// The player answer carries its data as JSON text inside a field, so it is parsed a second time;
// the id answer holds a plain string. The second id replaces the first and the name stays, since
// each answer changes only what it brings.
TEST_F(AndroidSignIn, PlayerAnswersFillTheIdentity) {
    answer(PG::player, {{"success", 1}, {"player", R"({"playerId":"p-1","displayName":"Ana"})"}});
    EXPECT_EQ(gc_get_gamecenter_id(rt()), "p-1");
    EXPECT_EQ(gc_get_gamecenter_name(rt()), "Ana");
    answer(PG::player_id, {{"playerID", "p-2"}});
    EXPECT_EQ(gc_get_gamecenter_id(rt()), "p-2");
    // Four bad answers in a row: JSON text that breaks off, a number in place of the text, an id
    // marked as failed, and an id that is a number. After them "p-2" and "Ana" must still stand.
    answer(PG::player, {{"player", "{\"playerId\":"}});
    answer(PG::player, {{"player", 42}});
    answer(PG::player_id, {{"success", 0}, {"playerID", "p-3"}});
    answer(PG::player_id, {{"playerID", 7}});
    EXPECT_EQ(gc_get_gamecenter_id(rt()), "p-2") << "failed or malformed answers change nothing";
    EXPECT_EQ(gc_get_gamecenter_name(rt()), "Ana");
}

// The saved mark is what makes a start sign in by itself; the test needs no action from the
// player.
TEST_F(GameServices, AnInstallationThatSignedInBeforeSignsInAtEveryStart) {
    write_save("[SECTION_SETTING_GLOBAL]\nloggedinbefore=1\n");
    start(OsType::android);
    ScriptedPlayGames& android = scripted_play_games();
    cloud_services_init(rt());
    // The second call must add nothing: there is still one service object and one request.
    cloud_services_init(rt());
    EXPECT_EQ(engine().count<Cloud_Services_Android>(), 1);
    EXPECT_EQ(android.count("request_auth_state"), 1);

    // The same save serves this start as well. On iOS the authentication is preceded by a check
    // whether the player is signed in already, and the saved games are fetched without waiting for
    // an answer.
    start(OsType::ios);
    ScriptedGameCenter& ios = scripted_game_center();
    cloud_services_init(rt());
    EXPECT_EQ(ios.call_lines(), (std::vector<std::string>{"is_local_player_authenticated", "authenticate_local_player",
                                                          "fetch_saved_games"}));
}

// The save has no sign-in mark, so the single authentication request comes from the leaderboards
// action and not from the start.
TEST_F(GameServices, IosAuthenticationSubmitsAndOpensTheViewTheStageNames) {
    write_save(kOwnedThemes);
    start(OsType::ios);
    ScriptedGameCenter& ios = scripted_game_center();
    cloud_services_init(rt());
    gc_show_leadboards(rt());
    EXPECT_EQ(ios.count("authenticate_local_player"), 1);
    // A failed answer opens nothing but keeps the stage, so the later success still knows which
    // view to open. The player does not have to choose the leaderboards again.
    ios.answer(GC::authenticated, {{"success", 0}});
    frames();
    EXPECT_EQ(ios.count("present_leaderboards"), 0);
    ios.answer(GC::authenticated, {{"success", 1}});
    frames();
    EXPECT_EQ(achievements_of(ios).size(), 4u);
    // The view comes last, after the achievements have been reported.
    EXPECT_EQ(ios.call_lines().back(), "present_leaderboards");
    EXPECT_TRUE(gc_get_logged_in_before(rt()));
}

// ---- The desktop's stand-in service ----

TEST_F(GameServices, OnTheDesktopTheLeaderboardsOpenInTheStandInsViewWithTheSubmittedScores) {
    // With a single score in the save, exactly one row is expected in the view.
    write_save("[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]\nSTAT_BEST_SCORE=640\n");
    start(OsType::desktop);
    cloud_services_init(rt());
    perform_control_button_action(rt(), ControlAction::leaderboards);
    // The desktop service gives its answers after a delay of kAnswerUs, and the sign-in needs one
    // answer before it can ask for the next. Four delays leave room for that chain to finish and
    // the view to open.
    run_for(4 * DesktopPlayGames::kAnswerUs);
    auto* view = engine().first<standin_service_view>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, "Leaderboards");
    // The size is asserted first because the next line reads the first row.
    ASSERT_EQ(view->rows.size(), 1u);
    EXPECT_EQ(view->rows[0], (std::pair<std::string, std::string>{board("best_score_normal_1"), "640"}));
    EXPECT_TRUE(gc_get_logged_in_before(rt()));
    // A tap is a press and a release seen in different frames, so frames run between the two.
    backend().set_pointer(true, 500, 500);
    frames();
    backend().set_pointer(false, 500, 500);
    frames(2);
    EXPECT_FALSE(engine().any<standin_service_view>()) << "a tap closes it";
}

} // namespace
} // namespace kl
