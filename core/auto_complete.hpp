#pragma once
// Auto-complete: once every card lies face up in the lanes, the game offers to finish the deal. The
// auto-complete object then plays the remaining cards onto the foundations one quick move at a time,
// waiting for each move's animations, and ends the game as won. While it runs, card input, the bottom
// bar, the gestures and the info panel stand still.
#include <cstdint>

#include "engine/instance.hpp"

namespace kl {

class Game;
class Runtime;

inline constexpr int kAutoCompleteMinMoves = 40;
inline constexpr std::int64_t kAutoCompleteSlideUs = 70000;

class kln_Auto_Complete : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

private:
    void finish(const char* reason);
};

// Ready once 40 moves were made and every card lies face up in the lanes (the stock and waste empty).
bool check_for_auto_completion(Runtime& rt);
// Starts the auto-complete object unless one runs.
void auto_complete(Runtime& rt);
bool is_auto_complete_running(Runtime& rt);

} // namespace kl
