/*
 * Plays deals through simulated pointer and key input and compares the table, history, save file,
 * coins and statistics with what the moves should have produced. Player starts a given board on
 * the headless backend and turns card ids into screen positions to tap or drag. Two tests follow a
 * fixed script from a nearly finished board, one to a win and one to a settled loss. The last
 * plays seeded random deals and, after each input, rebuilds the table from the dealt board and the
 * history, then undoes and redoes the applied moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/developer_keys.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/move_rules.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "hints/deal_generator.hpp"
#include "hints/move_finder.hpp"
#include "screen/card_animation.hpp"
#include "settings/statistics.hpp"
#include "board_notation.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

using LC = ListCode;
using namespace test;

// The defaults are standard scoring, one card per draw and the right-handed layout, so a test
// names only what differs.
struct Rules {
    int mode = mode_standard;
    int draw = 1;
    bool left_handed = false;
};

// A game played only through the pointer and the keys, frame by frame on the headless backend.
class Player : public LaunchFolder {
public:
    // The rules go into the settings before the game starts, and the draw count also into the
    // copied board, so the two agree. The game time is zeroed and both saves are written only once
    // the table stands, so they hold the starting position.
    Player(const Board& board, Rules r) {
        launch_headless();
        load_stand_ins(StandInAssets::main_deck());
        // One frame is 10 ms of game time, so the 100 frames in settle wait for one second at
        // most.
        backend().set_step_us(10000);
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, r.mode);
        set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, r.draw);
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, r.left_handed ? 1 : 0);
        set_klondike_game_completed(rt(), false);
        Board b = board;
        b.draw_amount = r.draw;
        start_game_with(b);
        begin_deal(rt());
        set_game_time(rt(), 0);
        save_game_klondike(rt());
        save_game_klondike_for_replay(rt());
        frame(false, 0, 0);
    }

    // Looks the card up through the list that holds it at this moment, because a move takes it
    // from one list to another.
    Card& card_of(int id) {
        CardList& list = test::must(find_belonging_card_list_with_card_id(game(), id), "list of the card");
        return test::must(engine().get(list[find_card_index_in_list_with_card_id(game(), list, id)]), "card");
    }

    void frame(bool down, double x, double y) {
        // The pointer has to be set before the frame runs, or the engine would see the previous
        // position and button state.
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
    }
    void settle() {
        // The limit keeps an animation that does not end from hanging the test; the helper then
        // simply returns.
        for (int i = 0; i < 100 && is_card_animation_playing(rt()); ++i) frame(false, 0, 0);
    }
    void tap_at(double x, double y) {
        // Press and release need a frame each, otherwise the engine would never see the button
        // down. Settling afterwards lets the next input meet a table at rest.
        frame(true, x, y);
        frame(false, x, y);
        settle();
    }
    void key(DeveloperKey k) {
        backend().press_key(static_cast<int>(k));
        frame(false, 0, 0);
        settle();
    }

    // Where a press takes this card: the visible strip of a covered lane card, else the card's centre.
    std::optional<std::pair<double, double>> grip(int id) {
        const CardList& list = test::must(find_belonging_card_list_with_card_id(game(), id), "list of the card");
        const Card& c = card_of(id);
        const int index = find_card_index_in_list_with_card_id(game(), list, id);
        // The last card of a list is uncovered, which also serves the waste and the foundations. A
        // covered card is expected to lie in a lane, as the step below is looked up by lane.
        if (index + 1 == static_cast<int>(list.size())) return std::pair{c.x, c.y};
        const int lane = get_list_index(game(), list);
        const double step = game().open_card_seperation[lane];
        // With a step of one unit or less the card above hides this one, so there is no strip to
        // press.
        if (step <= 1) return std::nullopt;
        // The middle of the strip between this card's top edge and the next card's. With a centre
        // at y 500, a height of 200 and a step of 40 this gives 500 - 100 + 20 = 420.
        return std::pair{c.x, c.y - game().card_h / 2 + step / 2};
    }
    void tap_card(int id) {
        const auto p = grip(id);
        // A failed ASSERT only leaves this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(p);
        tap_at(p->first, p->second);
    }
    // Carries the card so that its centre is released over (x, y).
    void drag_card(int id, double x, double y) {
        const auto p = grip(id);
        ASSERT_TRUE(p);
        const Card& c = card_of(id);
        // The distance is measured from the card's centre and not from the grip, and before the
        // first frame, since the card moves once it is carried. For a centre at (300, 500), a grip
        // at (300, 420) and a target of (700, 200), the pointer moves by (400, -300) and is
        // released at (700, 120), which leaves the centre on the target.
        const double dx = x - c.x, dy = y - c.y;
        frame(true, p->first, p->second);
        // Four quarter steps with the button held make this a drag and not a tap; the fourth
        // already reaches the release point.
        for (int i = 1; i <= 4; ++i) frame(true, p->first + dx * i / 4, p->second + dy * i / 4);
        frame(false, p->first + dx, p->second + dy);
        settle();
    }
    void drag_to_list(int id, LC target) {
        Game& g = game();
        // The foundations share their row with the stock, hence deck_y.
        if (auto f = foundation_index(target)) return drag_card(id, g.foundation_x[*f], g.deck_y);
        // The index is used without a check, so the target must be a foundation or a lane, never
        // the waste.
        const int lane = *lane_index(target);
        const CardList& list = g.tableau_list[lane];
        // An empty lane has no card to aim at, so its top position is used. Otherwise the card is
        // dropped slightly below the centre of the last one.
        const double y = list.empty() ? g.tableau_y : test::must(engine().get(list.back())).y + 20;
        drag_card(id, g.tableau_x[lane], y);
    }
    void press_stock() { tap_at(game().deck_x, game().deck_y); }
};

// ---- A scripted win -----------------------------------------------------------------------------

// Seven cards short of a win: J, Q and K of diamonds, Q and K of clubs, K of hearts, K of spades. The
// king of spades lies face down under the jack of diamonds; the queen of diamonds and king of clubs are
// in the stock.
Board seven_to_go() {
    // The four counts are for diamonds, clubs, hearts and spades: 10 + 11 + 12 + 12 = 45 cards,
    // which with the seven below makes a full pack of 52.
    Board b = foundations_up_to({10, 11, 12, 12});
    b.lanes[0] = {{card(13, Suit::spades), D}, {card(11, Suit::diamonds), U}};
    b.lanes[1] = {{card(13, Suit::hearts), U}};
    b.lanes[2] = {{card(12, Suit::clubs), U}};
    b.lanes[3] = {{card(13, Suit::diamonds), U}};
    b.stock = {card(12, Suit::diamonds), card(13, Suit::clubs)};
    return b;
}

// The order matters, because a foundation takes only the next number of its suit. The jack of
// diamonds has to go before the queen, and leaving its lane also turns up the king of spades for
// the last tap. Positions are read from the game, so the same script serves both layouts.
void play_seven_to_go(Player& p) {
    Game& g = p.game();
    p.tap_card(card(11, Suit::diamonds));                                   // lane to foundation, turns a card up
    p.drag_to_list(card(12, Suit::clubs), LC::foundation_1);               // dragged onto its foundation
    // This press brings up the queen of diamonds; the second one brings up the king of clubs.
    p.press_stock();
    p.drag_to_list(card(12, Suit::diamonds), LC::foundation_0);            // waste to foundation
    p.tap_card(card(13, Suit::diamonds));
    p.press_stock();
    p.tap_at(g.open_deck_x, g.deck_y);                                      // the waste's king of clubs
    p.tap_card(card(13, Suit::hearts));
    p.tap_card(card(13, Suit::spades));
}

TEST(PlayThrough, AScriptedWinThroughThePointerSettlesTheDeal) {
    for (bool left_handed : {false, true}) {
        SCOPED_TRACE(left_handed ? "left-handed" : "right-handed");
        Player p(seven_to_go(), {.left_handed = left_handed});
        play_seven_to_go(p);
        Runtime& rt = p.rt();
        ASSERT_TRUE(check_for_game_completion(p.game()));
        EXPECT_EQ(get_game_phase(rt), GamePhase::ended);
        EXPECT_EQ(p.game().history.size(), 9u) << "seven card moves and two stock presses";
        EXPECT_EQ(get_game_moves(rt), 9);

        // Seven cards to the foundations and one turned up, then the time bonus of standard scoring.
        const std::int64_t bonus = calc_win_bonus_points(get_game_time(rt));
        // Without this check a bonus of zero would let the sum below pass with no time bonus at
        // all.
        EXPECT_GT(bonus, 0);
        EXPECT_EQ(get_game_points(rt), 7 * 10 + 5 + bonus);

        // The coins are worked out from the final points, so the time bonus counts towards them.
        const std::int64_t earnings = calc_coin_earnings(rt, get_game_points(rt), mode_standard, true);
        EXPECT_GT(earnings, 0);
        EXPECT_EQ(get_temp_value_coin_earnings(rt), earnings);
        // The total grows by twice the calculated earnings, while the temporary value checked
        // above holds the single amount.
        EXPECT_EQ(get_total_coins(rt), 2.0 * earnings);
        EXPECT_EQ(get_total_level_points(rt), 10);
        EXPECT_TRUE(is_klondike_game_completed(rt));
        EXPECT_FALSE(does_saved_game_exist(rt));

        const std::string section = kln_get_stat_save_section(mode_standard, 1);
        EXPECT_EQ(load_stat(rt, section, StatKey::STAT_GAMES_PLAYED), 1);
        EXPECT_EQ(load_stat(rt, section, StatKey::STAT_GAMES_WON), 1);
        EXPECT_EQ(load_stat(rt, section, StatKey::STAT_CURRENT_WINNING_STREAK), 1);
        EXPECT_EQ(load_stat(rt, section, StatKey::STAT_BEST_SCORE), get_game_points(rt));
        EXPECT_EQ(load_stat(rt, section, StatKey::STAT_LEAST_MOVES), 9);

        // The ended game takes no more presses.
        EXPECT_FALSE(is_card_touch_enabled(rt));
        // The king now ends its foundation, so grip still finds a place to press and the tap
        // really reaches the table.
        p.tap_card(card(13, Suit::spades));
        EXPECT_EQ(p.game().history.size(), 9u);
    }
}

TEST(PlayThrough, AnAbandonedDealIsSettledAsALoss) {
    Player p(seven_to_go(), {});
    p.tap_card(card(11, Suit::diamonds));
    p.press_stock();
    Runtime& rt = p.rt();
    // Ten points for the jack on its foundation and five for the king it turned up; the stock
    // press adds none.
    ASSERT_EQ(get_game_points(rt), 15);
    lose_game(rt);
    // A loss is settled on the bare 15 points, without a time bonus, and brings one level point
    // where the win brought ten.
    const std::int64_t earnings = calc_coin_earnings(rt, 15, mode_standard, false);
    EXPECT_EQ(get_total_coins(rt), 2.0 * earnings);
    EXPECT_EQ(get_total_level_points(rt), 1);
    EXPECT_FALSE(is_klondike_game_completed(rt));
    const std::string section = kln_get_stat_save_section(mode_standard, 1);
    EXPECT_EQ(load_stat(rt, section, StatKey::STAT_GAMES_PLAYED), 1);
    EXPECT_EQ(load_stat(rt, section, StatKey::STAT_GAMES_WON), 0);
    EXPECT_EQ(load_stat(rt, section, StatKey::STAT_CURRENT_LOSING_STREAK), 1);
    EXPECT_EQ(load_stat(rt, section, StatKey::STAT_TOTAL_MOVES), 2);
}

// ---- Random play ----------------------------------------------------------------------------------

// Every move the player could make on the board: each pick-up onto each list that takes it, and the
// stock when it may be pressed.
std::vector<Move> legal_moves(const Board& board, bool vegas) {
    std::vector<Move> moves;
    // The stock press has no card and no target, so it is added apart from the pick-ups.
    if (is_stock_press_allowed(board, vegas)) moves.push_back(Move::stock_click());
    std::vector<std::pair<LC, int>> pick_ups;
    // Only the last card of the waste and of each foundation can be picked up, whereas in a lane
    // any face-up card can, along with those lying on it.
    if (!board.waste.empty()) pick_ups.push_back({LC::waste, board.waste.back().id});
    for (int f = 0; f < kFoundationCount; ++f)
        if (!board.foundations[f].empty()) pick_ups.push_back({foundation_code(f), board.foundations[f].back().id});
    for (int l = 0; l < kLaneCount; ++l)
        for (const BoardCard& c : board.lanes[l])
            if (c.face_up()) pick_ups.push_back({lane_code(l), c.id});
    for (const auto& [from, id] : pick_ups) {
        // One index runs over the foundations first and then the lanes. The source list is among
        // the targets too, so is_legal_move has to turn down a move onto itself.
        for (int t = 0; t < kFoundationCount + kLaneCount; ++t) {
            const LC to = t < kFoundationCount ? foundation_code(t) : lane_code(t - kFoundationCount);
            const Move m{from, to, id};
            if (is_legal_move(board, m, vegas)) moves.push_back(m);
        }
    }
    return moves;
}

// The entries up to the last applied one, replayed on the dealt board.
Board replay_history(Board board, const Game& game) {
    // Entries after history_last_move have been undone, so they are left out. With -1 nothing is
    // replayed and the dealt board comes back unchanged.
    for (int i = 0; i <= game.history_last_move; ++i) {
        const std::string& entry = game.history[i];
        const std::optional<HistoryStep> step = parse_history_step(entry);
        if (!step) break;
        Move m{step->from, step->to, std::nullopt};
        if (!step->is_stock_step()) {
            // The card number starts after the second bar and ends at an 'a' or the next bar, so
            // an entry shaped like x|y|37a gives 37. If neither follows, the count is larger than
            // the text and substr takes the rest.
            const std::size_t start = entry.find('|', entry.find('|') + 1) + 1;
            m.card_id = std::stoi(entry.substr(start, entry.find_first_of("a|", start) - start));
        }
        board_play_move(board, m);
    }
    return board;
}

// One random input: mostly a legal move by tap or drag, sometimes an undo or a redo key.
void play_random_input(Player& p, Random& random, bool vegas) {
    Game& g = p.game();
    const double roll = random.real(1);
    // When there is nothing to undo, a roll below 0.08 falls through to the redo test, so at the
    // very start of the history redo gets the whole 12 percent. Both keys return early, because
    // the checks at the end apply to new moves only.
    if (roll < 0.08 && g.history_last_move >= 0) return p.key(DeveloperKey::back);
    if (roll < 0.12 && g.history_last_move + 1 < static_cast<int>(g.history.size())) return p.key(DeveloperKey::redo);
    const std::vector<Move> moves = legal_moves(game_to_board(g), vegas);
    if (moves.empty()) return;
    const Move& m = moves[random.below(moves.size())];
    const int last_before = g.history_last_move;
    if (m.is_stock_click()) {
        p.press_stock();
    } else if (!p.grip(*m.card_id)) {
        return; // a covered card with no face-up step shows nothing to take hold of
    } else if (random.real(1) < 0.5) {
        // A tap leaves the choice of target to the game, which may differ from m.to. The checks
        // below therefore count history entries and do not compare the move.
        p.tap_card(*m.card_id);
    } else {
        p.drag_to_list(*m.card_id, m.to);
    }
    EXPECT_EQ(g.history_last_move, last_before + 1) << "a legal move was made through the pointer";
    EXPECT_EQ(g.history.size(), static_cast<std::size_t>(g.history_last_move + 1)) << "the redo tail is dropped";
}

// The game in the save file is the game on the table.
void expect_saved_as_played(Player& p) {
    std::string problem;
    const std::optional<SavedGame> saved = read_saved_game(OPEN_SAVE_FILE(p.rt()), kSavedGameSection, problem);
    // Closed before the assertion, which would otherwise leave the function with the file still
    // open.
    CLOSE_SAVE_FILE(p.rt());
    ASSERT_TRUE(saved) << problem;
    Board board = saved->board;
    // The draw amount is taken from the table, so the comparison below says nothing about the
    // saved one.
    board.draw_amount = p.game().draw_card_amount;
    EXPECT_EQ(board, game_to_board(p.game()));
    EXPECT_EQ(saved->history, p.game().history);
    EXPECT_EQ(saved->history_last_move, p.game().history_last_move);
}

TEST(PlayThrough, RandomLegalPlayKeepsTheTableTheHistoryAndTheSaveConsistent) {
    constexpr int kDeals = 36;
    constexpr int kInputsPerDeal = 60;
    int inputs = 0;
    for (int deal = 0; deal < kDeals; ++deal) {
        // The remainders mix the rules: every third deal is Vegas, odd deals draw three, and every
        // fourth is left-handed. Deal 9, for example, is all three at once.
        const Rules rules{deal % 3 == 0 ? mode_vegas : mode_standard, deal % 2 ? 3 : 1, deal % 4 == 1};
        // A fixed seed per deal makes a failure repeatable from the deal number in the trace. The
        // same generator goes on to choose the inputs.
        Random random(1000 + deal);
        const Board dealt = deal_board(random, rules.draw);
        Player p(dealt, rules);
        const bool vegas = rules.mode != mode_standard;
        SCOPED_TRACE("deal " + std::to_string(deal));
        for (int i = 0; i < kInputsPerDeal && is_card_touch_enabled(p.rt()); ++i, ++inputs) {
            play_random_input(p, random, vegas);
            Game& g = p.game();
            const Board now = game_to_board(g);
            ASSERT_TRUE(holds_each_card_once(now)) << "input " << i;
            ASSERT_EQ(replay_history(dealt, g), now) << "input " << i;
            // Checked before the undo and redo below, so that it judges the save left by the input
            // itself.
            expect_saved_as_played(p);
            const int applied = g.history_last_move + 1;
            if (applied == 0) continue;
            // A positive count undoes and a negative one redoes. Going back all the way must give
            // the dealt board and coming forward again the present one, which also leaves the game
            // ready for the next input.
            ASSERT_TRUE(kln_undo(p.rt(), applied));
            terminate_all_card_animations(p.rt());
            ASSERT_EQ(game_to_board(g), dealt) << "input " << i;
            ASSERT_TRUE(kln_undo(p.rt(), -applied));
            terminate_all_card_animations(p.rt());
            ASSERT_EQ(game_to_board(g), now) << "input " << i;
        }
    }
    // 36 deals of 60 inputs make 2160 at most, so deals that end early may cost 160 of them before
    // this fails.
    EXPECT_GE(inputs, 2000);
}

} // namespace
} // namespace kl
