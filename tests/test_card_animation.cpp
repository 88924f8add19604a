/*
 * Runs the card animations frame by frame on a fixed table and compares positions, offsets,
 * pictures and depths with numbers worked out beforehand. The fixture makes time predictable: a
 * frame is 10 ms and the movement curve is linear, so an animation at the default speed takes ten
 * frames and advances by a tenth in each. Tests start an animation, run a known number of frames,
 * then read the cards or ask the engine which animation objects are left. Several stop an
 * animation half way, with or without snapping, and check what the next one starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/card.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/card_animation.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using Kind = card_animation_kind;
using namespace test;

constexpr double kSpeedUs = 100000; // ten 10 ms frames

// A game object with a set table on stand-in art, 10 ms frames, a linear "movement" curve and the pick-up
// and place sounds.
class CardAnimation : public RuntimeTest {
public:
    // The members are public because the lambdas in EachKindCountsAsPlaying reach them through a
    // CardAnimation reference, which protected access from the derived test class would not allow.
    CardAnimation() : RuntimeTest(Start::headless) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        load_stand_ins(StandInAssets()
                           .sprite("deck_main", 52, 144, 200)
                           .sprite("cardback_main", 52, 144, 200)
                           .sprite("cardplaceholder_main", 52, 144, 200)
                           .sound(Sound::card_pick_up)
                           .sound(Sound::card_place));
        // With a linear curve the eased progress equals the share of time that has passed, which
        // is what lets the tests expect exact values between start and end.
        set_linear_movement_curve(engine());
        backend().set_step_us(10000);
        engine().create<Game>(0, 0, Game::kDepth);
        Board b;
        // The tests index into this layout: lane 0 has a face-down card under two face-up ones,
        // lane 2 a single card, the waste three. Ids from 7 on fill the stock, so each card occurs
        // once.
        b.lanes[0] = {{0, D}, {1, U}, {2, U}};
        b.lanes[2] = {{3, U}};
        b.waste = {{4, U}, {5, U}, {6, U}};
        for (int id = 7; id < kDeckSize; ++id) b.stock.push_back(id);
        game_load_board(game(), b);
        // Puts the cards at their resting places before a test starts, because slide_back takes
        // the positions it finds as the end points.
        set_all_card_positions(game());
        frames(1); // the engine's first frame always counts one frame period
        backend().clear_sound_log();
    }

    CardList& lane(int i) { return game().tableau_list[i]; }
    // Looks the card up through its handle. The index counts from the bottom of the list, so 0 is
    // the card lying deepest.
    Card& at(const CardList& list, int i) { return test::must(engine().get(list[i])); }
    void frames(int n) {
        // The one test here that reads the draw log calls run_frame(true) itself.
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    // Moves the list's cards off by dx and slides them back to where they rested, with raised depths.
    std::vector<CardSlideEnd> slide_back(CardList& list, double dx) {
        std::vector<CardSlideEnd> ends;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            Card& c = at(list, i);
            // The end point has to be noted before the card is moved. The ends match the list by
            // index, one for each card.
            ends.push_back({c.x, c.y, c.depth});
            c.x += dx;
            // Depths from -150 down differ clearly from the resting ones, so a test can tell in
            // which frame the final depth is taken.
            c.depth = -150 - i;
        }
        start_card_list_slide(game(), list, ends);
        return ends;
    }
    int count_sound(const std::string& name) {
        const auto& log = backend().sound_log();
        return static_cast<int>(std::count(log.begin(), log.end(), "play " + name));
    }
};

TEST_F(CardAnimation, ASlideMovesEveryCardByTheEasedProgressAndTakesTheFinalDepthsAtTheEnd) {
    const std::vector<CardSlideEnd> ends = slide_back(lane(0), 100);
    for (int k = 1; k <= 10; ++k) {
        frames(1);
        for (int i = 0; i < 3; ++i) {
            // After frame 3, for example, 100 * (1 - 0.3) = 70 px are left. The raised depth stays
            // through frame 9 and changes together with the arrival in frame 10.
            EXPECT_NEAR(at(lane(0), i).x, ends[i].x + 100 * (1 - k / 10.0), 1e-9) << "frame " << k;
            EXPECT_EQ(at(lane(0), i).depth, k < 10 ? -150 - i : ends[i].depth) << "frame " << k;
        }
    }
    // The animation object is gone in the same frame in which the cards arrive.
    EXPECT_FALSE(engine().any<card_animation_basic>());
    EXPECT_FALSE(is_card_animation_playing(rt()));
}

TEST_F(CardAnimation, TheWasteSlidesAsAKindOfItsOwn) {
    slide_back(game().open_deck_list, 50);
    EXPECT_TRUE(engine().any<open_deck_animation>());
    terminate_card_animation(rt(), Kind::basic, true);
    EXPECT_FALSE(engine().any<open_deck_animation>()) << "stopping the basic kind includes the waste's slide";
}

TEST_F(CardAnimation, ADropOfCardsAtRestEndsInItsFirstStepWithThePlaceSound) {
    const CardList top{lane(0).back()};
    play_card_animation_click_down(game(), top);
    // The sound is counted before a frame has run, so it belongs to the start of the drop and is
    // heard even when there is no way to fall.
    EXPECT_EQ(count_sound(std::string(sound_asset_name(Sound::card_place))), 1);
    frames(1);
    EXPECT_FALSE(engine().any<card_animation_depth>());
    EXPECT_DOUBLE_EQ(at(lane(0), 2).card_y_offset, 0);
}

TEST_F(CardAnimation, ADropAfterAHalfLiftStartsWhereTheLiftGotTo) {
    const CardList held{lane(0)[1], lane(0)[2]};
    play_card_animation_click_up(game(), held);
    EXPECT_EQ(count_sound(std::string(sound_asset_name(Sound::card_pick_up))), 1);
    // Half of the lift's ten frames: -2 and -3.5 are half of -4 and -7, while the shadow has moved
    // 7.5 away from its resting offset of 4.
    frames(5);
    const Card& lead = at(lane(0), 1);
    EXPECT_DOUBLE_EQ(lead.card_x_offset, -2);
    EXPECT_DOUBLE_EQ(lead.card_y_offset, -3.5);
    EXPECT_DOUBLE_EQ(lead.shadow_x_offset, 11.5);
    play_card_animation_basic(game(), nullptr, lane(0), &held); // stops the lift where it is, then drops
    // One depth animation is left, so the drop took the place of the lift and does not run beside
    // it.
    EXPECT_EQ(engine().count<card_animation_depth>(), 1);
    frames(4);
    // The drop takes the same five frames the lift had run. After four of them a fifth of the way
    // is left: -2 / 5 = -0.4.
    EXPECT_NEAR(lead.card_x_offset, -0.4, 1e-9);
    frames(1);
    EXPECT_FALSE(engine().any<card_animation_depth>());
    EXPECT_DOUBLE_EQ(lead.card_x_offset, 0);
    EXPECT_DOUBLE_EQ(lead.card_y_offset, 0);
    EXPECT_DOUBLE_EQ(lead.shadow_x_offset, 4);
    EXPECT_DOUBLE_EQ(lead.shadow_y_offset, 5);
}

TEST_F(CardAnimation, AWiggleLastsTwoTenthsOfASecondWhateverTheSpeedAndEndsAtRest) {
    // At this speed setting an ordinary animation would last 50 frames. The wiggle still exists
    // after 1 + 18 frames and is gone after the twentieth.
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, 500000);
    play_card_animation_wiggle(game(), CardList{lane(2).back()});
    EXPECT_EQ(engine().count<card_animation_wiggle>(), 1);
    frames(1);
    EXPECT_LT(at(lane(2), 0).wiggle_offset, 0) << "swings left first";
    frames(18);
    EXPECT_TRUE(engine().any<card_animation_wiggle>());
    frames(1);
    EXPECT_FALSE(engine().any<card_animation_wiggle>());
    EXPECT_EQ(at(lane(2), 0).wiggle_offset, 0);
}

TEST_F(CardAnimation, AFlipTurnsThePictureHalfWayAndEndsAtFullWidth) {
    Card& card = at(lane(0), 0);
    const int back = card.sprite_index;
    // The side is changed before the flip starts. The animation then brings the picture into line
    // with it.
    card.card_orientation = U;
    play_card_animation_flip(game(), lane(0)[0], U);
    for (int k = 1; k <= 10; ++k) {
        frames(1);
        // The width shrinks to nothing by frame 5 and grows again, and the picture is swapped at
        // zero width, where the change cannot be seen.
        EXPECT_EQ(card.sprite_index != back, k >= 5) << "frame " << k;
        if (k == 5) {
            EXPECT_NEAR(card.image_xscale, 0, 1e-9);
        }
    }
    EXPECT_FALSE(engine().any<card_animation_flip>());
    EXPECT_EQ(card.image_xscale, 1);
}

TEST_F(CardAnimation, AStopWithSnapSetsTheEndStateAWithoutLeavesTheCardsWhereTheyAre) {
    for (bool snap : {true, false}) {
        const std::vector<CardSlideEnd> ends = slide_back(lane(2), 100);
        // Lane 0 gets a lift and a wiggle that are snapped in both passes, while lane 2's slide
        // follows the loop's flag. Unsnapped after five of ten frames, it stands 50 px short of
        // its end.
        play_card_animation_click_up(game(), CardList{lane(0).back()});
        play_card_animation_wiggle(game(), CardList{lane(0).back()});
        frames(5);
        terminate_all_card_animations_of_card_list(game(), lane(0));
        terminate_card_animation(rt(), Kind::basic, snap);
        EXPECT_FALSE(is_card_animation_playing(rt()));
        EXPECT_DOUBLE_EQ(at(lane(2), 0).x, snap ? ends[0].x : ends[0].x + 50) << snap;
        // The end state of a lift is the raised card, not the card at rest, so the snap gives the
        // full -7.
        EXPECT_EQ(at(lane(0), 2).card_y_offset, -7) << "the lift was snapped";
        EXPECT_EQ(at(lane(0), 2).wiggle_offset, 0);
        set_all_card_positions(game());
    }
}

TEST_F(CardAnimation, AnUnsnappedWasteSlideLetsTheNextSlideStartFromTheCardsInBetween) {
    const std::vector<CardSlideEnd> ends = slide_back(game().open_deck_list, 100);
    frames(5);
    terminate_card_animation(rt(), Kind::open_deck, false);
    const double halfway = at(game().open_deck_list, 2).x;
    EXPECT_DOUBLE_EQ(halfway, ends[2].x + 50);
    // The same end points are used again, but the start is where the cards stand now. Of the
    // remaining 50 px the first frame covers a tenth, hence 5.
    start_card_list_slide(game(), game().open_deck_list, ends);
    frames(1);
    EXPECT_NEAR(at(game().open_deck_list, 2).x, halfway - 5, 1e-9);
}

TEST_F(CardAnimation, StoppingTheAnimationsOfHeldCardsFindsTheListThatHoldsThem) {
    slide_back(lane(0), 40);
    slide_back(lane(2), 40);
    // A separate list that holds two of lane 0's three cards. The stop has to find lane 0 from
    // them, since the slide belongs to the whole lane and the flip to a card that is not held.
    const CardList held{lane(0)[1], lane(0)[2]};
    play_card_animation_click_up(game(), held);
    play_card_animation_flip(game(), lane(0)[0], D);
    terminate_all_card_animations_of_card_list(game(), held);
    EXPECT_EQ(engine().count<card_animation_basic>(), 1) << "lane 2's slide goes on";
    EXPECT_FALSE(engine().any<card_animation_depth>());
    EXPECT_FALSE(engine().any<card_animation_flip>());
    // With no card in the list there is nothing to look a lane up by, so lane 2's slide has to
    // survive.
    terminate_card_animation_of_card_list(game(), Kind::basic, CardList{}, true);
    EXPECT_EQ(engine().count<card_animation_basic>(), 1) << "an empty list stops nothing";
}

TEST_F(CardAnimation, EachKindCountsAsPlaying) {
    struct Case {
        const char* name;
        std::function<void(CardAnimation&)> start;
    };
    const Case cases[] = {
        {"slide", [](CardAnimation& f) { f.slide_back(f.lane(2), 10); }},
        {"waste slide", [](CardAnimation& f) { f.slide_back(f.game().open_deck_list, 10); }},
        {"backs to the stock", [](CardAnimation& f) { start_open_deck_reverse_slide(f.game(), 3); }},
        {"lift", [](CardAnimation& f) { play_card_animation_click_up(f.game(), CardList{f.lane(2)[0]}); }},
        {"wiggle", [](CardAnimation& f) { play_card_animation_wiggle(f.game(), CardList{f.lane(2)[0]}); }},
        {"flip", [](CardAnimation& f) { play_card_animation_flip(f.game(), f.lane(2)[0], U); }},
    };
    EXPECT_FALSE(is_card_animation_playing(rt()));
    for (const Case& c : cases) {
        c.start(*this);
        EXPECT_TRUE(is_card_animation_playing(rt())) << c.name;
        // Clears the table of animations before the next case, so that a kind is not reported as
        // playing because of the one before it.
        terminate_all_card_animations(rt());
        EXPECT_FALSE(is_card_animation_playing(rt())) << c.name;
    }
    play_card_animation_click_up(game(), CardList{});
    play_card_animation_wiggle(game(), CardList{});
    play_card_animation_flip(game(), Handle<Card>{}, U);
    EXPECT_FALSE(is_card_animation_playing(rt())) << "nothing to animate starts nothing";
}

TEST_F(CardAnimation, RaisedCardsGoAboveTheTopCardOfEveryRunningAnimation) {
    EXPECT_EQ(get_lowest_animated_card_depth(game(), -100), -100);
    // The end values do not matter, because no frame runs in this test. Only the size has to fit
    // the lane.
    std::vector<CardSlideEnd> ends(lane(0).size());
    start_card_list_slide(game(), lane(0), ends);
    // The last card of the lane is its top one, and its depth now passes the -100 given as the
    // starting limit. With nothing animated that limit comes back unchanged.
    at(lane(0), 2).depth = -105;
    EXPECT_EQ(get_lowest_animated_card_depth(game(), -100), -105);
    at(lane(2), 0).depth = -120;
    play_card_animation_flip(game(), lane(2)[0], U);
    EXPECT_EQ(get_lowest_animated_card_depth(game(), -100), -120);
}

TEST_F(CardAnimation, TheSpeedSettingIsReadWhenEachAnimationIsMade) {
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, 50000);
    slide_back(lane(0), 10);
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, 200000);
    slide_back(lane(2), 10);
    std::vector<std::int64_t> limits;
    engine().for_each<card_animation_basic>([&](card_animation_basic& a) { limits.push_back(a.anim_time_lim()); });
    EXPECT_EQ(limits, (std::vector<std::int64_t>{50000, 200000}));
    // Five frames are 50000 microseconds, just the first slide's limit. The second was made under
    // the later setting and keeps running.
    frames(5);
    EXPECT_EQ(engine().count<card_animation_basic>(), 1);
}

TEST_F(CardAnimation, BacksReturningToTheStockAreOneToThreeAndEndOnTheStock) {
    struct Case {
        int taken_back, backs;
    };
    // The number of backs follows the number of cards taken back but stays within 1 and 3: 0 gives
    // 1, 2 gives 2 and 7 gives 3.
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{7, 3}}) {
        start_open_deck_reverse_slide(game(), c.taken_back);
        const open_deck_animation_reverse* a = engine().first<open_deck_animation_reverse>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(static_cast<int>(a->card_x().size()), c.backs);
        EXPECT_DOUBLE_EQ(a->card_x().back(), game().open_deck_x) << "the last back is the former top card";
        EXPECT_LT(a->depth, -100);
        terminate_card_animation(rt(), Kind::open_deck_reverse, true);
    }
    start_open_deck_reverse_slide(game(), 3);
    engine().run_frame(true);
    const int back = engine().gfx().sprite_index("cardback_main");
    const auto& draws = backend().draws();
    // The row filter leaves out the face-down card in lane 0, which uses the same back picture.
    const double top_row = game().deck_y;
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [&](const RecordedDraw& d) { return d.sprite == back && d.y == top_row; }),
              3 + 1)
        << "three backs and the stock";
    // Together with the drawn frame above this makes ten, the full length of the animation.
    frames(9);
    EXPECT_FALSE(engine().any<open_deck_animation_reverse>());
}

} // namespace
} // namespace kl
