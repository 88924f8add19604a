// Stand-in until the game service is built: logs its name and shows nothing. Delete this file with the real call.
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"

namespace kl {

void gc_show_leadboards(Runtime& rt) { rt.log("gc_show_leadboards: not built yet"); }

} // namespace kl
