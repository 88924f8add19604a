/*
 * Turns a dealt table into save-file text and back. Cards are plain numbers with an orientation
 * letter, piles become JSON arrays under one key each, and pile codes have short texts. The
 * parsers work from the inside out, card, pile, then board, and an unreadable part makes the whole
 * result empty instead of partial. They judge form only; whether the piles together make up a full
 * deck is a separate test on the finished board.
 */
#include "core/board.hpp"

#include <algorithm>
#include <bitset>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/save_file.hpp"
#include "engine/ini.hpp"

namespace kl {

namespace {

// Indexed by the numeric value of ListCode, and the index is cast back when parsing, so the order
// here must follow the enum. A text inserted in the middle would shift the meaning of those after
// it.
constexpr std::array<std::string_view, 13> kListCodeTexts = {
    "D", "O", "F0", "F1", "F2", "F3", "T0", "T1", "T2", "T3", "T4", "T5", "T6",
};

constexpr std::string_view kStockKey = "deck";
constexpr std::string_view kWasteKey = "open_deck";
constexpr std::array<std::string_view, kFoundationCount> kFoundationKeys = {
    "foundation_0", "foundation_1", "foundation_2", "foundation_3",
};
constexpr std::array<std::string_view, kLaneCount> kLaneKeys = {
    "tableau_0", "tableau_1", "tableau_2", "tableau_3", "tableau_4", "tableau_5", "tableau_6",
};

// Parses a JSON array without throwing; nothing for any other text. Empty text is an empty array.
std::optional<nlohmann::json> parse_array(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return nlohmann::json::array();
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    // Well-formed JSON of another kind, such as an object or a lone number, is refused by the
    // array test.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    return parsed;
}

} // namespace

bool is_valid_card_id(int card_id) { return card_id >= 0 && card_id < kDeckSize; }

// Expects a valid id. Ids run suit by suit from 0 while numbers start at 1: with thirteen cards to
// a suit, id 14 gives 14 % 13 + 1 = 2, and its suit value is 14 / 13 = 1.
int get_card_number(int card_id) { return card_id % kCardsPerSuit + 1; }

Suit get_card_suit(int card_id) { return static_cast<Suit>(card_id / kCardsPerSuit); }

CardColor get_card_color(int card_id) {
    Suit suit = get_card_suit(card_id);
    return suit == Suit::diamonds || suit == Suit::hearts ? CardColor::red : CardColor::black;
}

char orientation_letter(Orientation orientation) { return orientation == Orientation::up ? 'u' : 'd'; }

std::optional<Orientation> parse_orientation(std::string_view text) {
    if (text == "u") return Orientation::up;
    if (text == "d") return Orientation::down;
    return std::nullopt;
}

// Card 7 becomes "7u" face up and "7d" face down.
std::string create_card_save_string(const BoardCard& card) {
    return std::to_string(card.id) + orientation_letter(card.orientation);
}

std::optional<int> parse_card_id(std::string_view text) {
    // One or two digits, no sign and no leading zero: the only forms written for 0..51.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) return std::nullopt;
    // Needed before from_chars, which would accept a leading minus. Two digits can still be too
    // large: "52" passes here and fails the id check below.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int id = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || !is_valid_card_id(id)) return std::nullopt;
    return id;
}

// Splits at the first character that is not a digit: "12u" gives "12" and "u". Bare "12" has no
// letter and is refused, "u" leaves an empty id, and "12ud" leaves "ud", which is no orientation.
std::optional<BoardCard> parse_card_save_string(std::string_view text) {
    std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == std::string_view::npos) return std::nullopt;
    std::optional<int> id = parse_card_id(text.substr(0, digits));
    std::optional<Orientation> orientation = parse_orientation(text.substr(digits));
    if (!id || !orientation) return std::nullopt;
    return BoardCard{*id, *orientation};
}

std::string_view list_code_text(ListCode code) { return kListCodeTexts[static_cast<std::size_t>(code)]; }

std::optional<ListCode> parse_list_code(std::string_view text) {
    for (std::size_t i = 0; i < kListCodeTexts.size(); ++i) {
        if (kListCodeTexts[i] == text) return static_cast<ListCode>(i);
    }
    return std::nullopt;
}

// Relies on the foundation codes being consecutive in the enum; the index is not checked, so the
// caller keeps it below kFoundationCount. The same holds for lanes below.
ListCode foundation_code(int index) {
    return static_cast<ListCode>(static_cast<int>(ListCode::foundation_0) + index);
}

ListCode lane_code(int index) { return static_cast<ListCode>(static_cast<int>(ListCode::lane_0) + index); }

// Undoes foundation_code and doubles as a test of the kind of pile. With the order of the texts
// above, T0 is 6 and F0 is 2, so the offset 4 is out of range and the answer is nothing.
std::optional<int> foundation_index(ListCode code) {
    int offset = static_cast<int>(code) - static_cast<int>(ListCode::foundation_0);
    if (offset < 0 || offset >= kFoundationCount) return std::nullopt;
    return offset;
}

std::optional<int> lane_index(ListCode code) {
    int offset = static_cast<int>(code) - static_cast<int>(ListCode::lane_0);
    if (offset < 0 || offset >= kLaneCount) return std::nullopt;
    return offset;
}

// Shares the const lookup. Casting the constness away is allowed because this overload runs only
// on a non-const board.
BoardList* Board::pile(ListCode code) {
    return const_cast<BoardList*>(static_cast<const Board&>(*this).pile(code));
}

const BoardList* Board::pile(ListCode code) const {
    if (code == ListCode::waste) return &waste;
    if (auto f = foundation_index(code)) return &foundations[*f];
    if (auto l = lane_index(code)) return &lanes[*l];
    // The stock ends here too: it holds bare ids, not BoardCard entries, so it has no BoardList to
    // point to. Callers must expect null.
    return nullptr;
}

// A duplicate or invalid id fails at once, while a missing card shows only in the final count: 51
// different cards all pass the inner test, yet 51 is not the deck's size.
bool holds_each_card_once(const Board& board) {
    std::bitset<kDeckSize> seen;
    std::size_t count = 0;
    auto take = [&](int id) {
        // The range test must come first, since bitset::test throws for a position outside the
        // set.
        if (!is_valid_card_id(id) || seen.test(id)) return false;
        seen.set(id);
        ++count;
        return true;
    };
    for (int id : board.stock) {
        if (!take(id)) return false;
    }
    auto take_pile = [&](const BoardList& pile) {
        return std::all_of(pile.begin(), pile.end(), [&](const BoardCard& card) { return take(card.id); });
    };
    if (!take_pile(board.waste)) return false;
    for (const BoardList& pile : board.foundations) {
        if (!take_pile(pile)) return false;
    }
    for (const BoardList& pile : board.lanes) {
        if (!take_pile(pile)) return false;
    }
    return count == kDeckSize;
}

// Ids only, without orientation, for example [3,17]; the other piles are written as card texts
// such as ["3u","17d"].
std::string serialise_stock(const std::vector<int>& stock) { return nlohmann::json(stock).dump(); }

std::string serialise_pile(const BoardList& pile) {
    nlohmann::json texts = nlohmann::json::array();
    for (const BoardCard& card : pile) texts.push_back(create_card_save_string(card));
    return texts.dump();
}

std::optional<std::vector<int>> parse_stock_text(std::string_view text) {
    std::optional<nlohmann::json> array = parse_array(text);
    if (!array) return std::nullopt;
    std::vector<int> stock;
    for (const nlohmann::json& item : *array) {
        // Written without a sign, so "-0" is refused like any negative number.
        if (!item.is_number_unsigned()) return std::nullopt;
        // Compared at full width before narrowing to int, so a huge number such as 4294967296 is
        // refused and cannot wrap round to a valid id.
        auto id = item.get<std::uint64_t>();
        if (id >= kDeckSize) return std::nullopt;
        stock.push_back(static_cast<int>(id));
    }
    return stock;
}

std::optional<BoardList> parse_pile_text(std::string_view text) {
    std::optional<nlohmann::json> array = parse_array(text);
    if (!array) return std::nullopt;
    BoardList pile;
    for (const nlohmann::json& item : *array) {
        if (!item.is_string()) return std::nullopt;
        // The string test above must precede this, because get_ref throws when the item has
        // another type.
        std::optional<BoardCard> card = parse_card_save_string(item.get_ref<const std::string&>());
        if (!card) return std::nullopt;
        pile.push_back(*card);
    }
    return pile;
}

// Empty piles are written as well, as [], so no cards of an earlier board stay behind under their
// keys.
void write_board_keys(IniFile& file, std::string_view section, const Board& board) {
    file.write_string(section, kStockKey, serialise_stock(board.stock));
    file.write_string(section, kWasteKey, serialise_pile(board.waste));
    for (int i = 0; i < kFoundationCount; ++i) {
        file.write_string(section, kFoundationKeys[i], serialise_pile(board.foundations[i]));
    }
    for (int i = 0; i < kLaneCount; ++i) {
        file.write_string(section, kLaneKeys[i], serialise_pile(board.lanes[i]));
    }
}

// A returned board is readable but may still lack or repeat cards; holds_each_card_once tells.
std::optional<Board> read_board_keys(const IniFile& file, std::string_view section) {
    Board board;
    std::optional<std::vector<int>> stock = parse_stock_text(file.read_string(section, kStockKey, ""));
    if (!stock) return std::nullopt;
    board.stock = std::move(*stock);
    auto read_pile = [&](std::string_view key, BoardList& into) {
        std::optional<BoardList> pile = parse_pile_text(file.read_string(section, key, ""));
        if (pile) into = std::move(*pile);
        return pile.has_value();
    };
    bool ok = read_pile(kWasteKey, board.waste);
    // The read stands left of the && so that it runs even after an earlier pile has failed.
    for (int i = 0; i < kFoundationCount; ++i) ok = read_pile(kFoundationKeys[i], board.foundations[i]) && ok;
    for (int i = 0; i < kLaneCount; ++i) ok = read_pile(kLaneKeys[i], board.lanes[i]) && ok;
    if (!ok) return std::nullopt;
    return board;
}

void save_game_klondike_for_min_moves_algo(Runtime& rt, const Board& board) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    write_board_keys(file, kMinMovesSection, board);
    CLOSE_SAVE_FILE(rt);
}

std::optional<Board> load_game_klondike_for_min_moves_algo(Runtime& rt) {
    IniFile& file = OPEN_SAVE_FILE(rt);
    std::optional<Board> board = read_board_keys(file, kMinMovesSection);
    // The board owns its piles by now and no longer needs the file, which is closed whether or not
    // the reading succeeded.
    CLOSE_SAVE_FILE(rt);
    return board;
}

} // namespace kl
