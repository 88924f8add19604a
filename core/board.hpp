#pragma once
// The Klondike table as a plain value: card ids with their sides, no card instances. The move finder and
// the deal generator work on it; the game object converts its lists to and from it. Also the card id
// helpers, the card save string ("12u"), the list codes ("D", "O", "F0".."F3", "T0".."T6") and the text
// form of the board's lists in the save file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

class IniFile;
class Runtime;

inline constexpr int kDeckSize = 52;
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kFoundationCount = 4;
inline constexpr int kLaneCount = 7;
inline constexpr int kAce = 1;
inline constexpr int kKing = 13;

// ---- Card ids: 0..51, suit = id / 13, number = id % 13 + 1 ----

enum class Suit { diamonds, clubs, hearts, spades };
enum class CardColor { red, black };

bool is_valid_card_id(int card_id);
// A card id written in decimal ("7", "51"); anything else gives nothing.
std::optional<int> parse_card_id(std::string_view text);
int get_card_number(int card_id); // 1 ace .. 13 king
Suit get_card_suit(int card_id);
CardColor get_card_color(int card_id); // red for diamonds and hearts

// ---- Card sides and the card save string ----

enum class Orientation { up, down };

char orientation_letter(Orientation orientation); // 'u' or 'd'
std::optional<Orientation> parse_orientation(std::string_view text);

struct BoardCard {
    int id = 0;
    Orientation orientation = Orientation::up;

    bool face_up() const { return orientation == Orientation::up; }
    friend bool operator==(const BoardCard&, const BoardCard&) = default;
};

// A pile of the board, bottom card first, last on top.
using BoardList = std::vector<BoardCard>;

// The id in decimal followed at once by the side letter: "12u", "7d".
std::string create_card_save_string(const BoardCard& card);
// Only the exact form above with an id 0..51; anything else gives nothing.
std::optional<BoardCard> parse_card_save_string(std::string_view text);

// ---- List codes ----

enum class ListCode : std::uint8_t {
    stock,
    waste,
    foundation_0,
    foundation_1,
    foundation_2,
    foundation_3,
    lane_0,
    lane_1,
    lane_2,
    lane_3,
    lane_4,
    lane_5,
    lane_6,
};

std::string_view list_code_text(ListCode code);
std::optional<ListCode> parse_list_code(std::string_view text);
ListCode foundation_code(int index); // index 0..3
ListCode lane_code(int index);       // index 0..6
std::optional<int> foundation_index(ListCode code);
std::optional<int> lane_index(ListCode code);

// ---- The board ----

struct Board {
    std::vector<int> stock; // card ids, index 0 drawn next
    BoardList waste;        // all face up, last on top
    std::array<BoardList, kFoundationCount> foundations;
    std::array<BoardList, kLaneCount> lanes; // face-down cards below face-up ones
    int draw_amount = 1;
    int deck_pass_through = 0; // recycles of the waste in this deal

    // The pile a list code names; nothing for the stock, which holds bare ids.
    BoardList* pile(ListCode code);
    const BoardList* pile(ListCode code) const;

    friend bool operator==(const Board&, const Board&) = default;
};

// True when the board holds each of the 52 cards exactly once.
bool holds_each_card_once(const Board& board);

// ---- Text form of the lists in the save file (JSON arrays) ----

// The stock as numbers: [12,40,3].
std::string serialise_stock(const std::vector<int>& stock);
// The other lists as card save strings: ["12u","40d"].
std::string serialise_pile(const BoardList& pile);
// Empty text reads as an empty list; text that is not such an array gives nothing. Never throws.
std::optional<std::vector<int>> parse_stock_text(std::string_view text);
std::optional<BoardList> parse_pile_text(std::string_view text);

// ---- The board's keys in a save-file section ----
// Keys "deck", "open_deck", "foundation_0".."foundation_3", "tableau_0".."tableau_6". The saved game uses
// the same keys, so these work on any section. The pass count and draw amount are not among them.

inline constexpr std::string_view kMinMovesSection = "SAVE_SECTION_KLONDIKE_MIN_MOVES_ALGO";

void write_board_keys(IniFile& file, std::string_view section, const Board& board);
// A missing key reads as an empty list; a key whose text cannot be read makes the whole read fail.
std::optional<Board> read_board_keys(const IniFile& file, std::string_view section);

// The deal under test, written by the deal generator at every attempt; one open and close each.
void save_game_klondike_for_min_moves_algo(Runtime& rt, const Board& board);
std::optional<Board> load_game_klondike_for_min_moves_algo(Runtime& rt);

} // namespace kl
