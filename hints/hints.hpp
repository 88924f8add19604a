#pragma once
// Three users of the move finder in play: the hint shown on request, the idle timer that shows one after
// five seconds without a touch, and the developer's auto-solve that plays the finder's moves one after
// another as the player's own. A hint never changes the table; the auto-solve changes it exactly as the
// player's moves do.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/board.hpp"
#include "engine/instance.hpp"
#include "hints/move_finder.hpp"
#include "screen/hint_animation.hpp"

namespace kl {

class Game;
class Runtime;

inline constexpr std::int64_t kAutoHintsTimeLimUs = 5000000;

// Shows the finder's next move: the stock shine for a stock click, else the ghost cards; with no move
// the hint bulb goes dark. A move adds one to the hint counter.
void kln_show_hint(Runtime& rt);

// What the ghosts of a card move show: the moved ids, lowest first, and where the stack glides from and
// to. The places are the slots of the lists, not where the card instances are at the moment. None for a
// stock click or a card that is not in its source list.
struct HintGhosts {
    std::vector<int> card_ids;
    HintGhostPath path;
};
std::optional<HintGhosts> hint_ghosts_for(const Game& game, const Move& move);

// The idle timer: a hint after five seconds without a touch while card input is allowed.
class kln_auto_hints : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    std::int64_t time() const { return m_time; }

private:
    std::int64_t m_time = 0;
};

// One idle timer unless one exists.
void create_auto_hints(Runtime& rt);
void destroy_auto_hints(Runtime& rt);
// The setter of the idle-hints setting makes or removes the timer through this hook.
void install_hint_setting_hooks(Runtime& rt);

// The developer's auto-solve: one finder move per step in which no card animation plays, until the
// finder has none or auto-complete is offered.
class kln_Auto_Solve : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

private:
    void finish(const char* reason);
};

// One auto-solve unless one runs.
void kln_auto_solve(Runtime& rt);

} // namespace kl
