#pragma once
// The free-coins video offers these windows hold: the shop's tile and the themes window's button. They
// belong to the rewarded adverts, which make them (services/video_buttons.hpp).
#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Runtime;
class shop_item;

// The themes window's free-coins button: its hit box, centred on its position, places it in the header.
class themes_videoad_base : public Instance {
public:
    static constexpr int kDepth = -700;
    double width = 0, height = 0;
};

// The shop's free-coins tile (a shop_item of kind kShopItemVideo) and the themes window's button.
Handle<shop_item> create_button_shop_video(Runtime& rt, double x, double y);
Handle<themes_videoad_base> create_button_themes_videoad(Runtime& rt, double x, double y);

} // namespace kl
