// Cost of one setting change: the registry writes its key through to the save file at once, which is a
// load, one edit and an atomic, synced replacement of the whole file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings.hpp"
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
    std::string tmpl = (fs::temp_directory_path() / "kl_bench_XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        Runtime rt(RuntimeConfig{tmpl});
        std::ofstream(rt.save_file_path(), std::ios::binary) << typical_save_file();
        load_settings(rt);
        double coins = 0;
        for (auto _ : state) set_setting_value(rt, SettingKey::CURRENCY_GLOBAL_COINS, ++coins);
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_SetSettingValue)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kl
