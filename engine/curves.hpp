#pragma once
// Animation curves by number, each with named channels of keyed points over positions 0..1.
#include <map>
#include <string>
#include <vector>

namespace kl {

class DebugLog;

struct CurveChannel {
    enum class Interp { linear, smooth };
    Interp interp = Interp::linear;
    std::vector<std::pair<double, double>> points; // sorted by position
    double evaluate(double pos) const;
};

class CurveTable {
public:
    bool load(const std::string& file, DebugLog& log);
    void set_channel(int curve, const std::string& channel, CurveChannel data);

    // Value of a channel at a position; the position is clamped to 0..1 and 1 gives the last key exactly.
    // An unknown curve or channel evaluates as the identity, so a missing shape never stalls an animation.
    double value(int curve, const std::string& channel, double pos) const;
    bool has(int curve, const std::string& channel) const;

private:
    std::map<int, std::map<std::string, CurveChannel>> m_curves;
};

} // namespace kl
