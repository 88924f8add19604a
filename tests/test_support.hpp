#pragma once
// Shared test fixture: a fresh save folder per test and what is launched on it (see launch_folder.hpp).
#include <gtest/gtest.h>

#include "engine/setup.hpp"
#include "launch_folder.hpp"

namespace kl::test {

// A hidden software-rendered SDL window of the given size, drawn into a room-sized texture or straight
// into the window.
inline WindowOptions hidden_window(int width = 768, int height = 960, bool room_canvas = true) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.visible = false;
    options.software = true;
    options.vsync = false;
    options.room_canvas = room_canvas;
    return options;
}

// A fresh folder and launch per test (and per SetUp, for tests that start over within a case).
class RuntimeTest : public ::testing::Test, public LaunchFolder {
protected:
    // What SetUp launches on the fresh folder.
    enum class Start {
        nothing,   // the test launches
        bare,      // a runtime without an engine
        headless,  // a headless engine without art
        main_deck, // a headless engine with StandInAssets::main_deck()
        generated, // a headless engine with the generated art
    };

    explicit RuntimeTest(Start start = Start::main_deck) : m_start(start) {}

    void SetUp() override {
        fresh_folder();
        ASSERT_TRUE(folder_made());
        switch (m_start) {
        case Start::nothing: break;
        case Start::bare: launch_bare(); break;
        case Start::headless: launch_headless(); break;
        case Start::main_deck:
            launch_headless();
            load_stand_ins(StandInAssets::main_deck());
            break;
        case Start::generated: launch_headless(OsType::desktop, true); break;
        }
    }
    void TearDown() override { close(); }

private:
    Start m_start;
};

} // namespace kl::test
