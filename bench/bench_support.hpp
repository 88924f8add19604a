#pragma once
// What the save-file benchmarks share: a save folder on the real disk or in RAM, the real disk with its
// commits counted, and per-iteration times reported as median, 99th percentile and maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"

namespace kl::bench {

// Where the save file lives: the disk the build is on, or the RAM folder /dev/shm.
enum class Storage { disk, ram };

inline const char* storage_name(Storage storage) { return storage == Storage::disk ? "disk" : "ram"; }

// A fresh folder, removed with its contents at the end.
class BenchFolder {
public:
    explicit BenchFolder(Storage storage) {
        const std::filesystem::path base =
            storage == Storage::ram ? std::filesystem::path("/dev/shm") : std::filesystem::current_path();
        std::string tmpl = (base / "kl_bench_XXXXXX").string();
        if (::mkdtemp(tmpl.data()) != nullptr) m_path = tmpl;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A save folder of a player who has closed the language window once, so no prompt covers the table.
inline std::string player_save_dir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.ini") << "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n";
    return dir.string();
}

// The real disk, every commit flushed, counting the commits.
class CountingDisk : public SaveDisk {
public:
    std::string rename(const std::string& from, const std::string& to) const override {
        ++*m_commits;
        return SaveDisk::rename(from, to);
    }
    int commits() const { return *m_commits; }

private:
    std::shared_ptr<int> m_commits = std::make_shared<int>(0);
};

// Seconds of each iteration, told as milliseconds.
class Samples {
public:
    void add(std::chrono::steady_clock::duration d) { m_ms.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    void report(benchmark::State& state, const std::string& prefix) {
        if (m_ms.empty()) return;
        std::sort(m_ms.begin(), m_ms.end());
        state.counters[prefix + "median_ms"] = m_ms[m_ms.size() / 2];
        state.counters[prefix + "p99_ms"] = m_ms[std::min(m_ms.size() - 1, m_ms.size() * 99 / 100)];
        state.counters[prefix + "max_ms"] = m_ms.back();
    }

private:
    std::vector<double> m_ms;
};

// An SDL engine on the dummy video driver with the software renderer and a hidden window of the default
// size, drawing into the room's texture or straight into the window. False when SDL has no renderer.
inline bool attach_bench_sdl(Runtime& rt, bool room_canvas = true) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowOptions options;
    options.visible = false;
    options.software = true;
    options.vsync = false;
    options.room_canvas = room_canvas;
    return attach_sdl_engine(rt, options);
}

} // namespace kl::bench
