#pragma once
// Tiny synthesiser for the game's short sound effects: tones, filtered noise, envelopes.
#include <cstdint>
#include <vector>

#include "assets/generator/noise.hpp"

namespace kl::art {

constexpr int kSampleRate = 44100;

// Second-order band-pass filter (constant peak gain), retunable per sample for sweeps.
class BandPass {
public:
    void tune(double centre_hz, double q);
    double process(double in);

private:
    double m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

struct Tone {
    double start = 0;     // seconds
    double length = 0.2;  // seconds
    double freq = 440;    // Hz at the start
    double freq_end = 0;  // Hz at the end; 0 keeps the pitch
    double amp = 0.5;
    double attack = 0.004; // seconds
    double decay = 0.1;    // time constant of the exponential decay, seconds
    // Relative amplitudes of partials at these frequency ratios (the fundamental is ratio 1, amplitude 1).
    std::vector<std::pair<double, double>> partials;
    double partial_decay_scale = 1.0; // partials above the fundamental decay this much faster
};

struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    double amp = 0.5;
    double attack = 0.002;
    double decay = 0.03;
    double centre_hz = 2000;
    double centre_end_hz = 0; // 0 keeps the centre
    double q = 1.0;
    bool hann = false; // a bell-shaped envelope instead of attack and decay
};

class Clip {
public:
    explicit Clip(double seconds, uint64_t seed);

    void add(const Tone& tone);
    void add(const NoiseBurst& burst);

    // Scales to the given peak and fades the last milliseconds to silence.
    void finish(double peak);
    std::vector<int16_t> pcm() const;

    Noise& noise() { return m_noise; }

private:
    std::vector<double> m_samples;
    Noise m_noise;
};

} // namespace kl::art
