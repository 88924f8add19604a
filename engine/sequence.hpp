#pragma once
// Timed sequences played on layers. A sequence is a list of tracks over a number of frames at a frame
// rate; each track draws one sprite whose place, scale, tilt, alpha and sprite frame are keyed by the
// sequence frame. A layer is an instance at its own depth that plays one sequence: it can be paused,
// played, moved and scaled, and its playhead frame can be read at any time.
// The generated sequences come from sequences.json in the asset folder.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Engine;
class Runtime;

enum class TrackParam { x, y, xscale, yscale, angle, alpha, frame };

struct SequenceKey {
    double frame = 0;
    double value = 0;
    bool smooth = false; // smooth step towards the next key instead of a straight line
};

struct SequenceTrack {
    std::string sprite;            // sprite name in the asset table
    double start = 0;              // shown from this sequence frame ...
    double end = 1e9;              // ... up to (not including) this one
    bool additive = false;         // drawn with additive blending (glows, shines)
    std::map<TrackParam, std::vector<SequenceKey>> keys;

    // The parameter at a sequence frame: held before the first key and after the last, interpolated
    // between; a parameter without keys has its resting value (1 for scales and alpha, else 0).
    double value(TrackParam param, double frame) const;
};

struct SequenceData {
    std::string name;
    double fps = 60;
    int length = 1; // frames; the playhead runs from 0 to length - 1
    bool loop = false;
    std::vector<SequenceTrack> tracks; // drawn in order, the first at the back
};

// The sequences of a launch, by name.
class SequenceTable {
public:
    // Reads a sequences.json document; false (and nothing added) when it is damaged.
    bool load_json(const nlohmann::json& doc);
    void add(SequenceData data) { m_sequences[data.name] = std::move(data); }
    const SequenceData* find(const std::string& name) const;
    bool loaded() const { return m_loaded; }
    void set_loaded() { m_loaded = true; }

private:
    std::map<std::string, SequenceData> m_sequences;
    bool m_loaded = false;
};

// The launch's table, read from the asset folder's sequences.json on first use.
SequenceTable& sequence_table(Runtime& rt);

// A layer at its own depth playing one sequence. Its x and y place the sequence's origin; image_xscale
// and image_yscale scale it; image_alpha fades it as a whole.
class SequenceLayer : public Instance {
public:
    explicit SequenceLayer(std::string sequence) : m_sequence(std::move(sequence)) {}

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    bool is_playing() const { return m_playing; }
    // The playhead frame (fractional while it runs); it stops on the last frame unless the sequence loops.
    double head() const { return m_head; }
    int head_frame() const { return static_cast<int>(m_head); }
    void set_head(double frame);
    bool finished() const;
    int length() const;
    const std::string& sequence_name() const { return m_sequence; }
    void set_scale(double xscale, double yscale) { image_xscale = xscale; image_yscale = yscale; }

private:
    const SequenceData* data() const;

    std::string m_sequence;
    double m_head = 0;
    bool m_playing = false;
};

// Creates a layer at depth playing the named sequence, placed at (x, y), paused and at scale 0.
Handle<SequenceLayer> layer_sequence_create(Engine& engine, int depth, double x, double y, const std::string& name);

} // namespace kl
