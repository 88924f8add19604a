// Cost of one setting change outside a frame: the registry writes its key to the save file's image in
// memory, and the close commits it at once with an atomic, flushed replacement of the whole file; on the
// real disk and in RAM. Also the first open of a launch, which reads and parses the file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.hpp"
#include "core/settings.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

// A save file the size of a long-running install: the registry, a saved game with its history and the
// four statistics sections.
std::string typical_save_file() {
    std::string text = "[klondike]\nsaved_game_exists=1\ngame_time=234650000\nhistory=\"";
    for (int i = 0; i < 400; ++i) text += "T3|F1|12|n,";
    text += "\"\n";
    for (int s = 0; s < 4; ++s) {
        text += "[SAVE_SECTION_STAT_KLONDIKE_" + std::to_string(s) + "]\n";
        for (int k = 0; k < 34; ++k) text += "STAT_" + std::to_string(k) + "=999999999999\n";
    }
    return text;
}

void BM_SetSettingValue(benchmark::State& state) {
    const auto storage = static_cast<bench::Storage>(state.range(0));
    bench::BenchFolder folder(storage);
    Runtime rt(RuntimeConfig{folder.path()});
    std::ofstream(rt.save_file_path(), std::ios::binary) << typical_save_file();
    load_settings(rt);
    double coins = 0;
    for (auto _ : state) set_setting_value(rt, SettingKey::CURRENCY_GLOBAL_COINS, ++coins);
    state.SetLabel(bench::storage_name(storage));
}
BENCHMARK(BM_SetSettingValue)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_LoadSettingsAtLaunch(benchmark::State& state) {
    bench::BenchFolder folder(bench::Storage::ram);
    {
        std::ofstream(fs::path(folder.path()) / "save.ini", std::ios::binary) << typical_save_file();
    }
    for (auto _ : state) {
        Runtime rt(RuntimeConfig{folder.path()});
        load_settings(rt);
    }
}
BENCHMARK(BM_LoadSettingsAtLaunch)->Unit(benchmark::kMicrosecond);

// The slowest file the game still reads: as many entries as it takes, every lookup passing them all.
void BM_LoadSettingsFromTheLargestReadableFile(benchmark::State& state) {
    bench::BenchFolder folder(bench::Storage::ram);
    {
        std::ofstream out(fs::path(folder.path()) / "save.ini", std::ios::binary);
        out << "[filler]\n";
        for (std::size_t i = 1; i < kIniMaxRecords; ++i) out << "k=1\n";
    }
    for (auto _ : state) {
        Runtime rt(RuntimeConfig{folder.path()});
        load_settings(rt);
    }
}
BENCHMARK(BM_LoadSettingsFromTheLargestReadableFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
