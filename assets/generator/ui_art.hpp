#pragma once
// Interface art: windows, buttons and the widgets drawn on them.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_ui_art(AssetWriter& out);

// A raised pill as the buttons are drawn: its face (top to bottom colour) over a darker lip, gloss on its
// upper half, in a w x h cell.
void draw_raised_pill(cairo_t* cr, double w, double h, double r, const Rgba& top, const Rgba& bottom, const Rgba& lip);

} // namespace kl::art
