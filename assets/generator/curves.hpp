#pragma once
// Animation curves: numbered curves with named channels of keyed points over positions 0..1.
#include <string>
#include <utility>
#include <vector>

namespace kl::art {

enum class Interp { linear, smooth };

struct ChannelShape {
    std::string name;
    Interp interp = Interp::linear;
    std::vector<std::pair<double, double>> points; // sorted by position, first at 0, last at 1
};

struct CurveShape {
    int index = 0;
    std::string name;
    std::vector<ChannelShape> channels;
};

// Every curve the game reads, by number.
std::vector<CurveShape> game_curves();

// The curves.json document.
std::string curves_json(const std::vector<CurveShape>& curves);

} // namespace kl::art
