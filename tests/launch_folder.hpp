#pragma once
// Test and benchmark scaffolding without a test framework: a temporary save folder and the launches on it
// (each a fresh runtime, with or without a headless engine), stand-in art and sounds, and a game object
// put on a chosen board.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/board.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/save_file.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/card_animation.hpp"
#include "must.hpp"

namespace kl::test {

// A whole file as text; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "kl_test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) m_path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Sprites and sounds without image or audio files, written as the folder's manifest and loaded, so the
// engine knows their sizes and names. Origins are the sprite's centre.
class StandInAssets {
public:
    // The main deck alone: the real card size (144 x 200) without the generated art.
    static StandInAssets main_deck() { return StandInAssets().sprite("deck_main", 52, 144, 200); }

    StandInAssets& sprite(std::string_view name, int frames, int width, int height) {
        m_sprites.push_back({{"name", name}, {"file", ""}, {"frames", frames}, {"width", width}, {"height", height},
                             {"xorigin", width / 2}, {"yorigin", height / 2}});
        return *this;
    }
    StandInAssets& sound(Sound sound) {
        m_sounds.push_back({{"name", sound_asset_name(sound)}, {"file", ""}});
        return *this;
    }
    StandInAssets& every_sound() {
        for (int s = 0; s <= static_cast<int>(Sound::click); ++s) sound(static_cast<Sound>(s));
        return *this;
    }
    void load(Engine& engine, const std::filesystem::path& dir) const {
        write_text(dir / "manifest.json", nlohmann::json{{"sprites", m_sprites}, {"sounds", m_sounds}}.dump());
        engine.load_assets(dir.string());
    }

private:
    nlohmann::json m_sprites = nlohmann::json::array();
    nlohmann::json m_sounds = nlohmann::json::array();
};

// A linear "movement" curve: a slide has gone the share of its way that its time has.
inline void set_linear_movement_curve(Engine& engine) {
    engine.curves().set_channel(kAnimationCurve, kAnimationChannel,
                                CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {1, 1}}});
}

// Runs a piece of work inside the step of the next frame, as a player's action runs.
class FrameWork : public Instance {
public:
    std::function<void()> work;
    void on_step() override {
        if (work) work();
        work = nullptr;
    }
};

inline void run_in_next_frame(Engine& engine, std::function<void()> work) {
    engine.get(engine.create<FrameWork>(0, 0, 0))->work = std::move(work);
}

// A game object holding exactly this board, laid out and at rest.
inline Game& start_game_with(Runtime& rt, const Board& board) {
    window_language_set_prompt_status(rt, false); // a player who has chosen a language
    rt.engine().destroy_all<Game>();
    rt.engine().create<Game>(0, 0, Game::kDepth);
    Game& game = must(get_game(rt), "game object");
    game_load_board(game, board);
    set_position_variables(game, game.board_x, game.board_y);
    set_all_card_positions(game);
    return game;
}

// The game as a fresh deal stands: an empty history, the given moves, the mode's starting points.
inline void begin_deal(Runtime& rt, std::int64_t moves = 0) {
    Game& game = must(get_game(rt), "game object");
    game.history.clear();
    game.history_last_move = -1;
    set_game_points(rt, get_default_start_points(rt));
    set_game_moves(rt, moves);
    set_game_phase(rt, GamePhase::dealt);
}

// A save folder and the launches on it, one after another: each launch is a fresh runtime on the folder.
class LaunchFolder {
public:
    LaunchFolder() : m_dir(std::make_unique<TempDir>()) {}

    // Drops the runtime and starts over on a new, empty folder (a fresh installation).
    void fresh_folder() {
        close();
        m_dir = std::make_unique<TempDir>();
    }
    bool folder_made() const { return !m_dir->path().empty(); }

    // A runtime without an engine, as the start-up's first step sees the launch. Its commits skip the
    // disk flushes unless durable saves were asked for: only the tests of durability need them.
    Runtime& launch_bare(OsType os = OsType::desktop) {
        close();
        m_rt = std::make_unique<Runtime>(RuntimeConfig{m_dir->str(), os});
        if (!m_durable) set_save_file_disk(*m_rt, std::make_shared<UnflushedDisk>());
        return *m_rt;
    }
    // Every later launch on the folder flushes each commit to the disk, as the game does.
    void use_durable_saves() { m_durable = true; }
    // A runtime on a headless engine, without art unless the generated art is asked for.
    Runtime& launch_headless(OsType os = OsType::desktop, bool generated_art = false) {
        launch_bare(os);
        m_backend = &attach_headless_engine(*m_rt, generated_art);
        return *m_rt;
    }
    void close() {
        m_backend = nullptr;
        m_rt.reset();
    }
    bool launched() const { return m_rt != nullptr; }

    Runtime& rt() { return *m_rt; }
    Engine& engine() { return m_rt->engine(); }
    HeadlessBackend& backend() { return *m_backend; }
    const HeadlessBackend& backend() const { return *m_backend; }
    Game& game() { return must(get_game(*m_rt), "game object"); }
    const TempDir& dir() const { return *m_dir; }
    void load_stand_ins(const StandInAssets& assets) { assets.load(engine(), m_dir->path()); }
    Game& start_game_with(const Board& board) { return test::start_game_with(rt(), board); }

    // The save file of every launch on the folder.
    std::string save_path() const { return (m_dir->path() / "save.ini").string(); }
    bool save_exists() const { return std::filesystem::exists(save_path()); }
    std::string save_text() const { return read_text(save_path()); }
    void write_save(const std::string& text) const { write_text(save_path(), text); }
    // A player who has closed the language window once: no first-launch prompt opens a window.
    void skip_language_prompt() const {
        if (!save_exists()) write_save("[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n");
    }

private:
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<Runtime> m_rt; // after the folder: a runtime goes before its folder is removed
    HeadlessBackend* m_backend = nullptr;
    bool m_durable = false;
};

// A launch on a headless engine played with its scripted pointer, one frame a step; the pointer stays
// where it was last for the frames that follow.
class PointerFolder : public LaunchFolder {
public:
    void frame(bool down, double x, double y) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
        m_x = x;
        m_y = y;
    }
    // One frame with the pointer held or left where it is.
    void hold_frame(bool down) { frame(down, m_x, m_y); }
    void press(double x, double y) { frame(true, x, y); }
    void release(double x, double y) { frame(false, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Press, carry the cards to (x1, y1) over a few frames, release there.
    void drag(double x0, double y0, double x1, double y1) {
        press(x0, y0);
        for (int i = 1; i <= 3; ++i) frame(true, x0 + (x1 - x0) * i / 3, y0 + (y1 - y0) * i / 3);
        release(x1, y1);
    }

private:
    double m_x = 0, m_y = 0;
};

} // namespace kl::test
