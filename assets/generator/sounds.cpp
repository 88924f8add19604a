/*
 * Builds short effects by layering filtered noise and decaying tones in a Clip, whose finish then
 * sets the loudest sample and whose pcm turns the result into 16-bit samples. Because finish
 * rescales the whole mix, the amp values inside a maker matter only relative to one another, and
 * finish has to come before pcm, which clips at full scale. The makers share no state: a clip gets
 * its own seed, so changing one effect leaves the others as they were. add_sounds runs the makers
 * and passes their samples to the writer under the names in asset_names.
 */
#include "assets/generator/sounds.hpp"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/synth.hpp"

namespace kl::art {

namespace {

// Note frequencies used by the chimes.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kC6 = 1046.5, kE6 = 1318.5;
constexpr double kGs6 = 1661.2, kB6 = 1975.5, kE7 = 2637.0;

// A soft swish with a faint tick at its start: the card leaves the table.
std::vector<int16_t> card_pick_up() {
    Clip clip(0.11, 101);
    clip.add(NoiseBurst{.start = 0, .length = 0.11, .amp = 1.0, .attack = 0.012, .decay = 0.028, .centre_hz = 2600, .q = 0.8});
    clip.add(NoiseBurst{.start = 0, .length = 0.01, .amp = 0.5, .attack = 0.0005, .decay = 0.002, .centre_hz = 5200, .q = 1.5});
    clip.finish(0.45);
    return clip.pcm();
}

// A crisp snap over a short low thump: the card lands.
std::vector<int16_t> card_place() {
    Clip clip(0.13, 202);
    clip.add(NoiseBurst{.start = 0, .length = 0.06, .amp = 1.0, .attack = 0.0008, .decay = 0.009, .centre_hz = 1900, .q = 1.1});
    clip.add(NoiseBurst{.start = 0, .length = 0.03, .amp = 0.5, .attack = 0.0004, .decay = 0.003, .centre_hz = 4800, .q = 1.4});
    // The pitch glides from 165 towards 105 Hz over 0.12 s, but the short decay means the upper
    // part is what is heard: at 0.023 s the level is down to about a third and the pitch is still
    // near 151 Hz.
    clip.add(Tone{.start = 0, .length = 0.12, .freq = 165, .freq_end = 105, .amp = 0.35, .attack = 0.001, .decay = 0.022, .partials = {}});
    clip.finish(0.8);
    return clip.pcm();
}

// A riffle: many short card flicks, fast in the middle, over a soft bed of air.
std::vector<int16_t> card_shuffle() {
    Clip clip(0.8, 303);
    clip.add(NoiseBurst{.start = 0.02, .length = 0.72, .amp = 0.12, .centre_hz = 3000, .q = 0.6, .hann = true});
    double t = 0.03;
    // The time limit keeps the last flick inside the clip: one starting just before 0.74 s ends
    // before 0.77 s of the 0.8 s. The count of 34 is a second bound on the loop.
    for (int i = 0; i < 34 && t < 0.74; ++i) {
        const double u = t / 0.74;
        // The gap is widest at the ends and narrowest in the middle: about 0.03 s at t = 0.03, but
        // 0.012 s at t = 0.37, where the sine reaches 1.
        const double gap = 0.032 - 0.02 * std::sin(M_PI * u);
        // Centre, level and gap are drawn from the noise in this order for a flick, so reordering
        // or adding a draw changes the rest of the riffle.
        const double centre = 2200 + 2400 * clip.noise().unit();
        const double amp = 0.35 + 0.35 * clip.noise().unit();
        clip.add(NoiseBurst{.start = t, .length = 0.03, .amp = amp, .attack = 0.0006, .decay = 0.006, .centre_hz = centre, .q = 1.3});
        t += gap * (0.8 + 0.4 * clip.noise().unit());
    }
    clip.finish(0.7);
    return clip.pcm();
}

// Pairs are the frequency as a multiple of the note and the level relative to it. Whole multiples
// blend into one soft pitch.
std::vector<std::pair<double, double>> soft_partials() { return {{2, 0.25}, {3, 0.12}}; }
// Multiples that are not whole numbers do not fuse with the note, which gives the metallic ring.
std::vector<std::pair<double, double>> bell_partials() { return {{2.76, 0.35}, {5.4, 0.15}, {8.9, 0.05}}; }
// For kC5 these add quiet tones at 2093 and 5232.5 Hz, the wooden knock of a struck bar.
std::vector<std::pair<double, double>> marimba_partials() { return {{4.0, 0.3}, {10.0, 0.06}}; }

// Two soft falling notes: "that did not work".
std::vector<int16_t> card_wiggle() {
    Clip clip(0.32, 404);
    clip.add(Tone{.start = 0, .length = 0.15, .freq = 392, .amp = 0.5, .attack = 0.005, .decay = 0.05, .partials = soft_partials()});
    // Starts at 0.11 s, before the first note ends at 0.15 s, so the two overlap without a gap.
    clip.add(Tone{.start = 0.11, .length = 0.2, .freq = 311, .amp = 0.5, .attack = 0.005, .decay = 0.06, .partials = soft_partials()});
    clip.finish(0.55);
    return clip.pcm();
}

// A rising bell sparkle.
std::vector<int16_t> unlock() {
    Clip clip(1.1, 505);
    const double notes[] = {kE6, kGs6, kB6, kE7};
    for (int i = 0; i < 4; ++i) {
        // The starts are 0.07 s apart while the notes last 0.8 s, so they ring together; the
        // fourth starts at 0.21 s and ends at 1.01 s, inside the 1.1 s clip.
        clip.add(Tone{.start = i * 0.07, .length = 0.8, .freq = notes[i], .amp = 0.4, .attack = 0.002, .decay = 0.25,
                      .partials = bell_partials(), .partial_decay_scale = 0.8});
    }
    clip.add(NoiseBurst{.start = 0.18, .length = 0.7, .amp = 0.05, .centre_hz = 7000, .q = 2.0, .hann = true});
    clip.finish(0.7);
    return clip.pcm();
}

// A cheerful rising arpeggio that lands on a ringing major chord.
std::vector<int16_t> game_win() {
    Clip clip(1.7, 606);
    const double run[] = {kC5, kE5, kG5, kC6, kE6};
    for (int i = 0; i < 5; ++i) {
        clip.add(Tone{.start = i * 0.09, .length = 0.4, .freq = run[i], .amp = 0.32, .attack = 0.003, .decay = 0.12,
                      .partials = marimba_partials(), .partial_decay_scale = 2.0});
    }
    for (double f : {kC5, kE5, kG5, kC6}) {
        // The chord ends exactly with the clip, at 0.5 + 1.2 = 1.7 s. Its fundamentals are then
        // still at about 7 percent of their level, and the fade in finish is what keeps the end
        // from clicking.
        clip.add(Tone{.start = 0.5, .length = 1.2, .freq = f, .amp = 0.22, .attack = 0.004, .decay = 0.45,
                      .partials = bell_partials(), .partial_decay_scale = 1.5});
    }
    clip.finish(0.8);
    return clip.pcm();
}

// Air passing by as a window slides in.
std::vector<int16_t> window_swoosh() {
    Clip clip(0.34, 707);
    clip.add(NoiseBurst{.start = 0, .length = 0.34, .amp = 1.0, .centre_hz = 500, .centre_end_hz = 2600, .q = 1.4, .hann = true});
    clip.finish(0.5);
    return clip.pcm();
}

// A short, dry button tick.
std::vector<int16_t> click() {
    Clip clip(0.045, 808);
    clip.add(Tone{.start = 0, .length = 0.04, .freq = 2100, .amp = 0.6, .attack = 0.0005, .decay = 0.005, .partials = {}});
    clip.add(NoiseBurst{.start = 0, .length = 0.015, .amp = 0.4, .attack = 0.0003, .decay = 0.0015, .centre_hz = 6000, .q = 1.0});
    clip.finish(0.5);
    return clip.pcm();
}

} // namespace

void add_sounds(AssetWriter& out) {
    // The position here decides which name a sound is stored under. The assertion below compares
    // only the counts, so two swapped makers would still compile.
    const std::function<std::vector<int16_t>()> makers[] = {card_pick_up, card_place, card_shuffle, card_wiggle,
                                                             unlock,       game_win,   window_swoosh, click};
    static_assert(std::size(makers) == asset_names::kSounds.size());
    for (size_t i = 0; i < asset_names::kSounds.size(); ++i) {
        const std::string name(asset_names::kSounds[i]);
        // The second argument is the name without its first four characters; substr throws if a
        // name is shorter than that.
        out.add_sound(name, name.substr(4), makers[i](), kSampleRate);
    }
}

} // namespace kl::art
