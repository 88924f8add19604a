#pragma once
// Stand-ins for the end-game window until the game dialogs land: the window is a bare marker instance
// that logs its opening and plays the win sound, and the delayer opens it after 100000 microseconds. The dialogs replace this
// file with the real window.
#include <cstdint>

#include "engine/instance.hpp"
#include "screen/ending_animation.hpp"

namespace kl {

class Runtime;

inline constexpr std::int64_t kEndGameWindowDelayUs = 100000;

// Marks an open end-game window; it outlives room entries like the real one.
class EndGameWindowStub : public Instance {
public:
    void on_create() override { persistent = true; }
    void on_draw() override {}
};

// Opens the end-game window after its delay, then destroys itself.
class kln_window_endgame_delayer : public delayer_generic {
public:
    void on_create() override { set_delay(kEndGameWindowDelayUs); }
    void on_step() override;
};

// Opens the end-game window unless one is open.
void create_end_game_window(Runtime& rt);
// Unless a delayer or an end-game window exists, starts the delayer.
void create_end_game_window_delayed(Runtime& rt);
bool does_end_game_window_exist(Runtime& rt);
// Closes the end-game window and cancels a pending one: a new deal or a replay leaves the window behind.
void close_end_game_window(Runtime& rt);

} // namespace kl
