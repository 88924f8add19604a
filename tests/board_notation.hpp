#pragma once
// Writing test boards: card ids by number and suit, the near-won tables several tests start from, and a
// short text notation for positions.
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"

namespace kl::test {

inline constexpr Orientation U = Orientation::up;
inline constexpr Orientation D = Orientation::down;

// The id of the card of this number (1 ace to 13 king) and suit.
inline int card(int number, Suit suit) { return get_card_image_index(number, suit); }

// Foundations filled up to the given numbers (0: empty) in suit order; nothing else on the table.
inline Board foundations_up_to(const std::array<int, 4>& tops) {
    Board b;
    for (int s = 0; s < 4; ++s)
        for (int n = 1; n <= tops[s]; ++n) b.foundations[s].push_back({card(n, static_cast<Suit>(s)), U});
    return b;
}

// The remaining cards of each suit, highest first, as one face-up run per suit in lanes 0 to 3.
inline Board near_won(const std::array<int, 4>& tops) {
    Board b = foundations_up_to(tops);
    for (int s = 0; s < 4; ++s)
        for (int n = kKing; n > tops[s]; --n) b.lanes[s].push_back({card(n, static_cast<Suit>(s)), U});
    return b;
}

// Every card on its foundation.
inline Board won_board() { return foundations_up_to({kKing, kKing, kKing, kKing}); }

// Card notation: rank (A 2-9 T J Q K) then suit (D C H S), "*" for face down: "7H", "3C*"; piles as
// space-separated cards. A foundation "D:4" holds the diamonds from the ace to the four; "_" an empty one.
namespace notation {

inline int card(std::string_view text) {
    constexpr std::string_view kRanks = "A23456789TJQK";
    constexpr std::string_view kSuits = "DCHS";
    return static_cast<int>(kSuits.find(text[1]) * kCardsPerSuit + kRanks.find(text[0]));
}

inline BoardList pile(const char* text) {
    BoardList cards;
    std::istringstream in(text ? text : "");
    for (std::string token; in >> token;) {
        Orientation side = token.size() > 2 && token[2] == '*' ? Orientation::down : Orientation::up;
        cards.push_back({card(token), side});
    }
    return cards;
}

inline std::array<BoardList, kFoundationCount> foundations(const char* text) {
    std::array<BoardList, kFoundationCount> piles;
    std::istringstream in(text ? text : "");
    int index = 0;
    for (std::string token; in >> token; ++index) {
        if (token == "_") continue;
        int ace = card(std::string("A") + token[0]);
        int top = std::stoi(token.substr(2));
        for (int n = 0; n < top; ++n) piles[index].push_back({ace + n, Orientation::up});
    }
    return piles;
}

inline std::vector<int> stock(const char* text) {
    std::vector<int> ids;
    for (const BoardCard& c : pile(text)) ids.push_back(c.id);
    return ids;
}

} // namespace notation

} // namespace kl::test
