// A player's move through the pointer, with its history entry, full save of the game and end check (the
// save's share of the move is reported as save_share), and one frame in which every card on the table
// is animating, on the headless backend.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/card_input.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/card_animation.hpp"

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

class BenchTable {
public:
    BenchTable() {
        std::string tmpl = (fs::temp_directory_path() / "kl_bench_play_XXXXXX").string();
        if (::mkdtemp(tmpl.data())) m_dir = tmpl;
        m_rt = std::make_unique<Runtime>(RuntimeConfig{m_dir.string()});
        m_backend = &attach_headless_engine(*m_rt, false);
        std::ofstream(m_dir / "manifest.json")
            << R"({"sprites":[{"name":"deck_main","file":"","frames":52,"width":144,"height":200,"xorigin":72,"yorigin":100}]})";
        engine().load_assets(m_dir.string());
        engine().create<InputGame>(0, 0, Game::kDepth);
        game_load_board(game(), mid_game());
        set_position_variables(game(), game().board_x, game().board_y);
        set_all_card_positions(game());
        save_game_klondike(rt());
        engine().run_frame(false);
    }
    ~BenchTable() {
        m_rt.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    Runtime& rt() { return *m_rt; }
    Engine& engine() { return m_rt->engine(); }
    Game& game() { return *get_game(*m_rt); }

    // Taps the red five: it moves to whichever six it is not on.
    void tap_five() {
        const CardList& list = *find_belonging_card_list_with_card_id(game(), card(5, Suit::hearts));
        const Card& five = *engine().get(list.back());
        m_backend->set_pointer(true, five.x, five.y);
        engine().run_frame(false);
        m_backend->set_pointer(false, five.x, five.y);
        engine().run_frame(false);
    }

private:
    fs::path m_dir;
    std::unique_ptr<Runtime> m_rt;
    HeadlessBackend* m_backend = nullptr;
};

// Each move is followed, outside the measured time, by one more full save of the same game, so that the
// save's share is measured under the same conditions as the move that contains one.
void BM_MoveWithHistorySaveAndEndCheck(benchmark::State& state) {
    BenchTable t;
    double move_s = 0, save_s = 0;
    for (auto _ : state) {
        const auto move_start = Clock::now();
        t.tap_five();
        move_s += std::chrono::duration<double>(Clock::now() - move_start).count();
        state.PauseTiming();
        const auto save_start = Clock::now();
        save_game_klondike(t.rt());
        save_s += std::chrono::duration<double>(Clock::now() - save_start).count();
        terminate_all_card_animations(t.rt()); // the next press finds the five at rest
        state.ResumeTiming();
    }
    state.counters["save_share"] = move_s > 0 ? save_s / move_s : 0;
    state.counters["history"] = static_cast<double>(t.game().history.size());
}
BENCHMARK(BM_MoveWithHistorySaveAndEndCheck)->Unit(benchmark::kMicrosecond);

void BM_EndCheck(benchmark::State& state) {
    BenchTable t;
    for (auto _ : state) benchmark::DoNotOptimize(check_for_end_game(t.rt()));
}
BENCHMARK(BM_EndCheck)->Unit(benchmark::kMicrosecond);

// Every list slides, and every card is also lifted, shaken and flipped, for as long as the bench runs.
void BM_FrameWithEveryCardAnimating(benchmark::State& state) {
    BenchTable t;
    Game& g = t.game();
    set_setting_value(t.rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, 1e15);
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
    for (auto _ : state) t.engine().run_frame(true);
    state.counters["animations"] = t.engine().count<card_animation>();
}
BENCHMARK(BM_FrameWithEveryCardAnimating)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kl
