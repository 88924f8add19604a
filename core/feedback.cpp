/*
 * Turns game events into engine sounds and, for card events, vibrations. A sound number picks an
 * asset name from a table, and the engine resolves that name to an index at each play. Both paths
 * do nothing without an engine and test their settings separately, so a card event can vibrate
 * while sound is off.
 */
#include "core/feedback.hpp"

#include <array>
#include <string>

#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// Indexed by the value of Sound, so the order must match that enum.
constexpr std::array<std::string_view, 8> kSoundAssetNames = {
    "snd_card_pick_up", "snd_card_place", "snd_card_shuffle", "snd_card_wiggle",
    "snd_unlock",       "snd_game_win",   "snd_window_swoosh", "snd_click",
};

void vibrate(Runtime& rt, VibrationPattern pattern) {
    if (!rt.has_engine() || !get_setting_vibration(rt)) return;
    rt.engine().vibrate(pattern.first);
}

} // namespace

void install_feedback_setting_hooks(Runtime& rt) {
    // The hook ignores its argument and reads the stored setting; it holds rt by reference, so rt
    // must outlive it.
    settings_hooks(rt).on_sound = [&rt](bool) {
        if (rt.has_engine() && !get_setting_sound(rt)) rt.engine().stop_all_sounds();
    };
}

// A value beyond the table makes at() throw std::out_of_range.
std::string_view sound_asset_name(Sound sound) { return kSoundAssetNames.at(static_cast<std::size_t>(sound)); }

void play_sound(Runtime& rt, Sound sound) {
    if (!rt.has_engine() || !get_setting_sound(rt)) return;
    Engine& engine = rt.engine();
    engine.play_sound(engine.sound_index(std::string(sound_asset_name(sound))));
}

void aud_play_card_pick_up(Runtime& rt) {
    play_sound(rt, Sound::card_pick_up);
    vibrate_card_pick_up(rt);
}

void aud_play_card_place(Runtime& rt) {
    play_sound(rt, Sound::card_place);
    vibrate_card_place(rt);
}

void aud_play_card_shuffle(Runtime& rt) {
    play_sound(rt, Sound::card_shuffle);
    vibrate_card_shuffle(rt);
}

void aud_play_card_wiggle(Runtime& rt) {
    play_sound(rt, Sound::card_wiggle);
    vibrate_card_wiggle(rt);
}

void aud_play_game_win(Runtime& rt) { play_sound(rt, Sound::game_win); }
void aud_play_unlock(Runtime& rt) { play_sound(rt, Sound::unlock); }
void aud_play_click(Runtime& rt) { play_sound(rt, Sound::click); }
// Shares the wiggle's sound but does not vibrate.
void aud_play_error(Runtime& rt) { play_sound(rt, Sound::card_wiggle); }

void vibrate_card_pick_up(Runtime& rt) { vibrate(rt, kVibrationPickUp); }
void vibrate_card_place(Runtime& rt) { vibrate(rt, kVibrationPlace); }
void vibrate_card_shuffle(Runtime& rt) { vibrate(rt, kVibrationShuffle); }
void vibrate_card_wiggle(Runtime& rt) { vibrate(rt, kVibrationWiggle); }

} // namespace kl
