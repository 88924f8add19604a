/*
 * Reuses the plain toast: creation swaps in the translated text and refits the size before placing
 * it, and each step lets the parent act first.
 */
#include "ui/hint_error_toast.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/controls_overlay.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {
constexpr double kAboveBar = 20;
constexpr double kTextOffsetY = 5;
} // namespace

void hint_animation_error::on_create() {
    toast::on_create();
    text = lan_hint_error(get_language(rt()));
    text_scale = font_size;
    text_offset_y = kTextOffsetY;
    fit_to_text();
    // Needs the height set by fit_to_text(). The smaller y wins, so the bar can only push the
    // toast up.
    if (const auto* overlay = engine().first<Controls_Overlay>())
        y = std::min(y, overlay->bottom_bar_y - overlay->bottom_bar_height / 2 - kAboveBar - height / 2);
}

void hint_animation_error::on_step() {
    toast::on_step();
    if (alive() && engine().input().pointer_pressed()) engine().destroy(id());
}

} // namespace kl
