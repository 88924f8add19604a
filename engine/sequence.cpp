/*
 * Reads keyed sprite animations from JSON, advances a playhead through them and draws the tracks
 * at that point. The table tries its file at most once; a layer keeps only a sequence name and
 * looks the data up again at each step and draw. on_step moves m_head by the elapsed time, then
 * on_draw evaluates the tracks at m_head and combines them with the layer's own place, scale and
 * alpha. A layer whose name is not in the table draws nothing and counts as finished.
 */
#include "engine/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

constexpr const char* kSequencesFile = "sequences.json";
constexpr double kUsPerSecond = 1000000.0;

// The value that changes nothing when on_draw combines it: 1 for what is multiplied, 0 for the
// rest.
double resting_value(TrackParam param) {
    switch (param) {
    case TrackParam::xscale:
    case TrackParam::yscale:
    case TrackParam::alpha: return 1;
    default: return 0;
    }
}

// Maps 0..1 onto itself with zero slope at both ends: 0.5 stays 0.5, while 0.25 becomes 0.0625 *
// 2.5 = 0.15625.
double smooth_step(double t) { return t * t * (3 - 2 * t); }

const std::map<std::string, TrackParam>& param_names() {
    static const std::map<std::string, TrackParam> names = {
        {"x", TrackParam::x},         {"y", TrackParam::y},         {"xscale", TrackParam::xscale},
        {"yscale", TrackParam::yscale}, {"angle", TrackParam::angle}, {"alpha", TrackParam::alpha},
        {"frame", TrackParam::frame},
    };
    return names;
}

SequenceTrack read_track(const nlohmann::json& j) {
    SequenceTrack track;
    track.sprite = j.at("sprite").get<std::string>();
    track.start = j.value("start", 0.0);
    track.end = j.value("end", 1e9);
    track.additive = j.value("additive", false);
    for (const auto& [name, param] : param_names()) {
        // Both names are checked first because [] on a const json object must not be given a
        // missing key.
        if (!j.contains("keys") || !j["keys"].contains(name)) continue;
        auto& keys = track.keys[param];
        for (const auto& k : j["keys"][name]) {
            // A key is [frame, value] or [frame, value, flag]; a shorter array makes at() throw,
            // which load_json catches.
            keys.push_back({k.at(0).get<double>(), k.at(1).get<double>(), k.size() > 2 && k.at(2).get<int>() != 0});
        }
        // value() takes the first and last keys as the ends and searches between them by halving,
        // so the keys must be in frame order whatever the file's order.
        std::sort(keys.begin(), keys.end(), [](const SequenceKey& a, const SequenceKey& b) { return a.frame < b.frame; });
    }
    return track;
}

} // namespace

double SequenceTrack::value(TrackParam param, double frame) const {
    auto it = keys.find(param);
    if (it == keys.end() || it->second.empty()) return resting_value(param);
    const auto& k = it->second;
    if (frame <= k.front().frame) return k.front().value;
    if (frame >= k.back().frame) return k.back().value;
    // The two returns above leave a frame strictly inside the keys, so both next and the key
    // before it exist. With keys (0, 0) and (10, 100), frame 2.5 gives t = 0.25 and the value 25,
    // or 15.625 when the first key is smooth.
    auto next = std::upper_bound(k.begin(), k.end(), frame,
                                 [](double f, const SequenceKey& key) { return f < key.frame; });
    auto prev = next - 1;
    const double span = next->frame - prev->frame;
    double t = span > 0 ? (frame - prev->frame) / span : 1;
    if (prev->smooth) t = smooth_step(t);
    return prev->value + (next->value - prev->value) * t;
}

bool SequenceTable::load_json(const nlohmann::json& doc) {
    try {
        // Sequences gather here first, so an exception halfway through leaves the table as it was.
        std::vector<SequenceData> read;
        for (const auto& s : doc.at("sequences")) {
            SequenceData data;
            data.name = s.at("name").get<std::string>();
            data.fps = s.value("fps", 60.0);
            // At least one frame, so the last frame, length - 1, is never negative and set_head's
            // clamp has a valid range.
            data.length = std::max(1, s.value("length", 1));
            data.loop = s.value("loop", false);
            for (const auto& t : s.at("tracks")) data.tracks.push_back(read_track(t));
            read.push_back(std::move(data));
        }
        // A later sequence replaces an earlier one of the same name.
        for (auto& data : read) add(std::move(data));
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

const SequenceData* SequenceTable::find(const std::string& name) const {
    auto it = m_sequences.find(name);
    return it == m_sequences.end() ? nullptr : &it->second;
}

SequenceTable& sequence_table(Runtime& rt) {
    SequenceTable& table = rt.state<SequenceTable>();
    // Without an engine the table is returned unmarked, so a later call can still load it.
    if (table.loaded() || !rt.has_engine()) return table;
    // Marked before reading: a missing or damaged file is tried once, not again at every step and
    // draw.
    table.set_loaded();
    const std::string& dir = rt.engine().assets().dir();
    if (dir.empty()) return table;
    std::ifstream in(dir + "/" + kSequencesFile);
    if (!in) return table;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !table.load_json(doc)) rt.log(std::string("damaged ") + kSequencesFile);
    return table;
}

const SequenceData* SequenceLayer::data() const { return sequence_table(rt()).find(m_sequence); }

void SequenceLayer::on_create() {
    if (!data()) rt().log("no sequence " + m_sequence);
}

int SequenceLayer::length() const {
    const SequenceData* d = data();
    return d ? d->length : 1;
}

bool SequenceLayer::finished() const {
    const SequenceData* d = data();
    return !d || (!d->loop && m_head >= d->length - 1);
}

// An unknown sequence has length 1, so its playhead is held at 0.
void SequenceLayer::set_head(double frame) { m_head = std::clamp(frame, 0.0, static_cast<double>(length() - 1)); }

void SequenceLayer::on_step() {
    const SequenceData* d = data();
    if (!m_playing || !d) return;
    // Frames follow elapsed time, not the number of steps: at 60 fps a step of 50000 us moves the
    // head by 3 frames.
    m_head += d->fps * static_cast<double>(engine().delta_us()) / kUsPerSecond;
    const double last = d->length - 1;
    // A loop wraps at length, not at the last frame, so the last frame gets its full time: with
    // length 60, a head of 60.5 becomes 0.5. A one-frame loop takes the other branch and stops at
    // 0.
    if (d->loop && d->length > 1) {
        m_head = std::fmod(m_head, static_cast<double>(d->length));
    } else if (m_head >= last) {
        m_head = last;
        m_playing = false;
    }
}

void SequenceLayer::on_draw() {
    const SequenceData* d = data();
    if (!d || image_xscale == 0 || image_yscale == 0 || image_alpha <= 0) return;
    Graphics& gfx = engine().gfx();
    for (const SequenceTrack& track : d->tracks) {
        if (m_head < track.start || m_head >= track.end) continue;
        const int sprite = gfx.sprite_index(track.sprite);
        if (sprite < 0) continue;
        const double alpha = track.value(TrackParam::alpha, m_head) * image_alpha;
        if (alpha <= 0) continue;
        gfx.set_blend_mode(track.additive ? BlendMode::add : BlendMode::normal);
        // Track offsets grow with the layer's scale so the parts keep their arrangement: an offset
        // of 10 at scale 2 lands 20 from the layer's x.
        gfx.draw_sprite_ext(sprite, track.value(TrackParam::frame, m_head),
                            x + track.value(TrackParam::x, m_head) * image_xscale,
                            y + track.value(TrackParam::y, m_head) * image_yscale,
                            track.value(TrackParam::xscale, m_head) * image_xscale,
                            track.value(TrackParam::yscale, m_head) * image_yscale,
                            track.value(TrackParam::angle, m_head), c_white, alpha);
    }
    // The last track may have been additive; the blend mode must not carry over into what is drawn
    // next.
    gfx.set_blend_mode(BlendMode::normal);
}

Handle<SequenceLayer> layer_sequence_create(Engine& engine, int depth, double x, double y, const std::string& name) {
    Handle<SequenceLayer> layer = engine.create<SequenceLayer>(x, y, depth, name);
    // At scale 0 on_draw returns at once, so the layer stays unseen until set_scale is called, and
    // its head stays put until play().
    if (SequenceLayer* s = engine.get(layer)) s->set_scale(0, 0);
    return layer;
}

} // namespace kl
