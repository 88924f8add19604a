#pragma once
// Stand-in for the king-waterfall ending until the card animations land: it opens the end-game window
// at once.
namespace kl {

class Runtime;

void start_ending_animation(Runtime& rt);

} // namespace kl
