// A launch of the game from any save.ini, on a headless engine: the start-up, the saved or a new deal,
// a few frames, the move finder's move and an undo. Nothing in the file may crash it or break a
// sanitizer's rule.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/startup.hpp"
#include "core/card_input.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "hints/move_finder.hpp"
#include "core/settings.hpp"

namespace {

namespace fs = std::filesystem;
using namespace kl;

constexpr int kFrames = 3;

const std::string kFolderPrefix = "kl_fuzz_launch_";

// Folders of earlier runs whose process is gone (a crash or a timeout ends a run without its exit handlers).
void remove_stale_folders() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/shm", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const std::string pid = name.substr(kFolderPrefix.size(), name.find('_', kFolderPrefix.size()) - kFolderPrefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!fs::exists(fs::path("/proc") / pid, ec)) fs::remove_all(entry.path(), ec);
    }
}

// One folder in RAM for the whole run, named after the process, with the main deck's size as the only art;
// it goes when the run ends. (Kept on the heap: the exit handler runs after static objects are gone.)
const std::string& save_folder() {
    static const std::string* folder = [] {
        remove_stale_folders();
        auto* path = new std::string("/dev/shm/" + kFolderPrefix + std::to_string(::getpid()) + "_XXXXXX");
        if (::mkdtemp(path->data()) == nullptr) std::abort();
        std::ofstream(fs::path(*path) / "manifest.json")
            << R"({"sprites":[{"name":"deck_main","file":"","frames":52,"width":144,"height":200,"xorigin":72,"yorigin":100}]})";
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*folder, ec);
        });
        return path;
    }();
    return *folder;
}

void clear_folder(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename() != "manifest.json") fs::remove_all(entry.path(), ec);
    }
}

void play_a_little(Runtime& rt) {
    Engine& engine = rt.engine();
    for (int i = 0; i < kFrames; ++i) engine.run_frame(true);
    Game* game = get_game(rt);
    if (!game) return;
    const std::string move = kln_find_move(game_to_board(*game), is_game_mode_klondike_vegas(rt));
    if (!move.empty()) kln_play_move_string(*game, move);
    engine.run_frame(true);
    kln_undo(rt, 1);
    engine.run_frame(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = save_folder();
    clear_folder(folder);
    std::ofstream(fs::path(folder) / "save.ini", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                        static_cast<std::streamsize>(size));
    RuntimeConfig config{folder};
    config.debug_log = false;
    Runtime rt(config);
    rt.log().set_enabled(false);
    set_save_file_disk(rt, std::make_shared<UnflushedDisk>());
    attach_headless_engine(rt, false);
    rt.engine().load_assets(folder);
    launch_game(rt);
    play_a_little(rt);
    return 0;
}
