/*
 * Opens and closes the end-game window, with the instances alive in the engine as the only record
 * of whether one is open or pending.
 */
#include "dialogs/end_game_stub.hpp"

#include "core/feedback.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

void kln_window_endgame_delayer::on_step() {
    delayer_generic::on_step();
    if (!perform_action()) return;
    create_end_game_window(rt());
    engine().destroy(id());
}

void create_end_game_window(Runtime& rt) {
    // If a window was opened directly while a delayer was pending, the delayer's later call ends
    // here, so the win sound is not played twice.
    if (rt.engine().any<EndGameWindowStub>()) return;
    rt.engine().create<EndGameWindowStub>(0, 0, 0);
    aud_play_game_win(rt);
    rt.log("End-game window opened");
}

void create_end_game_window_delayed(Runtime& rt) {
    if (does_end_game_window_exist(rt)) return;
    rt.engine().create<kln_window_endgame_delayer>(0, 0, 0);
    rt.log("End-game window delayed");
}

bool does_end_game_window_exist(Runtime& rt) {
    return rt.engine().any<kln_window_endgame_delayer>() || rt.engine().any<EndGameWindowStub>();
}

void close_end_game_window(Runtime& rt) {
    rt.engine().destroy_all<kln_window_endgame_delayer>();
    rt.engine().destroy_all<EndGameWindowStub>();
}

} // namespace kl
