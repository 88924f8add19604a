// The parsers of the card save string, card ids, list codes, the save file's lists, the history and
// move strings, and numbers: any text is refused or read, and what is read is written back to a text that
// reads the same (the card forms, which have one spelling, to the very same text).
#include <string>
#include <string_view>

#include "core/board.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "engine/ini.hpp"
#include "fuzz_check.hpp"
#include "hints/move_finder.hpp"

namespace {

using namespace kl;
using kl::fuzz::require;

void card_forms(std::string_view text) {
    if (auto card = parse_card_save_string(text)) {
        require(create_card_save_string(*card) == text, "a card save string has one spelling");
        require(load_card_id(text) == card->id && load_card_orientation(text) == card->orientation,
                "the card save string's id and side");
    }
    if (auto id = parse_card_id(text)) require(std::to_string(*id) == text, "a card id has one spelling");
    if (auto code = parse_list_code(text)) require(list_code_text(*code) == text, "a list code has one spelling");
}

void lists(std::string_view text) {
    if (auto stock = parse_stock_text(text)) require(parse_stock_text(serialise_stock(*stock)) == stock, "a stock");
    if (auto pile = parse_pile_text(text)) require(parse_pile_text(serialise_pile(*pile)) == pile, "a pile");
    if (auto history = parse_history_text(text)) {
        require(parse_history_text(serialise_history(*history)) == history, "a history");
        for (const std::string& entry : *history) parse_history_step(entry);
    }
    parse_history_step(text);
}

void moves_and_numbers(std::string_view text) {
    if (auto move = parse_move_string(text)) require(parse_move_string(create_move_string(*move)) == move, "a move");
    if (auto number = ini_parse_real(text)) {
        require(ini_parse_real(ini_format_real(*number)) == number, "a number reads back exactly");
        const std::int64_t n = ini_to_integer(*number, -52, 52, 0);
        require(n >= -52 && n <= 52, "an integer within its range");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    card_forms(text);
    lists(text);
    moves_and_numbers(text);
    return 0;
}
