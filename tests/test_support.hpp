#pragma once
// Shared test scaffolding: a runtime on its own temporary save folder with a headless engine, and a
// table fixture that puts a chosen board on a fresh game object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/board.hpp"
#include "core/game.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"

namespace kl::test {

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

// A fresh runtime per test with a headless engine. With a fake deck, a one-sprite manifest gives the
// main deck's card size (144 x 200) without loading the generated art.
class RuntimeTest : public ::testing::Test {
protected:
    enum class Assets { none, fake_deck, generated };

    explicit RuntimeTest(Assets assets = Assets::fake_deck) : m_assets(assets) {}

    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        m_rt = std::make_unique<Runtime>(RuntimeConfig{m_dir.str()});
        m_backend = &attach_headless_engine(*m_rt, m_assets == Assets::generated);
        if (m_assets == Assets::fake_deck) {
            std::ofstream(m_dir.path() / "manifest.json")
                << R"({"sprites":[{"name":"deck_main","file":"","frames":52,"width":144,"height":200,)"
                   R"("xorigin":72,"yorigin":100}]})";
            engine().load_assets(m_dir.str());
        }
    }
    void TearDown() override { m_rt.reset(); }

    Runtime& rt() { return *m_rt; }
    Engine& engine() { return m_rt->engine(); }
    HeadlessBackend& backend() { return *m_backend; }
    const TempDir& dir() const { return m_dir; }

    // A game object holding exactly this board, laid out and at rest.
    Game& start_game_with(const Board& board) {
        engine().destroy_all<Game>();
        engine().create<Game>(0, 0, Game::kDepth);
        Game& game = *get_game(rt());
        game_load_board(game, board);
        set_position_variables(game, game.board_x, game.board_y);
        set_all_card_positions(game);
        return game;
    }

private:
    Assets m_assets;
    TempDir m_dir;
    std::unique_ptr<Runtime> m_rt;
    HeadlessBackend* m_backend = nullptr;
};

} // namespace kl::test
