// The themes window on SDL's software renderer, drawn straight into the default window as the desktop
// program draws: a frame of its list scrolling under a drag, a frame of the unlock show, and the frame in
// which a chosen part re-skins the table; and a frame of the shop's list under a drag. Each frame's time is reported as median, 99th percentile and
// maximum (goal: at most 4 ms a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_support.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"
#include "screen/deal_animation.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_unlock.hpp"
#include "themes/theme_unlock_animation.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"

namespace kl {
namespace {

using Clock = std::chrono::steady_clock;

// A launched game at rest with a window open over it (the bar's action), its slide over.
bool open_window_on_table(benchmark::State& state, Runtime& rt, void (*open)(Runtime&)) {
    if (!bench::attach_bench_sdl(rt, false)) {
        state.SkipWithError("no SDL renderer");
        return false;
    }
    launch_game(rt);
    for (int i = 0; i < 600 && is_card_deal_animation_playing(rt); ++i) rt.engine().run_frame();
    set_total_coins(rt, 1000000);
    open(rt);
    for (int i = 0; i < 60; ++i) rt.engine().run_frame();
    return true;
}

bool open_themes(benchmark::State& state, Runtime& rt) {
    return open_window_on_table(state, rt, create_themes_window_from_control_panel);
}

template <class Frame>
void timed_frame(bench::Samples& samples, Frame&& frame) {
    const auto t0 = Clock::now();
    frame();
    samples.add(Clock::now() - t0);
}

void BM_ThemesScrollSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_themes_scroll"), OsType::desktop}};
    if (!open_themes(state, rt)) return;
    window_themes& w = *rt.engine().first<window_themes>();
    bench::Samples samples;
    int i = 0;
    // The list follows a finger 24 px a frame, down its whole length and back.
    for (auto _ : state) {
        const int lap = i++ % 200;
        scroller_set_y(w.scroller, w.scroller._scroll_y_max - 24.0 * (lap < 100 ? lap : 200 - lap));
        timed_frame(samples, [&] { rt.engine().run_frame(); });
    }
    samples.report(state, "");
}
BENCHMARK(BM_ThemesScrollSdlSoftware)->Unit(benchmark::kMillisecond);

// The shop's list under a finger moving 24 px a frame, to its ends and back (a list that fits its area
// rests at its top, as under a drag that cannot move it).
void BM_ShopScrollSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_shop_scroll"), OsType::desktop}};
    if (!open_window_on_table(state, rt, create_shop_window_from_control_panel)) return;
    window_shop* shop = rt.engine().first<window_shop>();
    if (!shop) {
        state.SkipWithError("no shop window");
        return;
    }
    bench::Samples samples;
    double step = -24;
    for (auto _ : state) {
        Scroller& s = shop->scroller;
        if (s._scroll_y + step < s._scroll_y_min || s._scroll_y + step > s._scroll_y_max) step = -step;
        scroller_set_y(s, std::clamp(s._scroll_y + step, s._scroll_y_min, s._scroll_y_max));
        timed_frame(samples, [&] { rt.engine().run_frame(); });
    }
    samples.report(state, "");
}
BENCHMARK(BM_ShopScrollSdlSoftware)->Unit(benchmark::kMillisecond);

// Frames of the show only; between two shows (not timed) the preview of the next theme opens.
void BM_ThemesUnlockShowSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_themes_unlock"), OsType::desktop}};
    if (!open_themes(state, rt)) return;
    Engine& e = rt.engine();
    bench::Samples samples;
    std::size_t next = 2; // the first priced theme
    for (auto _ : state) {
        if (!is_theme_unlock_animation_playing(rt)) {
            state.PauseTiming();
            const window_themes& w = *e.first<window_themes>();
            const std::string_view id = kThemeCatalogue[next];
            next = next + 1 < kThemeCatalogue.size() ? next + 1 : 2;
            create_theme_preview_window(rt, id, w.x, w.y, 51, 37, 23);
            for (int i = 0; i < 30; ++i) e.run_frame();
            theme_preview_purchase(rt, id);
            state.ResumeTiming();
        }
        timed_frame(samples, [&] { e.run_frame(); });
    }
    samples.report(state, "");
}
BENCHMARK(BM_ThemesUnlockShowSdlSoftware)->Unit(benchmark::kMillisecond);

// The frame in which a tap's choice of a deck, a card back or a background shows on the table.
void BM_ThemesChoosePartFrameSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_themes_choose"), OsType::desktop}};
    if (!open_themes(state, rt)) return;
    bench::Samples samples;
    int i = 0;
    for (auto _ : state) {
        const std::string_view id = i % 2 == 0 ? "roses" : "main";
        void (*const select[])(Runtime&, std::string_view) = {select_deck_sprite, select_cardback, select_background};
        timed_frame(samples, [&] {
            select[(i / 2) % 3](rt, id);
            rt.engine().run_frame();
        });
        ++i;
    }
    samples.report(state, "");
}
BENCHMARK(BM_ThemesChoosePartFrameSdlSoftware)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
