/*
 * Runs a launched game frame by frame on the headless backend and checks in which step each lane
 * card is dealt, how a replay clears the old board, and that touch stays off until the last slide
 * is over. DealAnimation launches the game and counts the frames in m_step; ReplayAnimation starts
 * a replay from a given board and counts anew. End states are taken as CardState lists and then
 * compared with a relaunch on the same save folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "core/card.hpp"
#include "core/card_input.hpp"
#include "core/developer_keys.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "screen/deal_animation.hpp"
#include "screen/gestures.hpp"
#include "ui/window_queries.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

constexpr Orientation U = Orientation::up;
constexpr Orientation D = Orientation::down;
constexpr std::int64_t kStepUs = 10000; // the animation-speed setting is ten such steps
constexpr int kDealtCards = 28;
constexpr int kNever = -1;

// What a resting card shows: where it lies, how it is drawn and its shadows.
struct CardState {
    int id = 0;
    Orientation orientation = D;
    double x = 0, y = 0;
    int depth = 0;
    int sprite = -1;
    double frame = 0, alpha = 0, xscale = 0;
    bool shadow = false;
    double shadow_left = 0, shadow_right = 0, shadow_top = 0, shadow_bottom = 0;
    bool back_shadow = false;
    double back_shadow_yscale = 0;
    // The doubles are compared exactly, so an animation has to leave its card on the very values
    // that direct placing gives, not just near them.
    friend bool operator==(const CardState&, const CardState&) = default;
};

std::ostream& operator<<(std::ostream& os, const CardState& c) {
    return os << "card " << c.id << (c.orientation == U ? "u" : "d") << " at (" << c.x << ", " << c.y << ") depth "
              << c.depth << " sprite " << c.sprite << "/" << c.frame << " alpha " << c.alpha << " xscale " << c.xscale
              << " shadow " << c.shadow << " [" << c.shadow_left << ", " << c.shadow_right << ", " << c.shadow_top
              << ", " << c.shadow_bottom << "] back shadow " << c.back_shadow << " " << c.back_shadow_yscale;
}

// The values go in by position and must keep the order of CardState's members; two swapped doubles
// would still compile.
CardState state_of(const Card& c) {
    return {c.card_id, c.card_orientation, c.x, c.y, c.depth, c.sprite_index, c.image_index, c.image_alpha,
            c.image_xscale, c.draw_shadow, c.shadow_width_left, c.shadow_width_right, c.shadow_height_top,
            c.shadow_height_bottom, c.draw_back_shadow, c.back_shadow_yscale};
}

// A launched game on its own save folder, stepped frame by frame in steps of 10 ms.
class DealAnimation : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        launch();
    }
    void launch() {
        backend().set_step_us(kStepUs);
        skip_language_prompt();
        launch_game(rt());
        m_step = 0;
    }
    // The same folder, launched again: the saved game is resumed and placed at once.
    void relaunch() {
        launch_headless();
        load_stand_ins(test::StandInAssets::main_deck());
        launch();
    }
    // Sets the pointer first, so the frame sees it, and counts the frame once it has run; input
    // meant for step n is therefore given while m_step is n - 1. A plain step() lifts the pointer
    // again.
    void step(bool down = false, double x = 0, double y = 0) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
        ++m_step;
    }
    // An untouched deal is over after 122 steps; the bound of 400 lets a stuck animation fail a
    // later check instead of hanging the test.
    void settle() {
        for (int i = 0; i < 400 && is_card_animation_playing(rt()); ++i) step();
    }
    // The lane cards in the order the deal hands them out: row r to lanes r..6.
    CardList deal_order() {
        // Lane c holds c + 1 cards in a fresh deal, so tableau_list[c][r] exists for each c from r
        // on; the last pick is the seventh card of lane 6.
        CardList order;
        for (int r = 0; r < kLaneCount; ++r)
            for (int c = r; c < kLaneCount; ++c) order.push_back(game().tableau_list[c][r]);
        return order;
    }
    Card& card(Handle<Card> h) { return test::must(engine().get(h)); }
    // Walks the lists in a fixed order, so two results can be compared index by index. The stock
    // is a list of plain numbers without cards to look up and needs a check of its own.
    std::vector<CardState> table_state() {
        std::vector<CardState> out;
        auto add = [&](const CardList& list) {
            for (Handle<Card> h : list) out.push_back(state_of(card(h)));
        };
        for (const CardList& lane : game().tableau_list) add(lane);
        for (const CardList& pile : game().foundation_list) add(pile);
        add(game().open_deck_list);
        return out;
    }
    // Relaunches on the folder, where the saved game is resumed and placed at once, and compares.
    void expect_resumed_game_shows(const std::vector<CardState>& expected) {
        relaunch();
        EXPECT_FALSE(is_card_deal_animation_playing(rt())) << "a resumed game is placed at once";
        const std::vector<CardState> resumed = table_state();
        ASSERT_EQ(resumed.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(resumed[i], expected[i]);
    }
    // Deals to the end and gives the step at which each card of the deal order was shown; a tap and the
    // developer's auto-solve key come in the given steps (0: never).
    std::vector<int> deal_steps(int tap_step, int auto_solve_step) {
        const CardList order = deal_order();
        std::vector<int> shown(order.size(), kNever);
        for (int guard = 0; guard < 200 && engine().any<deal_cards>(); ++guard) {
            if (m_step + 1 == auto_solve_step) backend().press_key(static_cast<int>(DeveloperKey::auto_solve));
            step(m_step + 1 == tap_step, 10, 10);
            // A waiting card has alpha 0, so the first step that finds 1 is the one it was dealt
            // in. Scanning after the step also catches the last card, which shows in the step in
            // which the driver goes.
            for (std::size_t k = 0; k < order.size(); ++k)
                if (shown[k] == kNever && card(order[k]).image_alpha == 1) shown[k] = m_step;
        }
        return shown;
    }
    int m_step = 0;
};

// The steps of a deal that runs at 4 steps a card for its first cards, then from a step on at another pace.
std::vector<int> paced(int first_cards, int then_from, int every) {
    // paced(5, 22, 2) gives 4, 8, 12, 16, 20, then 22, 24 and so on to 66 for the last of the 28
    // cards. With first_cards at 28 the second loop adds nothing, so then_from and every play no
    // part.
    std::vector<int> steps;
    for (int k = 1; k <= first_cards; ++k) steps.push_back(4 * k);
    for (int k = 0; static_cast<int>(steps.size()) < kDealtCards; ++k) steps.push_back(then_from + k * every);
    return steps;
}

TEST_F(DealAnimation, TheLaneCardsWaitHiddenOnTheStockUntilDealt) {
    ASSERT_TRUE(engine().any<deal_cards>());
    for (const CardList& lane : game().tableau_list) {
        for (int j = 0; j < static_cast<int>(lane.size()); ++j) {
            const Card& c = card(lane[j]);
            EXPECT_EQ(c.x, game().deck_x);
            EXPECT_EQ(c.y, game().deck_y);
            EXPECT_EQ(c.depth, game().base_depth - j);
            EXPECT_EQ(c.image_alpha, 0);
        }
    }
    EXPECT_TRUE(is_card_deal_animation_playing(rt()));
    EXPECT_TRUE(is_card_animation_playing(rt()));
}

TEST_F(DealAnimation, DealsRowByRowACardEveryFourthStepUntilHurried) {
    struct Case {
        const char* name;
        bool window_open;
        int tap_step;         // a press in this step, or 0
        int auto_solve_step;  // the developer's key 4 in this step, or 0
        std::vector<int> shown;
    };
    // Untouched, card k shows in step 4k. A tap in step 21 comes after card 5 in step 20; card 6
    // then shows in step 22 instead of 24. The key in step 10 deals card 3 in that very step and
    // one card in each step after it, up to step 35.
    const Case cases[] = {
        {"untouched", false, 0, 0, paced(kDealtCards, 0, 0)},
        {"a tap after the fifth card", false, 21, 0, paced(5, 22, 2)},
        {"a tap while a window is open", true, 21, 0, paced(kDealtCards, 0, 0)},
        {"the auto-solve key after the second card", false, 0, 10, paced(2, 10, 1)},
    };
    for (const Case& c : cases) {
        // gtest has run SetUp once already and runs TearDown again after the body, so the fixture
        // has to bear both calls repeated.
        SetUp();
        if (c.window_open) create_end_game_window(rt());
        EXPECT_EQ(deal_steps(c.tap_step, c.auto_solve_step), c.shown) << c.name;
        TearDown();
    }
}

TEST_F(DealAnimation, OnlyFaceUpCardsTurnOverOnTheirWay) {
    std::set<InstanceId> flipped;
    while (is_card_deal_animation_playing(rt())) {
        step();
        engine().for_each<card_animation_deal_flip>([&](card_animation_deal_flip& f) { flipped.insert(f.card().id); });
    }
    std::set<InstanceId> face_up;
    for (const CardList& lane : game().tableau_list)
        for (Handle<Card> h : lane)
            if (card(h).face_up()) face_up.insert(h.id);
    EXPECT_EQ(flipped, face_up);
    // Each lane has one face-up card, its last. Without this count the comparison above would also
    // hold for two empty sets.
    EXPECT_EQ(flipped.size(), static_cast<std::size_t>(kLaneCount));
}

TEST_F(DealAnimation, EndsWithTheTableAResumedGameShowsAndFreesItself) {
    int last_deal_step = kNever;
    // The check stays true for the last slide and flip after the driver has gone, so touch is
    // tested until those end too.
    while (is_card_deal_animation_playing(rt())) {
        EXPECT_FALSE(is_card_touch_enabled(rt())) << "step " << m_step;
        step();
        // A driver still there after step n can go in step n + 1 at the earliest. It is last seen
        // after step 111, which leaves 112, the 28th card at four steps a card.
        if (engine().any<deal_cards>()) last_deal_step = m_step + 1;
    }
    EXPECT_EQ(last_deal_step, 112) << "the driver goes with the last card";
    EXPECT_EQ(m_step, 112 + 10) << "the last slide and flip end one animation time later";
    EXPECT_TRUE(is_card_touch_enabled(rt()));
    EXPECT_FALSE(is_card_animation_playing(rt()));
    EXPECT_FALSE(engine().any<card_animation_deal>());
    EXPECT_FALSE(engine().any<card_animation_deal_flip>());
    const std::vector<CardState> dealt = table_state();
    const std::vector<int> stock = game().deck_list;

    expect_resumed_game_shows(dealt);
    EXPECT_EQ(game().deck_list, stock);
}

TEST_F(DealAnimation, PressesOnTheTableWaitForTheDeal) {
    struct Case {
        const char* name;
        bool on_stock;
    };
    for (const Case c : {Case{"the top card of lane 0", false}, Case{"the stock", true}}) {
        SetUp();
        // The card leaves the stock in step 4 and slides for ten steps, while the deal runs until
        // step 112, so input is tried mid-deal on a card at rest.
        for (int i = 0; i < 30; ++i) step(); // lane 0's only card has arrived
        const Card& top = card(game().tableau_list[0].back());
        const double x = c.on_stock ? game().deck_x : top.x, y = c.on_stock ? game().deck_y : top.y;
        step(true, x, y);
        EXPECT_FALSE(game().pressed) << c.name;
        EXPECT_TRUE(game().touch_list.empty()) << c.name;
        step(false, x, y);
        EXPECT_EQ(game().deck_list.size(), 24u) << c.name;
        EXPECT_TRUE(game().open_deck_list.empty()) << c.name;
        EXPECT_TRUE(game().history.empty()) << c.name;
        EXPECT_EQ(card(game().tableau_list[0].back()).x, game().tableau_x[0]) << c.name;
        TearDown();
    }
}

// A won deal whose end-game window has opened; the next deal, by key N or B, must be playable.
TEST_F(DealAnimation, ANewDealOrAReplayAfterTheEndWindowTakesInput) {
    for (const DeveloperKey key : {DeveloperKey::new_deal, DeveloperKey::replay}) {
        SCOPED_TRACE(static_cast<char>(key));
        SetUp();
        launch_headless();
        load_stand_ins(test::StandInAssets::main_deck().every_sound());
        launch();
        settle();
        set_setting_ending_animation(rt(), false);
        // The won board is put down without a move being played, so the test asks for the
        // end-of-game check itself; the window then has 50 steps to open.
        game_load_board(game(), test::won_board());
        ASSERT_TRUE(check_for_end_game(rt()));
        for (int i = 0; i < 50 && !engine().any<window_end_game>(); ++i) step();
        ASSERT_TRUE(engine().any<window_end_game>());
        const auto& sounds = backend().sound_log();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "play snd_game_win"), 1)
            << "the window opens with the win sound";

        backend().press_key(static_cast<int>(key));
        step();
        ASSERT_TRUE(engine().any<deal_cards>()) << "dealt anew";
        settle();
        EXPECT_FALSE(is_any_window_open(rt()));
        EXPECT_TRUE(is_card_touch_enabled(rt()));
        EXPECT_TRUE(is_gesture_controller_enabled(rt()));
        step(true, game().deck_x, game().deck_y);
        step(false, game().deck_x, game().deck_y);
        EXPECT_FALSE(game().open_deck_list.empty()) << "a press on the stock draws";
        TearDown();
    }
}

TEST_F(DealAnimation, ADamagedSavedGameDroppedAtLaunchIsDealtWithTheAnimation) {
    settle();
    // Lane 6 of a fresh deal holds seven cards, so an empty list leaves the saved deal incomplete
    // and the launch deals anew.
    OPEN_SAVE_FILE(rt()).write_string(kSavedGameSection, "tableau_6", "[]");
    CLOSE_SAVE_FILE(rt());
    relaunch();
    ASSERT_TRUE(rt().log().contains("Saved game in [klondike] dropped"));
    EXPECT_TRUE(engine().any<deal_cards>());
    for (const CardList& lane : game().tableau_list)
        for (Handle<Card> h : lane) EXPECT_EQ(card(h).image_alpha, 0) << "waits on the stock to be dealt";
}

// ---- The replay -------------------------------------------------------------------------------------

// A deal in progress: ten cards in the waste, every foundation started, and some lane cards.
Board game_in_progress(bool lane_6_empty = false) {
    Board b;
    for (int id = 10; id < 20; ++id) b.waste.push_back({id, U});
    // Ids run suit by suit in blocks of thirteen, so 0, 13, 26 and 39 are the aces at the base of
    // the piles.
    b.foundations[0] = {{0, U}};
    b.foundations[1] = {{13, U}, {14, U}};
    b.foundations[2] = {{26, U}, {27, U}, {28, U}};
    b.foundations[3] = {{39, U}};
    b.lanes[0] = {{40, U}};
    b.lanes[3] = {{41, D}, {42, D}, {43, U}, {44, U}};
    if (!lane_6_empty) b.lanes[6] = {{45, D}, {46, U}};
    return b;
}

class ReplayAnimation : public DealAnimation {
protected:
    // Deals, then plays the deal into the given position and asks for the replay.
    void replay_from(const Board& old) {
        // The deal begun by SetUp has to end before the board is swapped under it. m_step goes
        // back to 0 so that the replay's first frame is step 1.
        settle();
        game_load_board(game(), old);
        kln_create_replay_deal(rt());
        m_step = 0;
        ASSERT_TRUE(engine().any<deal_cards_replay>());
    }
    // Counts the cards that are in no lane. Waste and foundation cards would count too, but a
    // replayed deal has none, so the result is what remains of the old board and the animations.
    int cards_off_the_table() {
        std::set<InstanceId> on_table;
        for (const CardList& lane : game().tableau_list)
            for (Handle<Card> h : lane) on_table.insert(h.id);
        int off = 0;
        engine().for_each<Card>([&](Card& c) { off += on_table.count(c.id()) ? 0 : 1; });
        return off;
    }
};

TEST_F(ReplayAnimation, FliesTheOldTopsHomeEverySixthStepAndFoldsALaneEveryThird) {
    struct Case {
        const char* name;
        int tap_step;
        std::vector<int> flight_steps, lane_steps;
    };
    // Eight flights six steps apart end in step 1 + 7 * 6 = 43, and seven lanes three steps apart
    // in step 1 + 6 * 3 = 19. A tap in step 1 shortens the gaps to four and two steps, which gives
    // 29 and 13.
    const Case cases[] = {
        {"untouched", 0, {1, 7, 13, 19, 25, 31, 37, 43}, {1, 4, 7, 10, 13, 16, 19}},
        {"a tap in the first step", 1, {1, 5, 9, 13, 17, 21, 25, 29}, {1, 3, 5, 7, 9, 11, 13}},
    };
    for (const Case& c : cases) {
        SetUp();
        replay_from(game_in_progress());
        std::set<InstanceId> seen;
        std::vector<int> flight_steps, flight_ids, lane_steps, lanes;
        while (engine().any<deal_cards_replay>()) {
            step(m_step + 1 == c.tap_step, 10, 10);
            engine().for_each<card_animation_deal_replay_top>([&](card_animation_deal_replay_top& f) {
                // An animation lives on after the step it starts in, and insert reports true just
                // the first time its id comes up, so each is noted once, in its first step.
                if (!seen.insert(f.id()).second) return;
                flight_steps.push_back(m_step);
                flight_ids.push_back(card(f.card()).card_id);
            });
            engine().for_each<card_animation_deal_replay_tableau>([&](card_animation_deal_replay_tableau& t) {
                if (!seen.insert(t.id()).second) return;
                lane_steps.push_back(m_step);
                lanes.push_back(t.lane());
            });
        }
        EXPECT_EQ(flight_steps, c.flight_steps) << c.name;
        EXPECT_EQ(lane_steps, c.lane_steps) << c.name;
        EXPECT_EQ(m_step, c.flight_steps.back()) << c.name << ": the driver goes with its last start";
        EXPECT_EQ(flight_ids, (std::vector<int>{19, 18, 17, 16, 39, 28, 14, 0}))
            << c.name << ": the waste's four top cards from the top down, then the piles' tops from pile 3 down";
        EXPECT_EQ(lanes, (std::vector<int>{6, 5, 4, 3, 2, 1, 0})) << c.name;
        TearDown();
    }
}

TEST_F(ReplayAnimation, AReplayOfAFreshDealFoldsTheLanesOnly) {
    settle();
    kln_create_replay_deal(rt());
    m_step = 0;
    // Waste and foundations are empty in a fresh deal, so nothing flies and the last start comes
    // in step 1 + 6 * 3 = 19. The bound of 100 ends the loop if the driver stays.
    while (engine().any<deal_cards_replay>() && m_step < 100) {
        step();
        EXPECT_FALSE(engine().any<card_animation_deal_replay_top>());
    }
    EXPECT_EQ(m_step, 19) << "the driver ends in the step in which it starts lane 0";
}

TEST_F(ReplayAnimation, EndsWithTheDealAsAResumedGameShowsItAndNoOldCardLeft) {
    replay_from(game_in_progress());
    while (is_card_deal_animation_playing(rt())) {
        EXPECT_FALSE(is_card_touch_enabled(rt())) << "step " << m_step;
        step();
    }
    EXPECT_TRUE(is_card_touch_enabled(rt()));
    EXPECT_EQ(engine().count<Card>(), kDealtCards) << "the old board and the flip cards are gone";
    const std::vector<CardState> replayed = table_state();

    expect_resumed_game_shows(replayed);
}

// Lane 6 starts first: its old top card (or nothing) turns into the new lane's top card at half time,
// and the new lane shows only once the turn is over.
TEST_F(ReplayAnimation, TheOldTopCardTurnsIntoTheNewTopCard) {
    struct Case {
        const char* name;
        bool lane_6_empty;
        double alpha_before_half;
        int id_before_half;
    };
    // Card 46 is the old lane's top and shows until half time. With the old lane empty, the
    // turning card has to stay at alpha 0 and image 0 until then.
    for (const Case c : {Case{"an old lane", false, 1, 46}, Case{"an empty old lane", true, 0, 0}}) {
        SetUp();
        replay_from(game_in_progress(c.lane_6_empty));
        step();
        const auto lanes = engine().all<card_animation_deal_replay_tableau>();
        ASSERT_EQ(lanes.size(), 1u) << c.name;
        const Handle<card_animation_deal_replay_tableau> lane = lanes.front();
        ASSERT_EQ(test::must(engine().get(lane)).lane(), 6) << c.name;
        const CardList& new_lane = game().tableau_list[6];
        const int new_top = card(new_lane.back()).card_id;
        bool seen_before_half = false, seen_after_half = false;
        while (engine().exists(lane) && test::must(engine().get(lane)).stage() != card_animation_deal_replay_tableau::Stage::spread) {
            step();
            const auto* t = engine().get(lane);
            if (!t || t->stage() != card_animation_deal_replay_tableau::Stage::flip) continue;
            for (Handle<Card> h : new_lane) EXPECT_EQ(card(h).image_alpha, 0) << c.name;
            const Card* turning = engine().get(t->card());
            if (!turning) continue;
            const bool before_half = 2 * t->anim_time() < t->anim_time_lim(); // the curve is linear here
            seen_before_half |= before_half;
            seen_after_half |= !before_half;
            EXPECT_EQ(turning->image_alpha, before_half ? c.alpha_before_half : 1) << c.name;
            EXPECT_EQ(turning->image_index, before_half ? c.id_before_half : new_top) << c.name;
        }
        // The loop skips steps without a turning card, so these flags prove that both halves were
        // really looked at.
        EXPECT_TRUE(seen_before_half && seen_after_half) << c.name;
        for (Handle<Card> h : new_lane) EXPECT_EQ(card(h).image_alpha, 1) << c.name;
        TearDown();
    }
}

TEST_F(ReplayAnimation, LeavingMidwayDestroysTheOldCardsWithTheirOwners) {
    replay_from(game_in_progress());
    // Flights start in steps 1 and 7 and lanes in steps 1, 4 and 7, so after eight steps two
    // flights and three lanes have started and the rest still wait for the driver.
    for (int i = 0; i < 8; ++i) step();
    ASSERT_GT(cards_off_the_table(), 0);
    // No frame runs between these calls and the count, so each owner has to destroy its old cards
    // as it goes itself.
    engine().destroy_all<deal_cards_replay>();
    engine().destroy_all<card_animation_deal_replay_top>();
    engine().destroy_all<card_animation_deal_replay_tableau>();
    EXPECT_EQ(cards_off_the_table(), 0);
}

// Key Q during the deal or the replay: every card ends where a resumed game lays it out for the new hand.
TEST_F(ReplayAnimation, SwitchingHandsMidwayEndsEveryCardAtItsMirroredPlace) {
    struct Case {
        const char* name;
        bool replay;
        int steps_before;
    };
    // After 5 steps card 1, dealt in step 4, is on its way; after 42 steps ten cards have been
    // dealt and eighteen wait on the stock. Three steps into the replay one flight and lane 6 have
    // started, after twenty four flights and all seven lanes.
    const Case cases[] = {
        {"the first card in flight", false, 5},
        {"mid-deal", false, 42},
        {"the replay's first flights and lanes", true, 3},
        {"mid-replay", true, 20},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.replay) replay_from(game_in_progress());
        for (int i = 0; i < c.steps_before; ++i) step();
        ASSERT_TRUE(is_card_deal_animation_playing(rt())) << c.name;
        backend().press_key(static_cast<int>(DeveloperKey::hand));
        step();
        ASSERT_TRUE(is_player_left_handed(rt())) << c.name;
        settle();
        EXPECT_EQ(cards_off_the_table(), 0) << c.name;
        // Taken before the relaunch. The comparison at the end holds only if the left hand was
        // saved too, since the relaunch lays the cards out from the folder.
        const std::vector<CardState> shown = table_state();
        for (int i = 0; i < kLaneCount; ++i)
            for (Handle<Card> h : game().tableau_list[i]) EXPECT_EQ(card(h).x, game().tableau_x[i]) << c.name;
        expect_resumed_game_shows(shown);
        TearDown();
    }
}

} // namespace
} // namespace kl
