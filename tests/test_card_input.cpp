/*
 * Plays the game through its input: presses, drags, taps and keys are fed to a headless game, and
 * the tests then read its lists, history, points, phase and save file. A press puts the picked
 * cards into touch_list; the release counts as a tap or a drop, and a move that is accepted goes
 * into the history and the save before its animation has finished. Table builds one running game
 * from a board, and boards name just the cards that matter, with_rest_under hiding the others.
 * Whether a test calls settle() matters, because undo keys are refused while cards are still
 * moving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/developer_keys.hpp"
#include "core/end_of_game.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "hints/move_finder.hpp"
#include "screen/card_animation.hpp"
#include "board_notation.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

using LC = ListCode;
using namespace test;

struct TableOptions {
    // Tests set single fields by name, as in {.mode = ..., .draw = ...}. Such initialisers have to
    // follow the order in which the fields are declared here.
    int mode = mode_standard;
    int draw = 1;
    bool left_handed = false;
    bool tap_to_move = true;
    OsType os = OsType::desktop;
};

// Every card the board leaves out goes face down into the lane, under its cards.
Board with_rest_under(Board b, int lane) {
    // The board comes in by value, so a caller can go on changing its own copy and build further
    // cases from it, as tap_cases does.
    std::vector<bool> used(kDeckSize, false);
    for (int id : b.stock) used[id] = true;
    auto mark = [&](const BoardList& l) { for (const BoardCard& c : l) used[c.id] = true; };
    mark(b.waste);
    for (const auto& f : b.foundations) mark(f);
    for (const auto& l : b.lanes) mark(l);
    BoardList rest;
    for (int id = 0; id < kDeckSize; ++id)
        if (!used[id]) rest.push_back({id, D});
    // Index 0 of a lane is its deepest card, so inserting at the front leaves the cards the test
    // named on top. In a lane the test left empty, the top card is a face-down one.
    b.lanes[lane].insert(b.lanes[lane].begin(), rest.begin(), rest.end());
    return b;
}

// A game on the headless backend with a table the test sets, 10 ms frames and a linear "movement" curve,
// on stand-in art of the real card size with every sound.
class Table : public PointerFolder {
public:
    explicit Table(const Board& board, TableOptions o = {}) {
        launch_headless(o.os);
        load_stand_ins(StandInAssets()
                           .sprite("deck_main", 52, 144, 200)
                           .sprite("cardback_main", 1, 144, 200)
                           .sprite("cardplaceholder_main", 1, 144, 200)
                           .sprite("card_shadow", 1, 90, 90)
                           .sprite("card_back_shadow", 1, 144, 29)
                           .every_sound());
        backend().set_step_us(10000);
        set_linear_movement_curve(engine());
        // The settings are written before the game is started, so the layout and the rules are in
        // force from the first frame.
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, o.mode);
        set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, o.draw);
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, o.left_handed ? 1 : 0);
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_TAP_TO_MOVE, o.tap_to_move ? 1 : 0);
        Board b = board;
        // Keeps the board's own draw amount equal to the setting, since the board is a second
        // place that records it.
        b.draw_amount = o.draw;
        start_game_with(b);
        begin_deal(rt());
        // Leaves a save file on disk from the start, which the developer key tests rely on when
        // they delete it or compare its text.
        save_game_klondike(rt());
        engine().run_frame(false); // the engine's first frame always counts one frame period
        backend().clear_sound_log();
    }

    Card& card_of(int id) {
        // Looks for the list that holds the id first, then for the place in that list, so it works
        // wherever the card has gone. Tests keep the returned reference across frames to watch the
        // same card move.
        CardList& list = must(find_belonging_card_list_with_card_id(game(), id), "list of the card");
        return must(rt().engine().get(list[find_card_index_in_list_with_card_id(game(), list, id)]), "card");
    }
    std::optional<LC> list_of(int id) {
        const CardList* list = find_belonging_card_list_with_card_id(game(), id);
        // Gives no value when no list holds the card, so a lost card shows up as a failed
        // comparison.
        return list ? find_list_code(game(), *list) : std::nullopt;
    }
    std::vector<int> ids(const CardList& list) {
        std::vector<int> out;
        for (Handle<Card> h : list) out.push_back(must(rt().engine().get(h)).card_id);
        return out;
    }

    // Takes the card by the top strip of its face and lets go where its centre is over (x, y).
    void drag_card_to(int id, double x, double y) {
        const Card& c = card_of(id);
        // The grip is 100 - 4 = 96 px above the centre, inside the strip that stays visible when
        // other cards lie on top. The release point is raised by the same amount, so the card's
        // centre ends at (x, y).
        const double grip = game().card_h / 2 - 4;
        drag(c.x, c.y - grip, x, y - grip);
    }
    void settle() {
        // The limit of 200 frames, two seconds of game time, makes an animation that does not end
        // show up in the checks that follow instead of hanging the run.
        for (int i = 0; i < 200 && is_card_animation_playing(rt()); ++i) hold_frame(false);
    }
    void key(int code) {
        backend().press_key(code);
        // The key takes effect in a frame, so one is run before the caller looks at the result.
        hold_frame(false);
    }
    bool played(const std::string& sound) const {
        const auto& log = backend().sound_log();
        return std::find(log.begin(), log.end(), "play " + sound) != log.end();
    }
};

// ---- Hit tests -----------------------------------------------------------------------------------

// Lane 0 one face-up card; lane 1 three face-down cards under two face-up ones; a waste card; an ace
// on foundation 0.
Board hit_board() {
    Board b;
    b.lanes[0] = {{card(13, Suit::spades), U}};
    b.lanes[1] = {{card(2, Suit::clubs), D}, {card(3, Suit::clubs), D}, {card(4, Suit::clubs), D},
                  {card(9, Suit::hearts), U}, {card(8, Suit::spades), U}};
    b.waste = {{card(5, Suit::hearts), U}};
    b.foundations[0] = {{card(1, Suit::diamonds), U}};
    // The leftover cards go to lane 6, away from lanes 0 and 1 and the top row, where the presses
    // land.
    return with_rest_under(b, 6);
}

enum class Spot {
    // Spots are named here and turned into coordinates later by spot_point, because the places
    // depend on the layout of the table that each case builds.
    last_card_lower_half,
    last_card_below_edge,
    first_face_up_strip,
    face_down_part,
    gap_after_lane_0,
    beside_lane_0,
    waste_top,
    foundation_0,
    gap_after_foundation_0,
};

struct Point {
    double x, y;
};

Point spot_point(Table& t, Spot spot) {
    Game& g = t.game();
    // Steps to the side are multiplied by c, so the same spot lies on the matching side in the
    // left-handed layout.
    const double c = g.left_hand_coeff, half_w = g.card_w / 2, half_h = g.card_h / 2;
    // Lanes are counted from centre to centre, so the free space between two cards is that step
    // less one card width.
    const double gap = g.lane_seperation - g.card_w;
    const Card& last = t.card_of(card(8, Suit::spades));
    const Card& first_up = t.card_of(card(9, Suit::hearts));
    switch (spot) {
    case Spot::last_card_lower_half: return {last.x, last.y + half_h / 2};
    case Spot::last_card_below_edge: return {last.x, last.y + half_h + 4};
    // Half a face-up step below the nine's top edge: this strip of the nine is not covered by the
    // eight.
    case Spot::first_face_up_strip: return {first_up.x, first_up.y - half_h + g.open_card_seperation[1] / 2};
    case Spot::face_down_part: return {g.tableau_x[1], g.tableau_y - half_h + g.closed_card_seperation[1] / 2};
    case Spot::gap_after_lane_0: return {g.tableau_x[0] + c * (half_w + gap / 2), g.tableau_y};
    case Spot::beside_lane_0: return {g.tableau_x[0] - c * (half_w + 4), g.tableau_y};
    case Spot::waste_top: return {g.open_deck_x, g.deck_y};
    case Spot::foundation_0: return {g.foundation_x[0], g.deck_y + half_h / 2};
    case Spot::gap_after_foundation_0: return {g.foundation_x[0] + c * (half_w + gap / 2), g.deck_y};
    }
    // Each spot has its own return above; this one covers a value outside the enumeration.
    return {0, 0};
}

TEST(CardInputHitTest, PressPicksTheCardsUnderThePointer) {
    struct Case {
        Spot spot;
        std::vector<int> picked;
    };
    // Pressing a covered face-up card takes it with the cards on top of it, so the strip of the
    // nine gives two ids. An empty list means that the press picks up nothing.
    const Case cases[] = {
        {Spot::last_card_lower_half, {card(8, Suit::spades)}},
        {Spot::last_card_below_edge, {}},
        {Spot::first_face_up_strip, {card(9, Suit::hearts), card(8, Suit::spades)}},
        {Spot::face_down_part, {}},
        {Spot::gap_after_lane_0, {}},
        {Spot::beside_lane_0, {}},
        {Spot::waste_top, {card(5, Suit::hearts)}},
        {Spot::foundation_0, {card(1, Suit::diamonds)}},
        {Spot::gap_after_foundation_0, {}},
    };
    for (bool left_handed : {false, true}) {
        for (const Case& c : cases) {
            Table t(hit_board(), {.left_handed = left_handed});
            const Point p = spot_point(t, c.spot);
            t.press(p.x, p.y);
            EXPECT_EQ(t.ids(t.game().touch_list), c.picked) << "spot " << static_cast<int>(c.spot) << " lefty " << left_handed;
            // The pressed flag has to agree with the picked list, so a press on nothing leaves no
            // half-started drag behind.
            EXPECT_EQ(t.game().pressed, !c.picked.empty());
        }
    }
}

TEST(CardInputHitTest, PickedLaneCardsAreRaisedInLaneOrderAndLifted) {
    Table t(hit_board());
    const Point p = spot_point(t, Spot::first_face_up_strip);
    t.press(p.x, p.y);
    // Lane 1 has five cards, so the nine is at index 3 and gets depth -104, the eight -105. Both
    // lie in front of resting cards and keep their order in the lane.
    const int first_up_index = static_cast<int>(t.game().tableau_list[1].size()) - 2;
    EXPECT_EQ(t.card_of(card(9, Suit::hearts)).depth, -101 - first_up_index);
    EXPECT_EQ(t.card_of(card(8, Suit::spades)).depth, -101 - first_up_index - 1);
    EXPECT_TRUE(t.rt().engine().any<card_animation_depth>());
    EXPECT_TRUE(t.played("snd_card_pick_up"));
}

// When a long lane leaves its face-up cards no step, they lie on one another: the press takes the top.
TEST(CardInputHitTest, ZeroFaceUpStepPicksTheLastCard) {
    Table t(hit_board());
    t.game().open_card_seperation[1] = 0;
    // The cards have to be laid out again, since changing the step does not move them by itself.
    // The nine and the eight then share one place, and the press near the top edge lies on both.
    set_all_card_positions(t.game());
    const Card& last = t.card_of(card(8, Suit::spades));
    t.press(last.x, last.y - t.game().card_h / 2 + 2);
    EXPECT_EQ(t.ids(t.game().touch_list), std::vector<int>{card(8, Suit::spades)});
}

TEST(CardInputHitTest, DropCandidates) {
    struct Case {
        double card_w, lane_step;
        double offset; // lead card centre from the column's centre, in lane steps
        std::vector<int> expected;
    };
    // Width 80 with a step of 100 leaves a gap of 20. At offset 0.2 the dragged card's edge is 20
    // + 40 = 60 px from the centre of column 3, just where the next lane's card begins (100 - 40),
    // so lane 4 becomes a second candidate. The column under the centre is listed first.
    const Case cases[] = {
        {80, 100, 0.0, {3}},
        {80, 100, 0.19, {3}},    // not yet over the gap's far side
        {80, 100, 0.2, {3, 4}},  // touches the next lane's card
        {80, 100, -0.21, {3, 2}},
        {92, 100, 0.3, {3, 4}},  // never two lanes away, however narrow the gap
        {92, 100, 0.49, {3, 4}},
        {100, 100, 0.45, {3}},   // cards edge to edge: the column under the centre alone
        {100, 100, -0.45, {3}},
    };
    Table t(hit_board());
    Game& g = t.game();
    for (const Case& c : cases) {
        // Only the two measures are changed, not the positions of the cards, because
        // drop_candidates works from the numbers it is given.
        g.card_w = c.card_w;
        g.lane_seperation = c.lane_step;
        const double x = g.tableau_x[0] + (3 + c.offset) * c.lane_step;
        EXPECT_EQ(drop_candidates(g, g.tableau_x[0], kLaneCount, x), c.expected)
            << c.card_w << "/" << c.lane_step << " offset " << c.offset;
    }
    // The card width is still 100 from the last case. At 6.4 steps the last lane is the answer and
    // no lane 7 is offered; at -0.6 the centre is nearer to a column before the first, so there is
    // no candidate.
    g.lane_seperation = 100;
    EXPECT_EQ(drop_candidates(g, g.tableau_x[0], kLaneCount, g.tableau_x[0] + 6.4 * 100), std::vector<int>{6});
    EXPECT_TRUE(drop_candidates(g, g.tableau_x[0], kLaneCount, g.tableau_x[0] - 0.6 * 100).empty());
}

// ---- Tap routing ---------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    Board board;
    int tapped;
    std::optional<LC> expected; // none: refused, the cards wiggle
};

std::vector<TapCase> tap_cases() {
    const int ace_d = card(1, Suit::diamonds), two_d = card(2, Suit::diamonds), king_s = card(13, Suit::spades);
    const int three_c = card(3, Suit::clubs), ace_s = card(1, Suit::spades);
    std::vector<TapCase> cases;
    {
        Board b;
        b.foundations[0] = {{ace_d, U}};
        // The foundation the ace lies on cannot be its own target, so the next empty one takes it.
        cases.push_back({"an ace on foundation 0 goes on to the empty foundation 1", with_rest_under(b, 6), ace_d, LC::foundation_1});
    }
    {
        Board b;
        b.lanes[0] = {{card(5, Suit::hearts), U}};
        b.lanes[1] = {{card(6, Suit::hearts), U}};
        b.lanes[2] = {{king_s, U}};
        b.lanes[3] = {{card(7, Suit::hearts), U}};
        // Lanes 0, 1 and 3 are occupied, lane 2 is the king's own and lane 6 holds the leftover
        // cards, so lane 4 is the first that is free.
        cases.push_back({"a lone king goes to the first other empty lane", with_rest_under(b, 6), king_s, LC::lane_4});
        // Fills lanes 4 and 5 with the queen and king of hearts (8 + 4 = 12 and 8 + 5 = 13), which
        // leaves the lone king nowhere to go.
        for (int i = 4; i < 6; ++i) b.lanes[i] = {{card(8 + i, Suit::hearts), U}};
        cases.push_back({"a lone king with no other empty lane wiggles", with_rest_under(b, 6), king_s, std::nullopt});
    }
    {
        Board b;
        b.foundations[0] = {{ace_d, U}};
        b.lanes[0] = {{two_d, U}};
        b.lanes[1] = {{three_c, U}};
        // The two of diamonds fits on the ace of its suit and also on the black three in lane 1.
        // The foundation wins.
        cases.push_back({"a card that fits a foundation and a lane goes to the foundation", with_rest_under(b, 6), two_d, LC::foundation_0});
        // With the ace of spades on top, the two is the lowest card of a pair, so lane 1 takes
        // both although the foundation would accept the two alone.
        b.lanes[0] = {{two_d, U}, {ace_s, U}};
        cases.push_back({"the lowest card of a run never tries the foundations", with_rest_under(b, 6), two_d, LC::lane_1});
        b.lanes[1] = {{card(4, Suit::clubs), U}};
        cases.push_back({"a run no lane takes wiggles", with_rest_under(b, 6), two_d, std::nullopt});
    }
    return cases;
}

TEST(CardInputTap, FirstTargetByRuleOrderTakesTheCards) {
    for (const TapCase& c : tap_cases()) {
        Table t(c.board);
        // Remembered before the tap, because a refused card has to be found in the same list
        // afterwards.
        const std::optional<LC> source = t.list_of(c.tapped);
        const Card& tapped = t.card_of(c.tapped);
        // Copied now, since the card's own position changes once it moves. The point is in the top
        // strip, so a card covered by another is hit too.
        const double x = tapped.x, y = tapped.y - t.game().card_h / 2 + 4;
        t.tap(x, y);
        // Has to be checked before settle(), which lets the wiggle run out.
        EXPECT_EQ(t.rt().engine().any<card_animation_wiggle>(), !c.expected) << c.name;
        t.settle();
        EXPECT_EQ(t.list_of(c.tapped), c.expected ? c.expected : source) << c.name;
        EXPECT_EQ(t.game().history.size(), c.expected ? 1u : 0u) << c.name;
        EXPECT_TRUE(t.game().touch_list.empty()) << c.name;
        EXPECT_FALSE(t.game().pressed) << c.name;
    }
}

// ---- Tap or drag ---------------------------------------------------------------------------------

Board lone_ace_board() {
    Board b;
    b.lanes[0] = {{card(1, Suit::clubs), U}};
    return with_rest_under(b, 6);
}

TEST(CardInputDrag, NinePixelsOfTravelAreStillATapTenMakeADrop) {
    struct Case {
        double dx, dy;
        bool tap;
    };
    // Nine pixels both ways is a travel of about 12.7 and still a tap, so the limit of ten applies
    // to each axis apart and not to the distance.
    const Case cases[] = {{9, 0, true}, {0, -9, true}, {9, 9, true}, {10, 0, false}, {0, -10, false}, {-10, 3, false}};
    for (const Case& c : cases) {
        Table t(lone_ace_board());
        const Card& ace = t.card_of(card(1, Suit::clubs));
        const double x = ace.x, y = ace.y;
        t.press(x, y);
        // One frame with the pointer held at the new place comes before the release, so the travel
        // is seen as a drag.
        t.frame(true, x + c.dx, y + c.dy);
        t.release(x + c.dx, y + c.dy);
        EXPECT_FALSE(t.rt().engine().any<card_animation_wiggle>()) << c.dx << "," << c.dy;
        t.settle();
        // As a tap the ace goes to the empty foundation. As a drop it lands on its own lane and
        // therefore stays there.
        EXPECT_EQ(t.list_of(card(1, Suit::clubs)), c.tap ? LC::foundation_0 : LC::lane_0) << c.dx << "," << c.dy;
        if (!c.tap) {
            EXPECT_DOUBLE_EQ(ace.x, t.game().tableau_x[0]) << "slid back into its lane";
            EXPECT_DOUBLE_EQ(ace.y, t.game().tableau_y);
        }
    }
}

TEST(CardInputDrag, WithTapToMoveOffAPressAndReleaseDropsOnTheOwnLane) {
    Table t(lone_ace_board(), {.tap_to_move = false});
    const Card& ace = t.card_of(card(1, Suit::clubs));
    // A tap would send this ace to a foundation when the setting is on, so finding it in lane 0
    // shows that the release was treated as a drop.
    t.tap(ace.x, ace.y);
    EXPECT_FALSE(t.rt().engine().any<card_animation_wiggle>());
    t.settle();
    EXPECT_EQ(t.list_of(card(1, Suit::clubs)), LC::lane_0);
    EXPECT_TRUE(t.game().history.empty());
}

TEST(CardInputDrag, DropsOnTheListUnderTheLeadCard) {
    const int king = card(13, Suit::hearts), ace = card(1, Suit::hearts), queen = card(12, Suit::spades);
    const int two = card(2, Suit::hearts), three = card(3, Suit::clubs);
    Board b;
    b.lanes[0] = {{king, U}};
    b.lanes[1] = {{queen, D}, {ace, U}};
    // The four of diamonds cannot take the two of hearts, so a two released over lane 2 moves only
    // if lane 3 with its black three counts as a candidate as well.
    b.lanes[2] = {{card(4, Suit::diamonds), U}};
    b.lanes[3] = {{three, U}};
    b.lanes[4] = {{card(9, Suit::clubs), U}, {two, U}};
    b.lanes[6] = {{card(5, Suit::clubs), U}};

    struct Case {
        const char* name;
        int dragged;
        // A function and not a fixed point, because the coordinates are known once the table
        // exists and differ in the left-handed layout.
        std::function<Point(Game&)> to; // where the lead card's centre is released
        std::optional<LC> expected;     // none: back to where it came from
    };
    // The strip case releases 0.06 of a card height, 12 px, below the edge of the top row, where
    // neither row may claim the ace. The two leaning cases pass the gap by 2 px and fall short of
    // it by 4 px, which puts them on either side of the limit.
    const Case cases[] = {
        {"a king onto the empty lane 5", king, [](Game& g) { return Point{g.tableau_x[5], g.tableau_y + 30}; }, LC::lane_5},
        {"an ace onto foundation 2", ace, [](Game& g) { return Point{g.foundation_x[2], g.deck_y}; }, LC::foundation_2},
        {"an ace in the strip between the top row and the lanes", ace,
         [](Game& g) { return Point{g.foundation_x[2], g.deck_y + g.card_h / 2 + 0.06 * g.card_h}; }, std::nullopt},
        {"a two leaning past the gap onto the next lane's three", two,
         [](Game& g) { return Point{g.tableau_x[2] + g.left_hand_coeff * (g.lane_seperation - g.card_w + 2), g.tableau_y + 40}; },
         LC::lane_3},
        {"a two leaning too little", two,
         [](Game& g) { return Point{g.tableau_x[2] + g.left_hand_coeff * (g.lane_seperation - g.card_w - 4), g.tableau_y + 40}; },
         std::nullopt},
        {"a two below the room", two, [](Game& g) { return Point{g.tableau_x[3], g.engine().room_height() + 10}; }, std::nullopt},
    };
    for (bool left_handed : {false, true}) {
        for (const Case& c : cases) {
            Table t(with_rest_under(b, 6), {.left_handed = left_handed});
            const std::optional<LC> source = t.list_of(c.dragged);
            // Worked out before the drag begins, from the table as it rests.
            const Point to = c.to(t.game());
            t.drag_card_to(c.dragged, to.x, to.y);
            // A drop that finds no target slides back without a wiggle; the wiggle belongs to
            // refused taps.
            EXPECT_FALSE(t.rt().engine().any<card_animation_wiggle>()) << c.name;
            t.settle();
            EXPECT_EQ(t.list_of(c.dragged), c.expected ? c.expected : source) << c.name << " lefty " << left_handed;
        }
    }
}

TEST(CardInputDrag, TwoCardsDroppedOnTheTopRowFail) {
    Board b;
    b.foundations[0] = {{card(1, Suit::diamonds), U}};
    // The two of diamonds would fit on the ace in foundation 0, but it carries the ace of spades,
    // and a foundation takes one card at a time. Both have to return.
    b.lanes[0] = {{card(2, Suit::diamonds), U}, {card(1, Suit::spades), U}};
    Table t(with_rest_under(b, 6));
    t.drag_card_to(card(2, Suit::diamonds), t.game().foundation_x[0], t.game().deck_y);
    t.settle();
    EXPECT_EQ(t.list_of(card(2, Suit::diamonds)), LC::lane_0);
    EXPECT_EQ(t.list_of(card(1, Suit::spades)), LC::lane_0);
}

// ---- A move and what follows it ------------------------------------------------------------------

TEST(CardInputMove, PointsTurnUpHistorySaveAndClockFollowAMove) {
    Board b;
    b.lanes[0] = {{card(7, Suit::clubs), D}, {card(1, Suit::hearts), U}};
    Table t(with_rest_under(b, 6));
    const Card& ace = t.card_of(card(1, Suit::hearts));
    t.tap(ace.x, ace.y);
    // The entry is source, target, card ids and a flag, here T0|F0|26|y. The y records that a card
    // was turned up, which does not happen when cards are drawn from the stock, where the flag is
    // n.
    const std::string entry = "T0|F0|" + std::to_string(card(1, Suit::hearts)) + "|y";
    ASSERT_EQ(t.game().history.size(), 1u);
    EXPECT_EQ(t.game().history.back(), entry);
    // An index into the history: 0 points at the first and only move, and -1 would mean that all
    // moves are undone.
    EXPECT_EQ(t.game().history_last_move, 0);
    EXPECT_EQ(get_game_points(t.rt()), 15); // 10 for the foundation, 5 for the card turned up
    EXPECT_EQ(get_game_phase(t.rt()), GamePhase::running);
    EXPECT_TRUE(t.card_of(card(7, Suit::clubs)).face_up());

    std::string problem;
    // Read before settle(), which shows that the move was already saved while its animation was
    // running. The text in problem explains a failed read.
    const std::optional<SavedGame> saved = read_saved_game(OPEN_SAVE_FILE(t.rt()), kSavedGameSection, problem);
    // The file was opened for the read above and has to be closed before the game goes on. The
    // saved game is a value of its own and is compared afterwards.
    CLOSE_SAVE_FILE(t.rt());
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->history, t.game().history);
    EXPECT_EQ(saved->board.lanes, game_to_board(t.game()).lanes);
    EXPECT_EQ(saved->board.foundations, game_to_board(t.game()).foundations);
    t.settle();
    EXPECT_TRUE(t.played("snd_card_place"));
}

TEST(CardInputMove, ARefusedMoveChangesNothingButTheAnimations) {
    Board b;
    b.lanes[0] = {{card(5, Suit::clubs), U}};
    Table t(with_rest_under(b, 6));
    // Taken before the tap, so that the comparison covers all lists and not just the lane of the
    // tapped card.
    const Board before = game_to_board(t.game());
    const Card& five = t.card_of(card(5, Suit::clubs));
    // The other lanes are empty or topped by a face-down card, and a five starts neither an empty
    // lane nor a foundation, so there is no target.
    t.tap(five.x, five.y);
    t.settle();
    EXPECT_EQ(game_to_board(t.game()), before);
    EXPECT_TRUE(t.game().history.empty());
    EXPECT_EQ(get_game_points(t.rt()), 0);
    // A refused move does not start the deal: the phase leaves dealt with the first move that is
    // accepted.
    EXPECT_EQ(get_game_phase(t.rt()), GamePhase::dealt);
    EXPECT_DOUBLE_EQ(five.wiggle_offset, 0);
}

TEST(CardInputMoveString, PlaysAFaceUpCardAndRefusesAnyOtherWithTheTableUnchanged) {
    const int seven = card(7, Suit::clubs), eight = card(8, Suit::spades), nine = card(9, Suit::diamonds);
    struct Case {
        const char* name;
        std::string move;
        bool played;
    };
    // The black seven would fit on the eight of diamonds in lane 2, so its refusal comes from
    // lying face down. The nine is in lane 1, not in the source the text names.
    const Case cases[] = {
        {"a face-up card", create_move_string(LC::lane_0, LC::lane_1, eight), true},
        {"a face-down card", create_move_string(LC::lane_0, LC::lane_2, seven), false},
        {"a card the source does not hold", create_move_string(LC::lane_0, LC::lane_2, nine), false},
        {"text that is no move", "T0|T1", false},
    };
    for (const Case& c : cases) {
        Board b;
        b.lanes[0] = {{seven, D}, {eight, U}};
        b.lanes[1] = {{nine, U}};
        b.lanes[2] = {{card(8, Suit::diamonds), U}};
        Table t(with_rest_under(b, 6));
        const Board before = game_to_board(t.game());
        EXPECT_EQ(kln_play_move_string(t.game(), c.move), c.played) << c.name;
        t.settle();
        if (c.played) {
            EXPECT_EQ(t.list_of(eight), LC::lane_1) << c.name;
            EXPECT_TRUE(t.card_of(seven).face_up()) << c.name << ": the uncovered card turns up";
            EXPECT_EQ(t.game().history.size(), 1u) << c.name;
            // The checks below are for refused moves, where the board has to be equal to the one
            // before.
            continue;
        }
        EXPECT_TRUE(game_to_board(t.game()) == before) << c.name;
        EXPECT_TRUE(t.game().history.empty()) << c.name;
    }
}

// ---- The stock -----------------------------------------------------------------------------------

TEST(CardInputStock, PressDrawsOrRecyclesWithinTheVegasLimits) {
    struct Case {
        const char* name;
        int mode, draw, stock, waste, passes;
        int drawn;        // cards drawn; -1 a recycle; 0 refused
    };
    // passes is the number of recycles already made. In Vegas draw three a table with 1 may
    // recycle once more and one with 2 may not, while draw one refuses the first.
    const Case cases[] = {
        {"draw one", mode_standard, 1, 5, 0, 0, 1},
        {"draw three", mode_standard, 3, 5, 0, 0, 3},
        {"draw three with two left draws two", mode_standard, 3, 2, 4, 0, 2},
        {"standard recycles without limit", mode_standard, 1, 0, 3, 9, -1},
        {"Vegas draw one never recycles", mode_vegas, 1, 0, 3, 0, 0},
        {"Vegas draw three recycles a second time", mode_vegas, 3, 0, 3, 1, -1},
        {"Vegas draw three refuses a third time", mode_vegas, 3, 0, 3, 2, 0},
        {"cumulative Vegas recycles a second time", mode_vegas_cumulative, 3, 0, 3, 1, -1},
        {"cumulative Vegas keeps the same limit", mode_vegas_cumulative, 3, 0, 3, 2, 0},
        {"nothing to draw or recycle", mode_standard, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Board b;
        // The stock is filled from the two of hearts up and the waste from the nine up. The two
        // stay apart as long as a case has no more than seven stock cards and five waste cards.
        for (int i = 0; i < c.stock; ++i) b.stock.push_back(card(2 + i, Suit::hearts));
        for (int i = 0; i < c.waste; ++i) b.waste.push_back({card(9 + i, Suit::hearts), U});
        b.deck_pass_through = c.passes;
        // The leftover cards go into a lane, because adding them to the stock would change the
        // very counts the case sets.
        Table t(with_rest_under(b, 0), {.mode = c.mode, .draw = c.draw});
        constexpr std::int64_t kPoints = 500; // above every floor, so a penalty would show
        // Set after the table is built, so that the start of the deal cannot overwrite it.
        set_game_points(t.rt(), kPoints);
        t.tap(t.game().deck_x, t.game().deck_y);
        Game& g = t.game();
        EXPECT_EQ(get_game_points(t.rt()), kPoints) << c.name << ": a draw or a recycle scores nothing";
        EXPECT_FALSE(g.pressed) << c.name;
        EXPECT_TRUE(g.touch_list.empty()) << c.name;
        // A refused press leaves no trace: no history entry, no sound, and the deal does not count
        // as started.
        if (c.drawn == 0) {
            EXPECT_TRUE(g.history.empty()) << c.name;
            EXPECT_TRUE(t.backend().sound_log().empty()) << c.name;
            EXPECT_EQ(get_game_phase(t.rt()), GamePhase::dealt) << c.name;
            continue;
        }
        ASSERT_EQ(g.history.size(), 1u) << c.name;
        EXPECT_EQ(get_game_phase(t.rt()), GamePhase::running) << c.name;
        if (c.drawn < 0) {
            // A recycle names no cards, so the third part of the entry is empty.
            EXPECT_EQ(g.history.back(), "D|O||n") << c.name;
            EXPECT_EQ(g.deck_pass_through, c.passes + 1) << c.name;
            EXPECT_EQ(static_cast<int>(g.deck_list.size()), c.waste) << c.name;
            EXPECT_TRUE(g.open_deck_list.empty()) << c.name;
            EXPECT_TRUE(t.played("snd_card_shuffle")) << c.name;
            t.settle();
            // A positive step undoes and a negative one redoes. The animations are settled in
            // between.
            ASSERT_TRUE(kln_undo(t.rt(), 1)) << c.name;
            t.settle();
            ASSERT_TRUE(kln_undo(t.rt(), -1)) << c.name;
            EXPECT_EQ(get_game_points(t.rt()), kPoints) << c.name << ": nor its undo and redo";
        } else {
            // The front of the stock is its top, so the drawn cards are its first ones: with draw
            // three and two cards left, both of them.
            std::vector<int> ids(b.stock.begin(), b.stock.begin() + c.drawn);
            EXPECT_EQ(g.history.back(), "D|O|" + create_card_list_string(ids) + "|n") << c.name;
            const std::vector<int> waste = t.ids(g.open_deck_list);
            // The drawn cards end up at the end of the waste in the order in which they left the
            // stock, so the one drawn last is on top.
            EXPECT_TRUE(std::equal(ids.begin(), ids.end(), waste.end() - c.drawn)) << c.name;
            EXPECT_TRUE(t.played("snd_card_pick_up")) << c.name;
        }
    }
}

TEST(CardInputStock, ARecycleDrawsTheFirstDrawnCardFirstAgain) {
    Board b;
    b.stock = {card(4, Suit::hearts), card(5, Suit::hearts), card(6, Suit::hearts)};
    Table t(with_rest_under(b, 0));
    // Three taps empty the stock and the fourth turns the waste over. The stock then equals the
    // original list, and the next tap draws the four again.
    for (int i = 0; i < 4; ++i) t.tap(t.game().deck_x, t.game().deck_y);
    EXPECT_EQ(t.game().deck_list, b.stock);
    t.tap(t.game().deck_x, t.game().deck_y);
    EXPECT_EQ(t.ids(t.game().open_deck_list), std::vector<int>{card(4, Suit::hearts)});
}

// ---- Presses during animations; undo and the back key --------------------------------------------

TEST(CardInputAnimations, APressSnapsTheAnimationsOfThePressedLaneOnly) {
    Board b;
    b.lanes[0] = {{card(9, Suit::clubs), U}, {card(8, Suit::hearts), U}};
    b.lanes[2] = {{card(5, Suit::clubs), U}};
    Table t(with_rest_under(b, 6));
    Game& g = t.game();
    Card& nine = t.card_of(card(9, Suit::clubs));
    Card& five = t.card_of(card(5, Suit::clubs));
    const Point nine_rest{nine.x, nine.y};
    // Both lanes slide back into place from 100 px to the right.
    for (int lane : {0, 2}) {
        std::vector<CardSlideEnd> ends;
        for (Handle<Card> h : g.tableau_list[lane]) {
            Card& c = test::must(t.rt().engine().get(h));
            // The resting place is noted before the card is shifted, so the slide leads back to
            // it.
            ends.push_back({c.x, c.y, c.depth});
            c.x += 100;
        }
        start_card_list_slide(g, g.tableau_list[lane], ends);
    }
    // One frame gets both slides under way, with the cards still well to the right of their lanes
    // when the press comes.
    t.frame(false, 0, 0);
    const Card& eight = t.card_of(card(8, Suit::hearts));
    t.press(g.tableau_x[0], eight.y);
    EXPECT_DOUBLE_EQ(nine.x, nine_rest.x);
    EXPECT_DOUBLE_EQ(nine.y, nine_rest.y);
    // Exactly one slide may be left. None would mean that the press had stopped lane 2 as well,
    // two that lane 0 had not been snapped.
    EXPECT_EQ(t.rt().engine().count<card_animation_basic>(), 1) << "lane 2 still slides";
    EXPECT_GT(five.x, g.tableau_x[2]);
}

TEST(CardInputAnimations, UndoKeysRefuseWhileACardAnimationPlays) {
    for (DeveloperKey key : {DeveloperKey::back, DeveloperKey::undo}) {
        Board b;
        b.lanes[0] = {{card(1, Suit::clubs), U}};
        Table t(with_rest_under(b, 6));
        // Sends the ace to a foundation and returns while it is still moving, which is the state
        // in which the key has to be refused.
        t.tap(t.game().tableau_x[0], t.game().tableau_y);
        ASSERT_TRUE(is_card_animation_playing(t.rt()));
        t.key(static_cast<int>(key));
        EXPECT_EQ(t.game().history_last_move, 0) << "key " << static_cast<int>(key);
        t.settle();
        // The same key works once the table is at rest, so the refusal above was due to the
        // animation alone.
        t.key(static_cast<int>(key));
        EXPECT_EQ(t.game().history_last_move, -1) << "key " << static_cast<int>(key);
        EXPECT_EQ(t.list_of(card(1, Suit::clubs)), LC::lane_0);
    }
}

// An undo by key while cards are held may take them out of the list they were picked from; the release
// must not move them from there a second time.
TEST(CardInputAnimations, CardsTakenAwayByAnUndoWhileHeldAreNotMovedAgain) {
    const int eight = card(8, Suit::spades);
    Board b;
    b.lanes[0] = {{eight, U}};
    b.lanes[1] = {{card(9, Suit::hearts), U}};
    b.lanes[2] = {{card(9, Suit::diamonds), U}};
    Table t(with_rest_under(b, 6));
    // The eight fits on both red nines and the tap takes the first, in lane 1. That leaves the
    // nine in lane 2 as a second lane that would accept it.
    t.tap(t.card_of(eight).x, t.card_of(eight).y);
    t.settle();
    ASSERT_EQ(t.list_of(eight), LC::lane_1);
    const Card& held = t.card_of(eight);
    const double x = held.x, y = held.y;
    t.press(x, y);
    for (int i = 0; i < 15; ++i) t.frame(true, x + i, y); // the lift ends, then the undo is allowed
    // Pressed while the pointer stays down, so the undo moves the card out of lane 1 although
    // touch_list was filled from there.
    t.backend().press_key(kKeyBack);
    t.frame(true, x + 15, y);
    ASSERT_EQ(t.list_of(eight), LC::lane_0) << "the undo took the held card back";
    t.frame(true, t.game().tableau_x[2], t.game().tableau_y + 40);
    t.release(t.game().tableau_x[2], t.game().tableau_y + 40); // over the nine of diamonds
    t.settle();
    // Moving the card out of lane 1 once more could lose or double a card, which a check of the
    // whole board finds wherever it happened.
    EXPECT_TRUE(holds_each_card_once(game_to_board(t.game())));
    EXPECT_FALSE(t.game().pressed);
}

TEST(CardInputBackKey, AndroidBackKeyUndoesOrEndsTheApp) {
    struct Case {
        bool undo_setting, window_open;
        bool undone, quit;
    };
    // With the setting on, the key undoes, or does nothing while a window is open. With it off,
    // the key ends the app whether or not a window is open.
    const Case cases[] = {{true, false, true, false}, {true, true, false, false}, {false, false, false, true}, {false, true, false, true}};
    for (const Case& c : cases) {
        Board b;
        b.lanes[0] = {{card(1, Suit::clubs), U}};
        Table t(with_rest_under(b, 6), {.os = OsType::android});
        t.game().android_back_button_undo = c.undo_setting;
        t.tap(t.game().tableau_x[0], t.game().tableau_y);
        t.settle();
        // The window is opened after the move has been made, because an open window blocks presses
        // on the cards.
        if (c.window_open) create_end_game_window(t.rt());
        t.key(kKeyBack);
        EXPECT_EQ(t.game().history_last_move, c.undone ? -1 : 0) << c.undo_setting << c.window_open;
        EXPECT_EQ(t.rt().engine().quit_requested(), c.quit) << c.undo_setting << c.window_open;
    }
}

TEST(CardInputGate, NoPressWhileTheGameIsEndedOrAWindowIsOpen) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        Table t(lone_ace_board());
        if (blocker == 0) set_game_phase(t.rt(), GamePhase::ended);
        else create_end_game_window(t.rt());
        EXPECT_FALSE(is_card_touch_enabled(t.rt()));
        // Without the block this tap would send the ace to a foundation and leave a history entry.
        t.tap(t.game().tableau_x[0], t.game().tableau_y);
        t.tap(t.game().deck_x, t.game().deck_y);
        EXPECT_TRUE(t.game().history.empty()) << blocker;
    }
}

// A won deal is settled and its saved game dropped: nothing may play a move on it or write it back.
TEST(CardInputGate, NothingIsPlayedOrSavedOnceTheGameHasEnded) {
    struct Case {
        const char* name;
        std::function<void(Table&)> after_the_end;
    };
    const Case cases[] = {
        {"key U", [](Table& t) { t.key(static_cast<int>(DeveloperKey::undo)); }},
        {"a move string",
         [](Table& t) {
             EXPECT_FALSE(kln_play_move_string(t.game(), create_move_string(LC::lane_1, LC::lane_2, card(8, Suit::spades))));
         }},
        {"cards held when the game ended",
         [](Table& t) {
             const double x = t.card_of(card(8, Suit::spades)).x, y = t.card_of(card(8, Suit::spades)).y;
             // Presses are not accepted in the ended phase, so it has to be set back for the press
             // to pick the eight up. The phase then changes to ended while the card is held.
             set_game_phase(t.rt(), GamePhase::dealt); // as the deal stood when the cards were picked up
             t.press(x, y);
             set_game_phase(t.rt(), GamePhase::ended);
             t.release(x, y); // a tap: the nine of diamonds would take it
         }},
    };
    const int eight = card(8, Suit::spades);
    for (const Case& c : cases) {
        Board b;
        // The ace gives a move to undo, and the eight with the red nine beside it gives a move
        // that would be legal, so each case would change the table if it were let through.
        b.lanes[0] = {{card(1, Suit::clubs), U}};
        b.lanes[1] = {{eight, U}};
        b.lanes[2] = {{card(9, Suit::diamonds), U}};
        b = with_rest_under(b, 6);
        Table t(b);
        t.tap(t.game().tableau_x[0], t.game().tableau_y); // a move before the end, to be undone
        t.settle();
        ASSERT_EQ(t.game().history.size(), 1u) << c.name;
        end_game(t.rt());
        ASSERT_FALSE(does_saved_game_exist(t.rt())) << c.name;
        // Taken after end_game, so the later comparison shows just what the case did.
        const Board ended = game_to_board(t.game());

        c.after_the_end(t);
        t.settle();
        EXPECT_TRUE(game_to_board(t.game()) == ended) << c.name << ": the table stays as it ended";
        EXPECT_EQ(t.game().history.size(), 1u) << c.name;
        // Still pointing at the one move made, so the undo key did not step back.
        EXPECT_EQ(t.game().history_last_move, 0) << c.name;
        EXPECT_FALSE(does_saved_game_exist(t.rt())) << c.name << ": the won deal is not written back";
        EXPECT_FALSE(t.game().pressed) << c.name;
    }
}

// ---- Developer keys ------------------------------------------------------------------------------

TEST(DeveloperKeys, RepeatSwitchesCoinsDrawAmountAndLanguage) {
    Board b;
    b.stock = {card(4, Suit::hearts), card(5, Suit::hearts), card(6, Suit::hearts)};
    Table t(with_rest_under(b, 0));
    Game& g = t.game();
    auto key = [&](DeveloperKey k) { t.key(static_cast<int>(k)); };
    // Three draws give history entries 0 to 2. The undo that follows leaves the index at 1, so
    // there is room to step in both directions.
    for (int i = 0; i < 3; ++i) t.tap(g.deck_x, g.deck_y);
    t.settle();
    key(DeveloperKey::undo);
    t.settle();
    // A wiggle keeps the repeats from stepping, so only the switches act.
    play_card_animation_wiggle(g, CardList{g.tableau_list[0].back()});
    key(DeveloperKey::undo_forever);
    key(DeveloperKey::undo_forever);
    EXPECT_FALSE(g.undo_forever) << "F twice stops the repeat";
    // The two repeats exclude each other: switching one on switches the other off, in both
    // directions.
    key(DeveloperKey::redo_forever);
    EXPECT_TRUE(g.redo_forever);
    key(DeveloperKey::undo_forever);
    EXPECT_TRUE(g.undo_forever) << "F during a redo repeat turns to undo";
    EXPECT_FALSE(g.redo_forever);
    key(DeveloperKey::redo_forever);
    EXPECT_FALSE(g.undo_forever);
    EXPECT_TRUE(g.redo_forever);
    // No repeat has taken a step so far, because the wiggle was still playing during all the key
    // presses.
    EXPECT_EQ(g.history_last_move, 1);
    t.settle();
    // The limit ends the loop if the repeat fails to switch itself off, and the check below then
    // reports it.
    for (int i = 0; i < 50 && g.redo_forever; ++i) t.frame(false, 0, 0);
    EXPECT_EQ(g.history_last_move, 2) << "the redo repeat stops at the end of the history";

    // Coming down from 300 the total ends at 0, not below it, and the next key then raises it to
    // 1000.
    set_total_coins(t.rt(), 300);
    key(DeveloperKey::coins_less);
    EXPECT_EQ(get_total_coins(t.rt()), 0);
    key(DeveloperKey::coins_more);
    EXPECT_EQ(get_total_coins(t.rt()), 1000);

    key(DeveloperKey::draw_amount);
    EXPECT_EQ(g.draw_card_amount, 3);
    EXPECT_EQ(get_draw_amount(t.rt()), 1) << "the registry keeps its value";

    key(DeveloperKey::prev_language);
    // This key and the next are checked by the line they write to the log, the second because the
    // deal is not ready for auto complete.
    EXPECT_TRUE(t.rt().log().contains("Prev Language: 32"));
    key(DeveloperKey::auto_complete);
    EXPECT_TRUE(t.rt().log().contains("Auto complete not ready"));
}

TEST(DeveloperKeys, RepeatedUndoWalksTheHistoryBackOneStepPerAnimation) {
    Board b;
    b.stock = {card(4, Suit::hearts), card(5, Suit::hearts), card(6, Suit::hearts)};
    Table t(with_rest_under(b, 0));
    for (int i = 0; i < 3; ++i) t.tap(t.game().deck_x, t.game().deck_y);
    t.settle();
    ASSERT_EQ(t.game().history_last_move, 2);
    t.key(static_cast<int>(DeveloperKey::undo_forever));
    // Lets the first undo finish before the loop runs frames until the repeat switches itself off.
    t.settle();
    for (int i = 0; i < 200 && t.game().undo_forever; ++i) t.frame(false, 0, 0);
    EXPECT_FALSE(t.game().undo_forever) << "switches off at the start of the history";
    EXPECT_EQ(t.game().history_last_move, -1);
    // Undoing the draws in reverse puts the cards back at the front of the stock, so the original
    // order returns.
    EXPECT_EQ(t.game().deck_list, b.stock);
}

TEST(DeveloperKeys, UUndoesWithAWindowOpenBackspaceDoesNot) {
    for (DeveloperKey key : {DeveloperKey::back, DeveloperKey::undo}) {
        Table t(lone_ace_board());
        t.tap(t.game().tableau_x[0], t.game().tableau_y);
        // Both keys are refused while cards move. Without this wait the backspace case would pass
        // for the wrong reason.
        t.settle();
        create_end_game_window(t.rt());
        t.key(static_cast<int>(key));
        EXPECT_EQ(t.game().history_last_move, key == DeveloperKey::undo ? -1 : 0) << static_cast<int>(key);
    }
}

// Both keys restart the whole game from its start room with a fresh runtime; key 1 first deletes the
// save file, and nothing of the running game writes it back.
TEST(DeveloperKeys, OneDeletesTheSaveFileAndSpaceRestartsTheGame) {
    for (const DeveloperKey key : {DeveloperKey::delete_save, DeveloperKey::space}) {
        SCOPED_TRACE(static_cast<char>(key));
        Board b;
        b.stock = {card(4, Suit::hearts), card(5, Suit::hearts), card(6, Suit::hearts)};
        Table t(with_rest_under(b, 0));
        ASSERT_TRUE(t.save_exists());
        t.tap(t.game().deck_x, t.game().deck_y);
        // Read after the first draw, so the later difference has to come from the press made
        // together with the key.
        const std::string before = t.save_text();
        // A stock press in the key's own frame: its save must not bring the deleted file back.
        t.backend().press_key(static_cast<int>(key));
        t.press(t.game().deck_x, t.game().deck_y);
        // The key merely asks for a restart. The running game carries on to the end of its frame,
        // which is why the press in that frame matters.
        EXPECT_TRUE(t.engine().restart_requested());
        EXPECT_EQ(t.save_exists(), key == DeveloperKey::space);
        t.close(); // the program drops the runtime before it launches the next one
        // Checked a second time because closing the runtime is another moment at which the save
        // could be written again.
        EXPECT_EQ(t.save_exists(), key == DeveloperKey::space);
        if (key == DeveloperKey::space) {
            EXPECT_NE(t.save_text(), before) << "the press was saved as usual";
        }
    }
}

TEST(DeveloperKeys, NoneActsOffTheDesktop) {
    Table t(lone_ace_board(), {.os = OsType::ios});
    // Starts from a known total, so that a single working coins key would show as a change from 0.
    set_total_coins(t.rt(), 0);
    t.key(static_cast<int>(DeveloperKey::coins_more));
    EXPECT_EQ(get_total_coins(t.rt()), 0);
}

} // namespace
} // namespace kl
