// A player's move through the pointer with its history entry, durable save and end check; a new deal as
// the player asks for it, in one frame with its one commit; one frame in which every card on the table is
// animating. On the headless backend, with the quiet desktop build's debug log (off); the save file on the
// real disk or in RAM.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench_support.hpp"
#include "core/card_input.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/card_animation.hpp"
#include "tests/launch_folder.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Orientation U = Orientation::up;
constexpr Orientation D = Orientation::down;

class InputGame : public Game {
public:
    void on_step() override { game_step_input(*this); }
};

int card(int number, Suit suit) { return get_card_image_index(number, suit); }

// A mid-game table: a red five that can move between two black sixes, every other card spread over the
// lanes, the foundations and the waste.
Board mid_game() {
    Board b;
    b.lanes[0] = {{card(6, Suit::clubs), U}, {card(5, Suit::hearts), U}};
    b.lanes[1] = {{card(6, Suit::spades), U}};
    std::vector<bool> used(kDeckSize, false);
    for (int id : {card(6, Suit::clubs), card(5, Suit::hearts), card(6, Suit::spades)}) used[id] = true;
    int next = 0;
    for (int id = 0; id < kDeckSize; ++id) {
        if (used[id]) continue;
        if (next % 9 == 8) b.waste.push_back({id, U});
        else b.lanes[2 + next % 5].push_back({id, next % 3 ? D : U});
        ++next;
    }
    for (int l = 2; l < kLaneCount; ++l) b.lanes[l].back().orientation = U;
    return b;
}

// A runtime on a save folder with a headless engine and the main deck's size, the debug log off.
class BenchRuntime {
public:
    explicit BenchRuntime(bench::Storage storage) : m_folder(storage) {
        RuntimeConfig config{m_folder.path()};
        config.debug_log = false;
        m_rt = std::make_unique<Runtime>(config);
        m_rt->log().set_enabled(false);
        set_save_file_disk(*m_rt, m_disk);
        m_backend = &attach_headless_engine(*m_rt, false);
        std::ofstream(fs::path(m_folder.path()) / "manifest.json")
            << R"({"sprites":[{"name":"deck_main","file":"","frames":52,"width":144,"height":200,"xorigin":72,"yorigin":100}]})";
        engine().load_assets(m_folder.path());
        window_language_set_prompt_status(rt(), false); // a player who has chosen a language
    }
    ~BenchRuntime() { m_rt.reset(); }
    Runtime& rt() { return *m_rt; }
    Engine& engine() { return m_rt->engine(); }
    HeadlessBackend& backend() { return *m_backend; }
    Game& game() { return *get_game(*m_rt); }
    int commits() const { return m_disk->commits(); }

private:
    bench::BenchFolder m_folder;
    std::shared_ptr<bench::CountingDisk> m_disk = std::make_shared<bench::CountingDisk>();
    std::unique_ptr<Runtime> m_rt;
    HeadlessBackend* m_backend = nullptr;
};

// The mid-game table with a history of a long game's length behind it.
class BenchTable : public BenchRuntime {
public:
    static constexpr std::size_t kHistoryLength = 300;

    explicit BenchTable(bench::Storage storage) : BenchRuntime(storage) {
        engine().create<InputGame>(0, 0, Game::kDepth);
        game_load_board(game(), mid_game());
        set_position_variables(game(), game().board_x, game().board_y);
        set_all_card_positions(game());
        game().history.assign(kHistoryLength, "T3|F1|12|n");
        keep_history_length();
        save_game_klondike(rt());
        engine().run_frame(false);
    }

    // Taps the red five: it moves to whichever six it is not on.
    void tap_five() {
        const CardList& list = *find_belonging_card_list_with_card_id(game(), card(5, Suit::hearts));
        const Card& five = *engine().get(list.back());
        backend().set_pointer(true, five.x, five.y);
        engine().run_frame(false);
        backend().set_pointer(false, five.x, five.y);
        engine().run_frame(false);
    }
    // Back to the fixed length, so each move saves a history of the same size.
    void keep_history_length() {
        game().history.resize(kHistoryLength);
        game().history_last_move = static_cast<int>(kHistoryLength) - 1;
    }
};

// Press and release frames of a tap: the move, its history entry, its one durable commit, the end check.
void BM_MoveWithHistoryAndDurableSave(benchmark::State& state) {
    const auto storage = static_cast<bench::Storage>(state.range(0));
    BenchTable t(storage);
    bench::Samples samples;
    const int commits_before = t.commits();
    for (auto _ : state) {
        const auto start = Clock::now();
        t.tap_five();
        samples.add(Clock::now() - start);
        state.PauseTiming();
        t.keep_history_length();
        terminate_all_card_animations(t.rt()); // the next press finds the five at rest
        state.ResumeTiming();
    }
    if (t.commits() == commits_before) state.SkipWithError("the taps moved nothing");
    samples.report(state, "");
    state.counters["commits_per_move"] =
        benchmark::Counter(t.commits() - commits_before, benchmark::Counter::kAvgIterations);
    state.counters["history"] = static_cast<double>(t.game().history.size());
    state.SetLabel(bench::storage_name(storage));
}
BENCHMARK(BM_MoveWithHistoryAndDurableSave)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The new-deal key as the player presses it: one frame that leaves the deal, enters the game room again,
// makes and tries deals until one is accepted, lays it out, starts the deal animation and commits once.
void BM_NewDealInOneFrame(benchmark::State& state) {
    const auto storage = static_cast<bench::Storage>(state.range(0));
    const bool solvable = state.range(1) != 0;
    BenchRuntime b(storage);
    set_setting_solvable_deals(b.rt(), solvable);
    launch_game(b.rt());
    b.rt().random().set_seed(2024);
    bench::Samples samples;
    const int commits_before = b.commits();
    for (auto _ : state) {
        state.PauseTiming();
        test::run_in_next_frame(b.engine(), [&] { kln_create_new_deal(b.rt()); });
        state.ResumeTiming();
        const auto start = Clock::now();
        b.engine().run_frame(false);
        samples.add(Clock::now() - start);
    }
    if (b.commits() == commits_before) state.SkipWithError("no deal was saved");
    samples.report(state, "");
    state.counters["commits_per_deal"] =
        benchmark::Counter(b.commits() - commits_before, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(bench::storage_name(storage)) + (solvable ? ", solvable" : ", default"));
}
BENCHMARK(BM_NewDealInOneFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_EndCheck(benchmark::State& state) {
    BenchTable t(bench::Storage::ram);
    for (auto _ : state) benchmark::DoNotOptimize(check_for_end_game(t.rt()));
}
BENCHMARK(BM_EndCheck)->Unit(benchmark::kMicrosecond);

// Every list slides, and every card is also lifted, shaken and flipped, for as long as the bench runs.
void BM_FrameWithEveryCardAnimating(benchmark::State& state) {
    BenchTable t(bench::Storage::ram);
    Game& g = t.game();
    set_setting_value(t.rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, 1e6); // the longest there is
    auto animate = [&](CardList& list) {
        std::vector<CardSlideEnd> ends;
        for (Handle<Card> h : list) {
            const Card& c = *t.engine().get(h);
            ends.push_back({c.x + 40, c.y + 40, c.depth});
        }
        start_card_list_slide(g, list, ends);
        play_card_animation_click_up(g, list);
        play_card_animation_wiggle(g, list);
        for (Handle<Card> h : list) play_card_animation_flip(g, h, U);
    };
    for (CardList& lane : g.tableau_list) animate(lane);
    for (CardList& pile : g.foundation_list) animate(pile);
    animate(g.open_deck_list);
    t.backend().set_step_us(0); // the clock stands still, so the animations never end
    for (auto _ : state) t.engine().run_frame(true);
    state.counters["animations"] = t.engine().count<card_animation>();
}
BENCHMARK(BM_FrameWithEveryCardAnimating)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kl
