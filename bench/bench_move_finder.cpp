// Cost of one move-finder call on mid-game positions, and of one accepted new deal with its save-file
// writes and its one commit, in the default and the solvable mode.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_support.hpp"
#include "core/save_file.hpp"

#include "core/move_rules.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "hints/deal_generator.hpp"
#include "hints/move_finder.hpp"

namespace kl {
namespace {

const DealRules kRuleSets[] = {
    {.draw_amount = 1, .vegas = false},
    {.draw_amount = 1, .vegas = true},
    {.draw_amount = 3, .vegas = false},
    {.draw_amount = 3, .vegas = true},
};

// Positions reached by playing the finder's moves for 5 to 44 moves from seeded deals.
std::vector<Board> mid_game_positions(const DealRules& rules) {
    std::vector<Board> positions;
    for (std::uint64_t seed = 1; positions.size() < 256; ++seed) {
        Random random(seed);
        Board board = deal_board(random, rules.draw_amount);
        int moves = 5 + static_cast<int>(seed % 40);
        bool stuck = false;
        for (int i = 0; i < moves && !stuck; ++i) {
            std::optional<Move> move = kln_find_move_with_rule(board, rules.vegas).move;
            stuck = !move;
            if (move) board_play_move(board, *move);
        }
        if (!stuck) positions.push_back(board);
    }
    return positions;
}

void BM_FindMove(benchmark::State& state) {
    const DealRules& rules = kRuleSets[state.range(0)];
    std::vector<Board> positions = mid_game_positions(rules);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kln_find_move(positions[next], rules.vegas));
        next = (next + 1) % positions.size();
    }
    state.SetLabel(std::string("draw ") + std::to_string(rules.draw_amount) + (rules.vegas ? " vegas" : " standard"));
}
BENCHMARK(BM_FindMove)->DenseRange(0, 3);

// One accepted deal as the desktop build makes it with its debug log off: the computing (every candidate
// dealt, written to the save file's image and played out) and then its one commit, in RAM, timed apart.
void BM_NewDeal(benchmark::State& state) {
    DealRules rules = kRuleSets[state.range(0)];
    rules.solvable = state.range(1) != 0;
    bench::BenchFolder folder(bench::Storage::ram);
    RuntimeConfig config{.save_dir = folder.path()};
    config.debug_log = false;
    Runtime rt(config);
    rt.log().set_enabled(false);
    rt.random().set_seed(2024);
    double attempts = 0;
    bench::Samples computing, commit;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto computed = start;
        {
            SaveFileBatch one_commit(rt);
            NewDeal deal = create_new_game_klondike(rt, rules);
            attempts += deal.attempts;
            benchmark::DoNotOptimize(deal);
            computed = std::chrono::steady_clock::now();
        }
        computing.add(computed - start);
        commit.add(std::chrono::steady_clock::now() - computed);
    }
    computing.report(state, "computing_");
    commit.report(state, "commit_");
    state.counters["attempts_per_deal"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(rules.solvable ? "solvable" : "default") + ", draw " +
                   std::to_string(rules.draw_amount) + (rules.vegas ? " vegas" : " standard"));
}
BENCHMARK(BM_NewDeal)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
