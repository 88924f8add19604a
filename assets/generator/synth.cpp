/*
 * Mixes tones and filtered noise into a buffer of doubles and converts it to 16-bit samples. The
 * add calls sum into the buffer, so layers may overlap and exceed 1 for a while. Call finish once
 * after the last add and before pcm: it scales the sum to the wanted peak, and pcm cuts off
 * whatever is still beyond full scale.
 */
#include "assets/generator/synth.hpp"

#include <algorithm>
#include <cmath>

namespace kl::art {

// Sets a band-pass with unit gain at the centre; a larger q narrows the band, and q must not be
// zero. The past samples are left alone, so retuning in mid-sound causes no break.
void BandPass::tune(double centre_hz, double q) {
    const double w0 = 2 * M_PI * centre_hz / kSampleRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    m_b0 = alpha / a0;
    m_b2 = -alpha / a0;
    m_a1 = -2 * std::cos(w0) / a0;
    m_a2 = (1 - alpha) / a0;
}

double BandPass::process(double in) {
    // The previous input has no weight in this filter; m_x1 is kept only to become m_x2 on the
    // next call.
    const double out = m_b0 * in + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = in;
    m_y2 = m_y1;
    m_y1 = out;
    return out;
}

namespace {

// Rises in a straight line to 1, then falls to about 37 percent after each further decay seconds.
// A zero attack skips the rise without dividing by it, but decay must be above zero.
double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

size_t first_sample(double start) { return static_cast<size_t>(std::max(0.0, start) * kSampleRate); }

} // namespace

Clip::Clip(double seconds, uint64_t seed)
    : m_samples(static_cast<size_t>(seconds * kSampleRate), 0.0), m_noise(seed) {}

void Clip::add(const Tone& tone) {
    const size_t begin = first_sample(tone.start);
    const size_t count = static_cast<size_t>(tone.length * kSampleRate);
    std::vector<double> phases(tone.partials.size() + 1, 0.0);
    // A layer that runs past the end of the clip is cut off there.
    for (size_t i = 0; i < count && begin + i < m_samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double glide = tone.freq_end > 0 ? t / tone.length : 0.0;
        // Glides by equal ratios in equal times, as pitch is heard: from 400 to 100 Hz the halfway
        // point is 200, not 250. A freq_end of 0 keeps the pitch fixed.
        const double freq = tone.freq_end > 0 ? tone.freq * std::pow(tone.freq_end / tone.freq, glide) : tone.freq;
        double v = 0;
        for (size_t p = 0; p < phases.size(); ++p) {
            const double ratio = p == 0 ? 1.0 : tone.partials[p - 1].first;
            const double gain = p == 0 ? 1.0 : tone.partials[p - 1].second;
            // Higher partials die sooner: with a decay of 0.25, a scale of 0.8 and a ratio of 2.76
            // it is about 0.11 s.
            const double decay = p == 0 ? tone.decay : tone.decay / (tone.partial_decay_scale * ratio);
            // Adding up the phase step by step keeps the wave continuous while the frequency
            // changes.
            phases[p] += 2 * M_PI * freq * ratio / kSampleRate;
            v += gain * std::sin(phases[p]) * envelope(t, tone.attack, decay);
        }
        m_samples[begin + i] += tone.amp * v;
    }
}

void Clip::add(const NoiseBurst& burst) {
    const size_t begin = first_sample(burst.start);
    const size_t count = static_cast<size_t>(burst.length * kSampleRate);
    BandPass filter;
    filter.tune(burst.centre_hz, burst.q);
    for (size_t i = 0; i < count && begin + i < m_samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (burst.centre_end_hz > 0) {
            const double u = t / burst.length;
            // Up to the end pitch and back again, for a swoosh that passes by.
            const double sweep = std::sin(M_PI * u);
            filter.tune(burst.centre_hz + (burst.centre_end_hz - burst.centre_hz) * sweep, burst.q);
        }
        // The Hann window starts and ends at zero and peaks halfway; attack and decay are then
        // ignored.
        const double env = burst.hann ? 0.5 - 0.5 * std::cos(2 * M_PI * t / burst.length)
                                      : envelope(t, burst.attack, burst.decay);
        m_samples[begin + i] += burst.amp * env * filter.process(m_noise.signed_unit());
    }
}

void Clip::finish(double peak) {
    double max = 0;
    for (double s : m_samples) max = std::max(max, std::abs(s));
    // A silent clip gets gain 0, which avoids dividing by zero.
    const double gain = max > 0 ? peak / max : 0;
    // The fade covers the last 5 ms, or the whole clip if it is shorter.
    const size_t fade = std::min<size_t>(m_samples.size(), kSampleRate / 200);
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const size_t from_end = m_samples.size() - i;
        const double tail = from_end < fade ? static_cast<double>(from_end) / fade : 1.0;
        m_samples[i] *= gain * tail;
    }
}

std::vector<int16_t> Clip::pcm() const {
    std::vector<int16_t> out;
    out.reserve(m_samples.size());
    for (double s : m_samples) out.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
    return out;
}

} // namespace kl::art
