/*
 * Gathers the address of every theme's style into one list, built on first use. Each accessor must
 * return a lasting object, since the list stores only pointers.
 */
#include "assets/generator/theme_style.hpp"

namespace kl::art {

const std::vector<const ThemeStyle*>& theme_styles() {
    static const std::vector<const ThemeStyle*> styles = {
        &main_theme(),
        &roses_theme(),
        &sunflower_theme(),
        &western_theme(),
        &pixel_theme(),
        &classic_theme(),
        &cat_theme(),
        &neon_theme(),
        &autumn_theme(),
        &wiggly_theme(),
        &notebook_theme(),
        &anime_theme(),
        &blue_theme(),
        &retrowave_theme(),
    };
    return styles;
}

} // namespace kl::art
