/*
 * Moves the sprite by its own speeds: gravity feeds vspeed, and one random sign makes drift and
 * spin agree.
 */
#include "ui/pop_object.hpp"

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {
constexpr double kSideSpeed = 3;
constexpr double kSpin = 20;
} // namespace

void pop_object_generic::on_create() {
    depth = kDepth;
    if (sprite_index < 0) sprite_index = ui_sprite(engine().gfx(), asset_names::kPopStar);
    const double sign = rt().random().below(2) == 0 ? -1 : 1;
    hspeed = kSideSpeed * sign;
    spin = kSpin * sign;
}

void pop_object_generic::on_step() {
    // Speed changes before position, so the first step rises 52, not 60; the rise peaks at 196
    // after seven steps.
    vspeed += gravity;
    y += vspeed;
    x += hspeed;
    image_angle += spin;
    if (y - engine().gfx().sprite_height(sprite_index) / 2 > engine().room_height()) engine().destroy(id());
}

} // namespace kl
