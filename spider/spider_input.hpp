#pragma once
// The Spider table's input: its step turns the single pointer into play. A press on the stock (or on its
// fan) deals; a press on a face-up lane card picks it up with every card above it; held cards follow the
// pointer; the release either sends them to the first target that takes them (a tap: one card tries the
// completed piles first, then any run tries the lanes in order) or drops them on the lane (or, for one
// card in the top row, the completed pile) under the lead card. A refused tap wiggles; a refused drag
// only slides back. The same step runs the clock (stored in the Spider section), the back key, the
// table's developer keys, and follows a change of the playing hand.
namespace kl {

class Game_spider;

void spd_step_input(Game_spider& game);

} // namespace kl
