#include "ui/window_queries.hpp"

#include "dialogs/end_game_stub.hpp"

namespace kl {

bool is_any_window_open(Runtime& rt) { return does_end_game_window_exist(rt); }


} // namespace kl
