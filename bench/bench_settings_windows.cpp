// Frames of the settings window while its list moves under a drag, and of the statistics window while a
// page slides in, over the dealt table, on SDL's software renderer drawing straight into a window of the
// default size (as the desktop program draws) and into the room's texture. Each iteration is one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/deal_animation.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"

namespace kl {
namespace {

// A player who has closed the language window, with a record in the first two statistics sections.
std::string save_dir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "save.ini");
    out << "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n";
    for (const char* section : {"SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1", "SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3"})
        out << "[" << section << "]\nSTAT_GAMES_PLAYED=27\nSTAT_GAMES_WON=11\nSTAT_BEST_SCORE=1015\n"
            << "STAT_BEST_TIME=234650000\nSTAT_LEAST_MOVES=98\nSTAT_TOTAL_SCORE=14250\nSTAT_TOTAL_TIME=8100000000\n"
            << "STAT_TOTAL_MOVES=3420\nSTAT_TOTAL_SCORE_WON=10340\nSTAT_TOTAL_TIME_WON=3350000000\n";
    return dir.string();
}

bool launch(Runtime& rt, benchmark::State& state) {
    if (!bench::attach_bench_sdl(rt, state.range(0) == 0)) {
        state.SkipWithError("no SDL renderer");
        return false;
    }
    launch_game(rt);
    for (int i = 0; i < 600 && is_card_deal_animation_playing(rt); ++i) rt.engine().run_frame();
    return true;
}

void settle(Runtime& rt) {
    for (int i = 0; i < 30; ++i) rt.engine().run_frame();
}

// Argument 1: straight into the window; 0: into the room's texture. The list goes up and down by a
// finger's 15 px a frame, as under a drag.
void BM_SettingsListDragSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{save_dir("klondike_bench_settings_list"), OsType::desktop}};
    if (!launch(rt, state)) return;
    create_settings_window(rt);
    settle(rt);
    window_settings& w = *rt.engine().first<window_settings>();
    double step = -15;
    for (auto _ : state) {
        if (w.scroller._scroll_y + step < w.scroller._scroll_y_min || w.scroller._scroll_y + step > w.scroller._scroll_y_max)
            step = -step;
        scroller_set_y(w.scroller, w.scroller._scroll_y + step);
        rt.engine().run_frame();
    }
}
BENCHMARK(BM_SettingsListDragSdlSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A new page every 0.3 s, each frame of it drawn, the first two pages in turn.
void BM_StatsPageChangeSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{save_dir("klondike_bench_stats_page"), OsType::desktop}};
    if (!launch(rt, state)) return;
    create_stats_window_from_settings(rt);
    settle(rt);
    window_stats& w = *rt.engine().first<window_stats>();
    bool right = true;
    for (auto _ : state) {
        if (w.anim_time >= w.anim_time_lim) {
            w.change_page(right);
            right = !right;
        }
        rt.engine().run_frame();
    }
}
BENCHMARK(BM_StatsPageChangeSdlSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
