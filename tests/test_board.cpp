/*
 * Checks the text forms of a Klondike board, from one card up to a whole INI section, mostly by
 * writing a value, reading it back and comparing. Card codes and list codes come first, then the
 * stock and pile texts, then the keys of a section and the min-moves section of a save file.
 * mid_game_board supplies a seeded deal with cards on the waste and a foundation, so that those
 * lists are not empty in the round trips. Malformed text has to give std::nullopt, not a partly
 * read value.
 */
#include <gtest/gtest.h>


#include "core/board.hpp"
#include "core/save_file.hpp"
#include "engine/ini.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "hints/deal_generator.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

TEST(CardId, SuitNumberAndColour) {
    struct Case {
        int id;
        int number;
        Suit suit;
        CardColor color;
    };
    // Ids run through the suits in blocks of 13: diamonds from 0, clubs from 13, hearts from 26,
    // spades last. Id 38 is 2 * 13 + 12, so it is the thirteenth heart.
    const Case cases[] = {
        {0, 1, Suit::diamonds, CardColor::red},  {12, 13, Suit::diamonds, CardColor::red},
        {13, 1, Suit::clubs, CardColor::black},  {26, 1, Suit::hearts, CardColor::red},
        {38, 13, Suit::hearts, CardColor::red},  {51, 13, Suit::spades, CardColor::black},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_card_number(c.id), c.number) << c.id;
        EXPECT_EQ(get_card_suit(c.id), c.suit) << c.id;
        EXPECT_EQ(get_card_color(c.id), c.color) << c.id;
    }
}

TEST(CardSaveString, BothWays) {
    EXPECT_EQ(create_card_save_string({12, Orientation::up}), "12u");
    EXPECT_EQ(create_card_save_string({7, Orientation::down}), "7d");
    for (int id = 0; id < kDeckSize; ++id) {
        for (Orientation side : {Orientation::up, Orientation::down}) {
            BoardCard card{id, side};
            EXPECT_EQ(parse_card_save_string(create_card_save_string(card)), card);
        }
    }
}

TEST(CardSaveString, RefusesBadText) {
    // Both ends of the text are strict: 52 and 999 lie past the deck, and signs, leading zeros,
    // blanks and a capital side letter are refused, so a card has one spelling.
    for (const char* bad : {"", "u", "12", "52u", "12x", "12uu", "-1u", "+1u", "07u", " 7u", "7u ", "7U", "999u"}) {
        EXPECT_EQ(parse_card_save_string(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(ListCode, BothWaysAndBadText) {
    const std::pair<ListCode, const char*> codes[] = {
        {ListCode::stock, "D"},        {ListCode::waste, "O"},  {ListCode::foundation_0, "F0"},
        {ListCode::foundation_3, "F3"}, {ListCode::lane_0, "T0"}, {ListCode::lane_6, "T6"},
    };
    for (auto [code, text] : codes) {
        EXPECT_EQ(list_code_text(code), text);
        EXPECT_EQ(parse_list_code(text), code);
    }
    for (int i = 0; i < kLaneCount; ++i) EXPECT_EQ(lane_index(lane_code(i)), i);
    for (int i = 0; i < kFoundationCount; ++i) EXPECT_EQ(foundation_index(foundation_code(i)), i);
    // A code of the other family gives no index at all, so a caller can use these functions to ask
    // what kind of list a code names.
    EXPECT_EQ(lane_index(ListCode::foundation_3), std::nullopt);
    EXPECT_EQ(foundation_index(ListCode::lane_0), std::nullopt);
    // The whole text has to match: T01 and DO start like valid codes but fail, and the digits stop
    // at F3 and T6.
    for (const char* bad : {"", "d", "F4", "T7", "T", "F", "T01", "X0", "DO"}) {
        EXPECT_EQ(parse_list_code(bad), std::nullopt) << bad;
    }
}

// A dealt board moved on a little: some cards on the waste and on a foundation.
Board mid_game_board(std::uint64_t seed) {
    Random random(seed);
    Board board = deal_board(random, 1);
    board.waste = {{board.stock[0], Orientation::up}, {board.stock[1], Orientation::up}};
    board.foundations[2] = {{board.stock[2], Orientation::up}};
    // This has to follow the three copies above. Erasing first would shift the stock, so the
    // copied cards would be in two places and the erased ones in none.
    board.stock.erase(board.stock.begin(), board.stock.begin() + 3);
    return board;
}

TEST(ListText, RoundTripsAndRefusesBadText) {
    Board board = mid_game_board(3);
    EXPECT_EQ(parse_stock_text(serialise_stock(board.stock)), board.stock);
    EXPECT_EQ(parse_pile_text(serialise_pile(board.lanes[6])), board.lanes[6]);
    EXPECT_EQ(serialise_pile({{12, Orientation::up}, {40, Orientation::down}}), R"(["12u","40d"])");
    // Empty or blank text reads as an empty list, while a lone bracket below is an error.
    EXPECT_EQ(parse_stock_text(""), std::vector<int>{});
    EXPECT_EQ(parse_pile_text("  "), BoardList{});
    for (const char* bad : {"[", "{}", "12", "[1,\"2\"]", "[52]", "[-1]", "[1.5]", "[null]"}) {
        EXPECT_EQ(parse_stock_text(bad), std::nullopt) << bad;
    }
    for (const char* bad : {"[", "[\"12\"]", "[12]", "[\"12u\",\"x\"]", "\"12u\""}) {
        EXPECT_EQ(parse_pile_text(bad), std::nullopt) << bad;
    }
}

TEST(BoardKeys, KeepEveryListInAnySection) {
    Board board = mid_game_board(11);
    IniFile file;
    // The unrelated section is there first to show that write_board_keys leaves it alone.
    file.parse("[other]\nkey=1\n");
    write_board_keys(file, "klondike", board);
    IniFile reread;
    reread.parse(file.serialise());
    EXPECT_EQ(read_board_keys(reread, "klondike"), board);
    EXPECT_EQ(reread.read_string("other", "key", ""), "1");
    EXPECT_TRUE(holds_each_card_once(*read_board_keys(reread, "klondike")));
}

TEST(BoardKeys, MissingKeysReadEmptyBadKeysFail) {
    IniFile file;
    // Just one list has a key here. The stock, which has none, still reads as empty.
    file.parse("[s]\ntableau_0=[\"5u\"]\n");
    std::optional<Board> board = read_board_keys(file, "s");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->lanes[0], (BoardList{{5, Orientation::up}}));
    EXPECT_TRUE(board->stock.empty());
    // One unreadable card fails the whole board; the good lane beside it is not returned alone.
    file.write_string("s", "foundation_2", "[\"5x\"]");
    EXPECT_EQ(read_board_keys(file, "s"), std::nullopt);
}

TEST(BoardCards, EachCardExactlyOnce) {
    Board board = mid_game_board(5);
    EXPECT_TRUE(holds_each_card_once(board));
    Board missing = board;
    missing.stock.pop_back();
    EXPECT_FALSE(holds_each_card_once(missing));
    Board doubled = board;
    // The stock keeps its length, so a check that merely counted cards would pass. One card is now
    // there twice and another is gone.
    doubled.stock.back() = doubled.lanes[0].front().id;
    EXPECT_FALSE(holds_each_card_once(doubled));
}

class MinMovesSection : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no runtime is built on an
    // empty folder path.
    void SetUp() override { ASSERT_FALSE(m_dir.path().empty()); }
    test::TempDir m_dir;
};

TEST_F(MinMovesSection, WritesAndReadsTheBoardWithItsStock) {
    Runtime rt(RuntimeConfig{.save_dir = m_dir.str()});
    Board board = mid_game_board(21);
    save_game_klondike_for_min_moves_algo(rt, board);
    EXPECT_FALSE(is_save_file_open(rt));
    EXPECT_EQ(load_game_klondike_for_min_moves_algo(rt), board);
    // Loads the file from disk apart from the runtime, which shows that the stock was written
    // under the deck key in the serialise_stock form.
    IniFile file;
    ASSERT_TRUE(file.load(rt.save_file_path()));
    EXPECT_EQ(file.read_string(kMinMovesSection, "deck", ""), serialise_stock(board.stock));
}

} // namespace
} // namespace kl
