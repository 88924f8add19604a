#pragma once
// A sample window of the interface toolkit for screenshots: a title, a scrolling list, option switches,
// a tick box and a toast over the table. The screenshot tool opens it on request; the game never does.
namespace kl {

class Runtime;

void open_ui_sample(Runtime& rt);

} // namespace kl
