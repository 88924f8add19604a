// A launch of the game from any save.ini, on a headless engine: the start-up, the saved or a new deal,
// a few frames, the move finder's move and an undo. Nothing in the file may crash it or break a
// sanitizer's rule.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// One folder in RAM for the whole run, with the main deck's size as the only art.
const std::string& save_folder() {
    static const std::string folder = [] {
        std::string tmpl = "/dev/shm/kl_fuzz_launch_XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        std::ofstream(fs::path(tmpl) / "manifest.json")
            << R"({"sprites":[{"name":"deck_main","file":"","frames":52,"width":144,"height":200,"xorigin":72,"yorigin":100}]})";
        return tmpl;
    }();
    return folder;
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
