#pragma once
// The auto-complete button's show and dismiss calls of the end check. Replaced when the game screen's
// auto-complete button is built: until then the offer is only kept as state (a developer key starts
// auto-complete when it is offered).
namespace kl {

class Runtime;

void create_auto_complete_button(Runtime& rt);
void destroy_auto_complete_button(Runtime& rt);
bool is_auto_complete_button_offered(Runtime& rt);

} // namespace kl
