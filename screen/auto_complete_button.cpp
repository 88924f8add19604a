#include "screen/auto_complete_button.hpp"

#include "engine/runtime.hpp"

namespace kl {

namespace {
struct AutoCompleteOffer {
    bool offered = false;
};
} // namespace

void create_auto_complete_button(Runtime& rt) {
    auto& offer = rt.state<AutoCompleteOffer>();
    if (!offer.offered) rt.log("auto-complete offered");
    offer.offered = true;
}

void destroy_auto_complete_button(Runtime& rt) { rt.state<AutoCompleteOffer>().offered = false; }

bool is_auto_complete_button_offered(Runtime& rt) { return rt.state<AutoCompleteOffer>().offered; }

} // namespace kl
