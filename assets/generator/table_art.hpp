#pragma once
// Art of the table around the cards: felt, Vegas stock markers, burst symbols, engine helpers.
#include <cairo.h>

#include "assets/generator/asset_writer.hpp"

namespace kl::art {

constexpr int kBackgroundWidth = 1536;
constexpr int kBackgroundHeight = 1920;

// Paints the felt into a surface of kBackgroundWidth x kBackgroundHeight.
void paint_felt(cairo_surface_t* surface);

void add_background(AssetWriter& out);
void add_vegas_markers(AssetWriter& out);
void add_card_symbols(AssetWriter& out);
void add_engine_helpers(AssetWriter& out);

} // namespace kl::art
