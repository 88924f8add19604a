/*
 * Turns the Spider table into plain values and those into one section of the save file, and back
 * again. Saving captures the live cards as a SpiderSavedGame and writes it; loading parses the
 * section into the same struct, checks it as a whole and only then replaces the table. Text that
 * cannot be parsed and games that break a rule both end as a problem text, which the load logs
 * before it marks the stored game as gone. The suit count and the fan cards are not stored, since
 * both follow from the rest. The end check at the bottom looks at the live table and not at the
 * save.
 */
#include "spider/spider_saves.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "spider/spider_history.hpp"
#include "spider/spider_layout.hpp"

namespace kl {

namespace {

// These names are the stored format: a game saved under one name is not found under another, and
// an absent list key reads as an empty list instead of an error.
constexpr std::string_view kStockKey = "deck";
constexpr std::string_view kHistoryKey = "history";
constexpr std::string_view kLastMoveKey = "history_last_move";
constexpr std::string_view kTimeKey = "game_time";
constexpr std::string_view kExistsKey = "saved_game_exists";
constexpr std::string_view kLanePrefix = "tableau_";
constexpr std::string_view kPilePrefix = "foundation_";
constexpr std::string_view kUniqueIdsSuffix = "_unique_ids";

std::string list_key(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }
// For prefix "tableau_" and index 3 this gives "tableau_3_unique_ids", beside the card list in
// "tableau_3".
std::string unique_ids_key(std::string_view prefix, int index) { return list_key(prefix, index) + std::string(kUniqueIdsSuffix); }

// Blank text becomes an empty array, which is how an absent key comes to mean an empty list.
// Malformed text does not throw, because exceptions are switched off in the parse call; it yields
// a discarded value that fails the is_array test each caller makes.
nlohmann::json parse_json(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return nlohmann::json::array();
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

// Takes 7 but refuses -1, 7.0 and "7", as the parser marks only whole numbers without a minus sign
// as unsigned. The upper bound is tested before the cast, so a huge number cannot wrap into a
// valid int. The bound itself, 104, still passes here; as a unique id it is refused later by
// check_records.
std::optional<int> json_whole_number(const nlohmann::json& item) {
    if (!item.is_number_unsigned()) return std::nullopt;
    const auto value = item.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kSpiderCardCount)) return std::nullopt;
    return static_cast<int>(value);
}

std::string serialise_stock_groups(const std::vector<SpiderStockGroup>& stock) {
    nlohmann::json groups = nlohmann::json::array();
    for (const SpiderStockGroup& group : stock) {
        nlohmann::json records = nlohmann::json::array();
        // The file holds the card id first, the reverse of the field order in SpiderCardRecord:
        // unique id 7 with card id 51 is written as [51,7]. parse_stock_groups swaps the two back,
        // so both places must change together.
        for (const SpiderCardRecord& r : group) records.push_back({r.card_id, r.unique_id});
        groups.push_back(std::move(records));
    }
    return groups.dump();
}

// One bad element refuses the whole stock, so no group is ever dropped or shortened silently. The
// number of cards in a group is left to check_lists.
std::optional<std::vector<SpiderStockGroup>> parse_stock_groups(std::string_view text) {
    const nlohmann::json groups = parse_json(text);
    if (!groups.is_array()) return std::nullopt;
    std::vector<SpiderStockGroup> stock;
    for (const nlohmann::json& records : groups) {
        if (!records.is_array()) return std::nullopt;
        SpiderStockGroup group;
        for (const nlohmann::json& r : records) {
            if (!r.is_array() || r.size() != 2) return std::nullopt;
            const std::optional<int> card_id = json_whole_number(r[0]), unique_id = json_whole_number(r[1]);
            if (!card_id || !unique_id) return std::nullopt;
            group.push_back({*unique_id, *card_id});
        }
        stock.push_back(std::move(group));
    }
    return stock;
}

// A pile is stored as two parallel lists, where position i in both describes the same card. Both
// keys are written for an empty pile too.
void write_pile(IniFile& file, std::string_view section, std::string_view prefix, int index, const SpiderPile& pile) {
    BoardList cards;
    nlohmann::json unique_ids = nlohmann::json::array();
    for (const SpiderTableCard& card : pile) {
        cards.push_back({card.card_id, card.orientation});
        unique_ids.push_back(card.unique_id);
    }
    file.write_string(section, list_key(prefix, index), serialise_pile(cards));
    file.write_string(section, unique_ids_key(prefix, index), unique_ids.dump());
}

std::optional<SpiderPile> read_pile(const IniFile& file, std::string_view section, std::string_view prefix, int index) {
    const std::optional<BoardList> cards = parse_pile_text(file.read_string(section, list_key(prefix, index), ""));
    const nlohmann::json unique_ids = parse_json(file.read_string(section, unique_ids_key(prefix, index), ""));
    // Unequal lengths are refused, since two cards with one unique id would leave no way to tell
    // which card it belongs to. This also makes indexing both lists with the same i valid below.
    if (!cards || !unique_ids.is_array() || unique_ids.size() != cards->size()) return std::nullopt;
    SpiderPile pile;
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const std::optional<int> unique_id = json_whole_number(unique_ids[i]);
        if (!unique_id) return std::nullopt;
        pile.push_back({*unique_id, (*cards)[i].id, (*cards)[i].orientation});
    }
    return pile;
}

// Every record of the table, with where it lies.
std::vector<SpiderCardRecord> all_records(const SpiderSavedGame& game) {
    std::vector<SpiderCardRecord> records;
    for (const SpiderStockGroup& group : game.stock) records.insert(records.end(), group.begin(), group.end());
    auto add = [&](const SpiderPile& pile) {
        for (const SpiderTableCard& card : pile) records.push_back({card.unique_id, card.card_id});
    };
    for (const SpiderPile& lane : game.lanes) add(lane);
    for (const SpiderPile& pile : game.piles) add(pile);
    return records;
}

// The suit count (1 to 4) whose deal gives every record its card id, or 0.
int suits_of(const std::vector<SpiderCardRecord>& records) {
    // Counts are tried from one upwards and the first that fits all records wins. An empty list
    // would fit one suit at once, so check_records makes sure of the full 104 records before it
    // calls this.
    for (int suits = 1; suits <= kSpiderMaxSuits; ++suits) {
        const bool fits = std::all_of(records.begin(), records.end(), [suits](const SpiderCardRecord& r) {
            return r.card_id == spider_card_id(r.unique_id, suits);
        });
        if (fits) return suits;
    }
    return 0;
}

std::string check_records(const SpiderSavedGame& game, int& suits) {
    const std::vector<SpiderCardRecord> records = all_records(game);
    std::vector<bool> seen(kSpiderCardCount, false);
    for (const SpiderCardRecord& r : records) {
        // The range tests must stand before seen[r.unique_id], which would otherwise index outside
        // the vector.
        if (r.unique_id < 0 || r.unique_id >= kSpiderCardCount || seen[r.unique_id]) return "a unique id twice or out of range";
        seen[r.unique_id] = true;
    }
    // With no id repeated and all of them within 0 to 103, a count of 104 proves that each id is
    // present exactly once.
    if (records.size() != static_cast<std::size_t>(kSpiderCardCount)) return "the table does not hold 104 cards";
    suits = suits_of(records);
    if (suits == 0) return "card ids that no deal of one to four suits gives";
    return "";
}

std::string check_lists(const SpiderSavedGame& game) {
    for (const SpiderStockGroup& group : game.stock)
        if (group.size() != static_cast<std::size_t>(kSpiderGroupSize)) return "a stock group of other than ten cards";
    for (const SpiderPile& lane : game.lanes) {
        // Everything from the first face-up card to the end must be face up: down, down, up, up
        // passes, while down, up, down fails. A lane that is empty or wholly face down leaves
        // nothing to test and passes.
        auto first_up = std::find_if(lane.begin(), lane.end(), [](const SpiderTableCard& c) { return c.orientation == Orientation::up; });
        if (!std::all_of(first_up, lane.end(), [](const SpiderTableCard& c) { return c.orientation == Orientation::up; }))
            return "a face-down lane card above a face-up one";
    }
    for (const SpiderPile& pile : game.piles)
        if (pile.empty()) return "an empty completed pile";
    return "";
}

std::string check_history(const SpiderSavedGame& game) {
    for (const std::string& entry : game.history)
        if (!parse_spider_history_step(entry)) return "a history entry that cannot be read: " + entry;
    // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
    // number and refuse it. With five entries the values -1 to 4 pass.
    if (game.history_last_move < -1 || game.history_last_move >= static_cast<int>(game.history.size()))
        return "history_last_move outside the history";
    return "";
}

SpiderPile capture_pile(const Game_spider& game, const CardList& list) {
    SpiderPile pile;
    for (Handle<Card> h : list)
        if (const Card* card = game.engine().get(h)) pile.push_back({card->unique_id, card->card_id, card->card_orientation});
    return pile;
}

// Cards are appended, so the target list must be empty beforehand; fill_spider_game clears the
// table first.
void fill_list(Game_spider& game, const SpiderPile& pile, CardList& into) {
    for (const SpiderTableCard& card : pile) into.push_back(create_card_spider(game, card.unique_id, card.card_id, card.orientation));
}

// The fans' face-down cards: one per stock group and one per completed pile.
void fill_fan(Game_spider& game, std::size_t count, CardList& into) {
    // Fan cards carry zeros for both ids whatever they stand for. Their ids must not be read as a
    // record, and capture_spider_game leaves the fans out.
    for (std::size_t i = 0; i < count; ++i) into.push_back(create_card_spider(game, 0, 0, Orientation::down));
}

} // namespace

// ---- Plain values ----

std::string check_spider_game(const SpiderSavedGame& game, int* suits) {
    int found = 0;
    // The first problem found ends the checks, so the text names one fault even when there are
    // several. The suit count is handed back in either case and stays 0 when the records
    // themselves fail.
    std::string problem = check_records(game, found);
    if (problem.empty()) problem = check_lists(game);
    if (problem.empty()) problem = check_history(game);
    if (suits) *suits = found;
    return problem;
}

void write_spider_game(IniFile& file, std::string_view section, const SpiderSavedGame& game) {
    file.section_delete(section);
    file.write_string(section, kStockKey, serialise_stock_groups(game.stock));
    // Piles are numbered without gaps from 0, which the reader depends on, as it stops at the
    // first missing number.
    for (int k = 0; k < static_cast<int>(game.piles.size()); ++k) write_pile(file, section, kPilePrefix, k, game.piles[k]);
    for (int i = 0; i < kSpiderLaneCount; ++i) write_pile(file, section, kLanePrefix, i, game.lanes[i]);
    file.write_string(section, kHistoryKey, serialise_history(game.history));
    file.write_real(section, kLastMoveKey, game.history_last_move);
    write_saved_game_counters(file, section, game.counters);
    file.write_real(section, kExistsKey, 1);
}

std::optional<SpiderSavedGame> read_spider_game(const IniFile& file, std::string_view section, std::string& problem) {
    SpiderSavedGame game;
    std::optional<std::vector<SpiderStockGroup>> stock = parse_stock_groups(file.read_string(section, kStockKey, ""));
    if (!stock) {
        problem = "the stock cannot be read";
        return std::nullopt;
    }
    game.stock = std::move(*stock);
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        std::optional<SpiderPile> lane = read_pile(file, section, kLanePrefix, i);
        if (!lane) {
            problem = "lane " + std::to_string(i) + " cannot be read";
            return std::nullopt;
        }
        game.lanes[i] = std::move(*lane);
    }
    // No key counts the piles: they run from foundation_0 up to the first one absent.
    for (int k = 0; k < kSpiderCardCount && file.key_exists(section, list_key(kPilePrefix, k)); ++k) {
        std::optional<SpiderPile> pile = read_pile(file, section, kPilePrefix, k);
        // A pile whose key is there but whose text is bad refuses the game; only an absent key
        // ends the run of piles.
        if (!pile) {
            problem = "completed pile " + std::to_string(k) + " cannot be read";
            return std::nullopt;
        }
        game.piles.push_back(std::move(*pile));
    }
    std::optional<std::vector<std::string>> history = parse_history_text(file.read_string(section, kHistoryKey, ""));
    if (!history) {
        problem = "the history is not a list of texts";
        return std::nullopt;
    }
    game.history = std::move(*history);
    // An absent key means -1, the value that goes with an empty history, while text that is no
    // number gives nothing and is refused. A fraction such as 2.5 differs from its floor and is
    // refused as well.
    const std::optional<double> last_move =
        file.key_exists(section, kLastMoveKey) ? ini_parse_real(file.read_string(section, kLastMoveKey, "")) : -1.0;
    if (!last_move || *last_move != std::floor(*last_move)) {
        problem = "history_last_move is not a whole number";
        return std::nullopt;
    }
    // The value -2 lies just outside what check_history accepts, so a number that comes out as -2
    // is refused there and cannot pass for a valid -1.
    game.history_last_move = static_cast<int>(ini_to_integer(*last_move, -2, kSpiderCardCount * 1000000LL, -2));
    if (!read_saved_game_counters(file, section, game.counters, problem)) return std::nullopt;
    // Parsing only proved that each key can be read; this tests the lists against each other, for
    // instance a card that is both in the stock and on a lane.
    problem = check_spider_game(game);
    if (!problem.empty()) return std::nullopt;
    return game;
}

SpiderSavedGame capture_spider_game(const Game_spider& game) {
    SpiderSavedGame saved;
    saved.stock = game.deck_list;
    for (int i = 0; i < kSpiderLaneCount; ++i) saved.lanes[i] = capture_pile(game, game.tableau_list[i]);
    for (const CardList& pile : game.foundation_list) saved.piles.push_back(capture_pile(game, pile));
    saved.history = game.history;
    saved.history_last_move = game.history_last_move;
    saved.counters = get_game_counters(game.rt());
    return saved;
}

// Expects a game that has passed check_spider_game, together with the suit count found there, and
// tests nothing again. The fans are rebuilt from the sizes of the stock and the piles, so three
// stock groups give three fan cards.
void fill_spider_game(Game_spider& game, const SpiderSavedGame& saved, int suits) {
    clear_spider_table(game);
    game.number_of_suits = suits;
    game.deck_list = saved.stock;
    for (int i = 0; i < kSpiderLaneCount; ++i) fill_list(game, saved.lanes[i], game.tableau_list[i]);
    for (const SpiderPile& pile : saved.piles) fill_list(game, pile, game.foundation_list.emplace_back());
    fill_fan(game, saved.stock.size(), game.deck_card_face_list);
    fill_fan(game, saved.piles.size(), game.foundation_card_face_list);
    game.history = saved.history;
    game.history_last_move = saved.history_last_move;
    set_game_counters(game.rt(), saved.counters);
}

// ---- The table's saves ----

void save_game_spider(Runtime& rt, std::string_view section) {
    const Game_spider* game = get_game_spider(rt);
    if (!game) return;
    write_spider_game(OPEN_SAVE_FILE(rt), section, capture_spider_game(*game));
    CLOSE_SAVE_FILE(rt);
}

void save_game_spider_for_replay(Runtime& rt) { save_game_spider(rt, kSpiderReplaySection); }

// Writes the one clock value to the game in play, which spares capturing the whole table for it.
// The replay section keeps the time it was saved with.
void save_game_spider_time(Runtime& rt) {
    if (get_game_spider(rt)) save_single_real(rt, kSpiderSection, kTimeKey, static_cast<double>(get_game_time(rt)));
}

bool does_saved_spider_game_exist(Runtime& rt) { return load_single_real(rt, kSpiderSection, kExistsKey, 0) != 0; }

bool load_game_spider(Runtime& rt, std::string_view section) {
    Game_spider* game = get_game_spider(rt);
    if (!game) return false;
    std::string problem;
    IniFile& file = OPEN_SAVE_FILE(rt);
    // A section never written holds no game to drop.
    const bool present = file.section_exists(section);
    std::optional<SpiderSavedGame> saved = present ? read_spider_game(file, section, problem) : std::nullopt;
    // The section is held as plain values by now, so the file is closed before the failure branch
    // copies it and writes to it.
    CLOSE_SAVE_FILE(rt);
    if (!present) return false;
    if (!saved) {
        // The copy is taken before the flag is cleared below, so it keeps the section as it was
        // found.
        const std::string copy = copy_save_file_aside(rt);
        rt.log("Spider game in [" + std::string(section) + "] dropped: " + problem +
               (copy.empty() ? "" : "; the save file was copied to " + copy));
        save_single_real(rt, section, kExistsKey, 0);
        return false;
    }
    int suits = 1;
    // read_spider_game has already passed this game; the check runs again only to obtain the suit
    // count, which the struct does not carry.
    check_spider_game(*saved, &suits);
    // The first change to the table on this path: a failed load returns earlier and leaves the
    // cards in place.
    fill_spider_game(*game, *saved, suits);
    return true;
}

bool load_game_spider_for_replay(Runtime& rt) {
    // The flag is cleared even when the load then fails.
    set_replay_game_flag(rt, false);
    if (!load_game_spider(rt, kSpiderReplaySection)) return false;
    // Stored under the default section, so the replayed deal takes the place of the earlier game
    // in play.
    save_game_spider(rt);
    return true;
}

// ---- End check ----

bool spd_check_for_game_completion(const Game_spider& game) {
    return static_cast<int>(game.foundation_list.size()) >= kSpiderPilesToWin;
}

// Returns true on each call while enough piles are there, not just on the first, and sets the
// phase again each time.
bool spd_check_for_end_game(Runtime& rt) {
    const Game_spider* game = get_game_spider(rt);
    if (!game || !spd_check_for_game_completion(*game)) return false;
    set_game_phase(rt, GamePhase::ended);
    return true;
}

} // namespace kl
