/*
 * Reads keyed curves from JSON and interpolates between their keys. Loading skips curves without
 * an integer index and points that are not a pair of numbers, sorts the rest by position and
 * stores them under curve number and channel name. A lookup finds the channel and binary-searches
 * its keys, so keys handed straight to set_channel must already be sorted.
 */
#include "engine/curves.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace kl {

// Before the first key and after the last, the value of that end key holds; a channel without keys
// returns the clamped position.
double CurveChannel::evaluate(double pos) const {
    if (points.empty()) return std::clamp(pos, 0.0, 1.0);
    pos = std::clamp(pos, 0.0, 1.0);
    if (pos >= 1.0 || pos >= points.back().first) return points.back().second;
    if (pos <= points.front().first) return points.front().second;
    // Both ends have returned above, so next is neither the first key nor past the last, and next
    // - 1 is valid. Of inner keys sharing a position, the last becomes prev.
    auto next = std::upper_bound(points.begin(), points.end(), pos,
                                 [](double p, const auto& key) { return p < key.first; });
    auto prev = next - 1;
    const double span = next->first - prev->first;
    double t = span > 0 ? (pos - prev->first) / span : 1.0;
    // Eases in and out: t = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they
    // are.
    if (interp == Interp::smooth) t = t * t * (3.0 - 2.0 * t);
    return prev->second + (next->second - prev->second) * t;
}

bool CurveTable::load(const std::string& file, DebugLog& log) {
    std::ifstream in(file);
    if (!in) {
        log.line("curves: cannot read " + file);
        return false;
    }
    // With exceptions off, malformed JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.line("curves: damaged file " + file);
        return false;
    }
    for (const auto& c : doc.value("curves", nlohmann::json::array())) {
        if (!c.is_object() || !c.contains("index") || !c["index"].is_number_integer()) continue;
        const int index = c["index"].get<int>();
        const nlohmann::json channels = c.value("channels", nlohmann::json::object());
        for (const auto& [name, ch] : channels.items()) {
            CurveChannel channel;
            channel.interp = ch.value("interp", "linear") == "smooth" ? CurveChannel::Interp::smooth
                                                                     : CurveChannel::Interp::linear;
            for (const auto& p : ch.value("points", nlohmann::json::array())) {
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
                    channel.points.emplace_back(p[0].get<double>(), p[1].get<double>());
                }
            }
            std::sort(channel.points.begin(), channel.points.end());
            set_channel(index, name, std::move(channel));
        }
    }
    return true;
}

// Replaces a channel of the same name, so loading a second file merges into the table.
void CurveTable::set_channel(int curve, const std::string& channel, CurveChannel data) {
    m_curves[curve][channel] = std::move(data);
}

bool CurveTable::has(int curve, const std::string& channel) const {
    auto it = m_curves.find(curve);
    return it != m_curves.end() && it->second.count(channel) > 0;
}

double CurveTable::value(int curve, const std::string& channel, double pos) const {
    auto it = m_curves.find(curve);
    if (it != m_curves.end()) {
        auto ch = it->second.find(channel);
        if (ch != it->second.end()) return ch->second.evaluate(pos);
    }
    return std::clamp(pos, 0.0, 1.0);
}

} // namespace kl
