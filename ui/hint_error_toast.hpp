#pragma once
// The no-hints toast: "No hints to show" in the current language, kept at least 20 px above the bottom
// bar; the first press of the pointer takes it away.
#include "ui/toast.hpp"

namespace kl {

class hint_animation_error : public toast {
public:
    void on_create() override;
    void on_step() override;

    double font_size = 1.2;
};

} // namespace kl
