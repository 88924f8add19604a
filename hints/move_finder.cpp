#include "hints/move_finder.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "core/move_rules.hpp"

namespace kl {

namespace {

using R = FinderRule;

// More steps than any lowering chain can have: the foundations hold at most 52 cards.
constexpr int kNoChainYet = 100;
// A card is safe to send home when it is at most this far above the lowest foundation of the other colour.
constexpr int kSafeMargin = 2;
// H - L must exceed this before foundation cards are lowered.
constexpr int kLoweringSpread = 2;

constexpr const char* kFromMember = "from_list_code";
constexpr const char* kToMember = "to_list_code";
constexpr const char* kCardMember = "card_id_code";
constexpr const char* kRecordIdMember = "card_id";
constexpr const char* kRecordSideMember = "card_orientation";

bool is_king(int card) { return get_card_number(card) == kKing; }

std::optional<std::size_t> lowest_face_up_index(const BoardList& lane) {
    for (std::size_t i = 0; i < lane.size(); ++i) {
        if (lane[i].face_up()) return i;
    }
    return std::nullopt;
}

bool rests_on_face_down(const BoardList& lane, std::size_t index) {
    return index > 0 && !lane[index - 1].face_up();
}

// The top card, face up, lying directly on a face-down card.
bool top_rests_on_face_down(const BoardList& lane) {
    return lane.size() >= 2 && lane.back().face_up() && rests_on_face_down(lane, lane.size() - 1);
}

// A face-up king on a face-down card, or a king on the waste, can move into an emptied lane.
bool is_king_ready(const std::array<BoardList, kLaneCount>& lanes, const std::optional<BoardCard>& waste_top) {
    if (waste_top && is_king(waste_top->id)) return true;
    return std::any_of(lanes.begin(), lanes.end(), [](const BoardList& lane) {
        std::optional<std::size_t> lowest = lowest_face_up_index(lane);
        return lowest && rests_on_face_down(lane, *lowest) && is_king(lane[*lowest].id);
    });
}

struct FoundationSummary {
    int highest = 0;      // highest top number; 0 when all are empty
    int lowest = 0;       // lowest top number; 0 when any is empty
    int lowest_red = 0;   // lower top of the two red suits once both are started, else 0
    int lowest_black = 0; // the same for the black suits
};

FoundationSummary summarise_foundations(const std::array<BoardList, kFoundationCount>& foundations) {
    FoundationSummary summary;
    bool any_empty = false;
    int lowest = kKing;
    std::array<std::vector<int>, 2> tops_by_color;
    for (const BoardList& pile : foundations) {
        if (pile.empty()) {
            any_empty = true;
            continue;
        }
        int top = get_card_number(pile.back().id);
        summary.highest = std::max(summary.highest, top);
        lowest = std::min(lowest, top);
        tops_by_color[static_cast<int>(get_card_color(pile.back().id))].push_back(top);
    }
    summary.lowest = any_empty ? 0 : lowest;
    auto lowest_of_both = [](const std::vector<int>& tops) {
        return tops.size() >= 2 ? *std::min_element(tops.begin(), tops.end()) : 0;
    };
    summary.lowest_red = lowest_of_both(tops_by_color[static_cast<int>(CardColor::red)]);
    summary.lowest_black = lowest_of_both(tops_by_color[static_cast<int>(CardColor::black)]);
    return summary;
}

// The lanes, foundations and waste top on which the lookahead lowers foundation cards.
struct TableCopy {
    std::array<BoardList, kLaneCount> lanes;
    std::array<BoardList, kFoundationCount> foundations;
    std::optional<BoardCard> waste_top;
};

TableCopy copy_table(const Board& board) {
    TableCopy copy{board.lanes, board.foundations, std::nullopt};
    if (!board.waste.empty()) copy.waste_top = board.waste.back();
    return copy;
}

struct LoweringStep {
    int foundation = 0;
    int lane = 0;
};

class Finder {
public:
    Finder(const Board& board, bool vegas, bool list_mode)
        : m_board(board), m_vegas(vegas), m_list_mode(list_mode),
          m_summary(summarise_foundations(board.foundations)) {}

    void run() {
        waste_to_foundation(R::waste_to_foundation_safe, true) || lane_to_foundation_clearing() ||
            lane_to_foundation_uncovering() || empty_lane_for_king() || king_to_empty_lane() ||
            uncovering_run_to_lane() || waste_to_lane() || waste_to_foundation(R::waste_to_foundation, false) ||
            foundation_lowering() || lane_tops_to_foundation(R::lane_to_foundation_safe, true) ||
            lane_tops_to_foundation(R::lane_to_foundation, false) || stock_for_table() || stock_for_lookahead() ||
            free_next_foundation_card() || any_run_to_lane();
    }

    const std::vector<Move>& moves() const { return m_moves; }
    FinderRule first_rule() const { return m_first_rule; }

private:
    // Records a move; true when the search ends with it (first-move mode).
    bool offer(FinderRule rule, const Move& move) {
        if (m_moves.empty()) m_first_rule = rule;
        if (std::find(m_moves.begin(), m_moves.end(), move) == m_moves.end()) m_moves.push_back(move);
        return !m_list_mode;
    }

    // The card to the first foundation it fits, if any.
    bool offer_to_foundation(FinderRule rule, ListCode from, int card) {
        for (int f = 0; f < kFoundationCount; ++f) {
            if (foundation_accepts(m_board.foundations[f], card)) {
                return offer(rule, {from, foundation_code(f), card});
            }
        }
        return false;
    }

    // The card with the cards above it onto every other lane whose top it fits, in lane order.
    bool offer_to_other_lanes(FinderRule rule, int from_lane, int card) {
        for (int target = 0; target < kLaneCount; ++target) {
            const BoardList& lane = m_board.lanes[target];
            if (target == from_lane || lane.empty() || !fits_onto(card, lane.back().id)) continue;
            if (offer(rule, {lane_code(from_lane), lane_code(target), card})) return true;
        }
        return false;
    }

    std::optional<BoardCard> waste_top() const {
        if (m_board.waste.empty()) return std::nullopt;
        return m_board.waste.back();
    }

    bool is_safe(int card) const {
        int other_colour_lowest =
            get_card_color(card) == CardColor::red ? m_summary.lowest_black : m_summary.lowest_red;
        return get_card_number(card) - other_colour_lowest <= kSafeMargin;
    }

    std::optional<int> first_empty_lane() const {
        for (int i = 0; i < kLaneCount; ++i) {
            if (m_board.lanes[i].empty()) return i;
        }
        return std::nullopt;
    }

    // Rules 1 and 8.
    bool waste_to_foundation(FinderRule rule, bool safe_only) {
        std::optional<BoardCard> top = waste_top();
        if (!top || (safe_only && !is_safe(top->id))) return false;
        return offer_to_foundation(rule, ListCode::waste, top->id);
    }

    // Rule 2: a safe top card that is the lane's only card or lies on a face-down card.
    bool lane_to_foundation_clearing() {
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            if (lane.empty() || !lane.back().face_up() || !is_safe(lane.back().id)) continue;
            if (lane.size() != 1 && !top_rests_on_face_down(lane)) continue;
            if (offer_to_foundation(R::lane_to_foundation_safe_clearing, lane_code(i), lane.back().id)) return true;
        }
        return false;
    }

    // Rule 3: a top card that would uncover a face-down card, safe or not.
    bool lane_to_foundation_uncovering() {
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            if (!top_rests_on_face_down(lane)) continue;
            if (offer_to_foundation(R::lane_to_foundation_uncovering, lane_code(i), lane.back().id)) return true;
        }
        return false;
    }

    // Rule 4: with every lane occupied and a king waiting, empty a lane: first by moving a lane that is
    // face up from its base onto another lane, else by sending a lone card home.
    bool empty_lane_for_king() {
        if (first_empty_lane() || !is_king_ready(m_board.lanes, waste_top())) return false;
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            if (lane.front().face_up() && offer_to_other_lanes(R::empty_lane_for_king, i, lane.front().id)) {
                return true;
            }
        }
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            if (lane.size() != 1 || !lane.front().face_up()) continue;
            if (offer_to_foundation(R::empty_lane_for_king, lane_code(i), lane.front().id)) return true;
        }
        return false;
    }

    // Rule 5: a king lying on face-down cards into the first empty lane; else a king from the waste.
    bool king_to_empty_lane() {
        std::optional<int> empty = first_empty_lane();
        if (!empty) return false;
        bool lane_king_found = false;
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            std::optional<std::size_t> lowest = lowest_face_up_index(lane);
            if (!lowest || !rests_on_face_down(lane, *lowest) || !is_king(lane[*lowest].id)) continue;
            lane_king_found = true;
            if (offer(R::king_to_empty_lane, {lane_code(i), lane_code(*empty), lane[*lowest].id})) return true;
        }
        std::optional<BoardCard> top = waste_top();
        if (lane_king_found || !top || !is_king(top->id)) return false;
        return offer(R::king_to_empty_lane, {ListCode::waste, lane_code(*empty), top->id});
    }

    // Rule 6: a run whose lowest card lies on a face-down card onto another lane.
    bool uncovering_run_to_lane() {
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            std::optional<std::size_t> lowest = lowest_face_up_index(lane);
            if (!lowest || !rests_on_face_down(lane, *lowest)) continue;
            if (offer_to_other_lanes(R::uncovering_run_to_lane, i, lane[*lowest].id)) return true;
        }
        return false;
    }

    // Rule 7: the waste's top card to a lane that takes it (a king to an empty lane).
    bool waste_to_lane() {
        std::optional<BoardCard> top = waste_top();
        if (!top) return false;
        for (int i = 0; i < kLaneCount; ++i) {
            if (lane_accepts(m_board.lanes[i], top->id) &&
                offer(R::waste_to_lane, {ListCode::waste, lane_code(i), top->id})) {
                return true;
            }
        }
        return false;
    }

    // Rule 9.
    bool foundation_lowering() {
        std::optional<LoweringStep> step = best_lowering_chain();
        if (!step) return false;
        int card = m_board.foundations[step->foundation].back().id;
        return offer(R::foundation_lowering, {foundation_code(step->foundation), lane_code(step->lane), card});
    }

    // Rules 10 and 11.
    bool lane_tops_to_foundation(FinderRule rule, bool safe_only) {
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            if (lane.empty()) continue;
            if (safe_only && (!lane.back().face_up() || !is_safe(lane.back().id))) continue;
            if (offer_to_foundation(rule, lane_code(i), lane.back().id)) return true;
        }
        return false;
    }

    // Rule 12: more clicks would bring up a card that a lane or a foundation takes.
    bool stock_for_table() {
        bool useful = stock_test([this](int card) {
            return std::any_of(m_board.lanes.begin(), m_board.lanes.end(),
                               [card](const BoardList& lane) { return lane_accepts(lane, card); }) ||
                   std::any_of(m_board.foundations.begin(), m_board.foundations.end(),
                               [card](const BoardList& pile) { return foundation_accepts(pile, card); });
        });
        return useful && offer(R::stock_for_table, Move::stock_click());
    }

    // Rule 13: more clicks would bring up a card that fits onto a card the lookahead lowered.
    bool stock_for_lookahead() {
        return m_lookahead_stock_hit && offer(R::stock_for_lookahead, Move::stock_click());
    }

    // Rule 14: move the card that covers the next card a foundation needs.
    bool free_next_foundation_card() {
        for (const BoardList& pile : m_board.foundations) {
            if (pile.empty() || is_king(pile.back().id)) continue;
            int needed = pile.back().id + 1; // same suit, one higher
            for (int i = 0; i < kLaneCount; ++i) {
                const BoardList& lane = m_board.lanes[i];
                for (std::size_t k = 0; k + 1 < lane.size(); ++k) {
                    if (lane[k].id != needed || !lane[k].face_up()) continue;
                    if (offer_to_other_lanes(R::free_next_foundation_card, i, lane[k + 1].id)) return true;
                }
            }
        }
        return false;
    }

    // Rule 15: any lane's face-up run onto another lane.
    bool any_run_to_lane() {
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = m_board.lanes[i];
            std::optional<std::size_t> lowest = lowest_face_up_index(lane);
            if (lowest && offer_to_other_lanes(R::any_run_to_lane, i, lane[*lowest].id)) return true;
        }
        return false;
    }

    // Whether a card the stock can bring up meets the test: the current pass first, then, when none of
    // it does and the waste may be turned back, the next pass.
    template <class Test>
    bool stock_test(Test test) const {
        const std::vector<int>& stock = m_board.stock;
        for (std::size_t position : stock_bring_up_positions(stock.size(), m_board.draw_amount)) {
            if (test(stock[position])) return true;
        }
        if (!is_recycle_allowed(m_board, m_vegas) || (stock.empty() && m_board.waste.empty())) return false;
        std::vector<int> sequence = next_pass_sequence(m_board);
        for (std::size_t position : stock_bring_up_positions(sequence.size(), m_board.draw_amount)) {
            if (test(sequence[position])) return true;
        }
        return false;
    }

    // ---- Foundation-lowering lookahead ----

    // The next foundation card to put back onto a lane of the copy. The first step starts at foundation
    // `first`; later steps start at 0 and lower no card above the one lowered last.
    std::optional<LoweringStep> choose_lowering_step(const TableCopy& copy, int first,
                                                     std::optional<int> last_number) const {
        int floor = std::max(kLoweringSpread, m_summary.lowest);
        for (int f = first; f < kFoundationCount; ++f) {
            const BoardList& pile = copy.foundations[f];
            if (pile.empty()) continue;
            int top = get_card_number(pile.back().id);
            if (top <= floor || (last_number && top > *last_number)) continue;
            for (int l = 0; l < kLaneCount; ++l) {
                const BoardList& lane = copy.lanes[l];
                if (!lane.empty() && fits_onto(pile.back().id, lane.back().id)) return LoweringStep{f, l};
            }
        }
        return std::nullopt;
    }

    // Whether the card just lowered onto `lowered_lane` gives a place to a card worth moving.
    static bool is_lowering_useful(const TableCopy& copy, int lowered, int lowered_lane) {
        if (copy.waste_top && fits_onto(copy.waste_top->id, lowered)) return true;
        bool king_ready = is_king_ready(copy.lanes, copy.waste_top);
        for (int l = 0; l < kLaneCount; ++l) {
            const BoardList& lane = copy.lanes[l];
            if (l == lowered_lane || lane.empty()) continue;
            std::optional<std::size_t> lowest = lowest_face_up_index(lane);
            if (lowest && rests_on_face_down(lane, *lowest) && fits_onto(lane[*lowest].id, lowered)) return true;
            if (king_ready && lane.front().face_up() && fits_onto(lane.front().id, lowered)) return true;
        }
        return false;
    }

    // Plays chains of lowering steps on a copy for each start foundation and returns the first step of
    // the shortest chain that turns useful (the earlier start wins ties). Notes on the way whether the
    // stock can bring up a card for a lowered card.
    std::optional<LoweringStep> best_lowering_chain() {
        if (m_summary.highest - m_summary.lowest <= kLoweringSpread) return std::nullopt;
        int best_steps = kNoChainYet;
        std::optional<LoweringStep> best_first;
        for (int start = 0; start < kFoundationCount; ++start) {
            TableCopy copy = copy_table(m_board);
            std::optional<LoweringStep> first;
            std::optional<int> last_number;
            for (int steps = 1;; ++steps) {
                std::optional<LoweringStep> step =
                    choose_lowering_step(copy, first ? 0 : start, last_number);
                if (!step) break;
                BoardCard card = copy.foundations[step->foundation].back();
                copy.foundations[step->foundation].pop_back();
                copy.lanes[step->lane].push_back(card);
                if (!first) first = step;
                last_number = get_card_number(card.id);
                if (steps >= best_steps) break;
                if (!m_lookahead_stock_hit) {
                    m_lookahead_stock_hit = stock_test([&card](int c) { return fits_onto(c, card.id); });
                }
                if (is_lowering_useful(copy, card.id, step->lane)) {
                    best_steps = steps;
                    best_first = first;
                    break;
                }
            }
        }
        return best_first;
    }

    const Board& m_board;
    bool m_vegas;
    bool m_list_mode;
    FoundationSummary m_summary;
    bool m_lookahead_stock_hit = false;
    std::vector<Move> m_moves;
    FinderRule m_first_rule = FinderRule::no_move;
};

} // namespace

std::string create_move_string(ListCode from, ListCode to, std::optional<int> card_id) {
    nlohmann::json move = {
        {kFromMember, list_code_text(from)},
        {kToMember, list_code_text(to)},
        {kCardMember, card_id ? std::to_string(*card_id) : std::string()},
    };
    return move.dump(4);
}

std::string create_move_string(const Move& move) { return create_move_string(move.from, move.to, move.card_id); }

std::optional<Move> parse_move_string(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    auto member = [&parsed](const char* name) -> std::optional<std::string> {
        auto it = parsed.find(name);
        if (it == parsed.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    std::optional<std::string> from_text = member(kFromMember);
    std::optional<std::string> to_text = member(kToMember);
    std::optional<std::string> card_text = member(kCardMember);
    if (!from_text || !to_text || !card_text) return std::nullopt;
    std::optional<ListCode> from = parse_list_code(*from_text);
    std::optional<ListCode> to = parse_list_code(*to_text);
    if (!from || !to || *to == ListCode::stock) return std::nullopt;
    Move move{*from, *to, std::nullopt};
    if (move.is_stock_click()) {
        if (!card_text->empty() || *to != ListCode::waste) return std::nullopt;
        return move;
    }
    move.card_id = parse_card_id(*card_text);
    if (!move.card_id) return std::nullopt;
    return move;
}

FoundMove kln_find_move_with_rule(const Board& board, bool vegas) {
    Finder finder(board, vegas, false);
    finder.run();
    if (finder.moves().empty()) return {};
    return {finder.moves().front(), finder.first_rule()};
}

std::string kln_find_move(const Board& board, bool vegas) {
    FoundMove found = kln_find_move_with_rule(board, vegas);
    return found.move ? create_move_string(*found.move) : std::string();
}

std::vector<std::string> kln_find_move_all(const Board& board, bool vegas) {
    Finder finder(board, vegas, true);
    finder.run();
    std::vector<std::string> moves;
    for (const Move& move : finder.moves()) moves.push_back(create_move_string(move));
    return moves;
}

std::vector<std::size_t> stock_bring_up_positions(std::size_t size, int draw_amount) {
    std::size_t step = static_cast<std::size_t>(std::max(draw_amount, 1));
    std::vector<std::size_t> positions;
    for (std::size_t position = step; position <= size; position += step) positions.push_back(position - 1);
    if (size > 0 && (positions.empty() || positions.back() != size - 1)) positions.push_back(size - 1);
    return positions;
}

std::vector<int> next_pass_sequence(const Board& board) {
    std::vector<int> sequence;
    sequence.reserve(board.waste.size() + board.stock.size());
    for (const BoardCard& card : board.waste) sequence.push_back(card.id);
    sequence.insert(sequence.end(), board.stock.begin(), board.stock.end());
    return sequence;
}

std::string kln_find_move_create_card_json_string(const BoardCard& card) {
    nlohmann::json record = {
        {kRecordIdMember, card.id},
        {kRecordSideMember, std::string(1, orientation_letter(card.orientation))},
    };
    return record.dump();
}

namespace {

std::optional<nlohmann::json> parse_card_record(std::string_view record) {
    nlohmann::json parsed = nlohmann::json::parse(record.begin(), record.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

} // namespace

std::optional<int> kln_find_move_get_card_json_card_id(std::string_view record) {
    std::optional<nlohmann::json> parsed = parse_card_record(record);
    if (!parsed) return std::nullopt;
    auto it = parsed->find(kRecordIdMember);
    if (it == parsed->end() || !it->is_number_integer()) return std::nullopt;
    auto id = it->get<std::int64_t>();
    if (id < 0 || id >= kDeckSize) return std::nullopt;
    return static_cast<int>(id);
}

std::optional<Orientation> kln_find_move_get_card_json_card_orientation(std::string_view record) {
    std::optional<nlohmann::json> parsed = parse_card_record(record);
    if (!parsed) return std::nullopt;
    auto it = parsed->find(kRecordSideMember);
    if (it == parsed->end() || !it->is_string()) return std::nullopt;
    return parse_orientation(it->get<std::string>());
}

} // namespace kl
