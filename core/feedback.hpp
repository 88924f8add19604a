#pragma once
// Sound effects and haptic feedback. Every effect goes through these operations, and each checks its own
// setting when it is called: the sound setting gates the sounds, the vibration setting the vibrations,
// independently. Card events pair a sound with a short vibration; interface events only sound.
#include <string_view>

namespace kl {

class Runtime;

// The game's sounds by number.
enum class Sound {
    card_pick_up = 0,
    card_place = 1,
    card_shuffle = 2, // the waste recycled into the stock
    card_wiggle = 3,  // also the error sound
    unlock = 4,
    game_win = 5,
    window_swoosh = 6,
    click = 7,
};

// The sound's asset name.
std::string_view sound_asset_name(Sound sound);

// One vibration: the first value is its length in milliseconds, the second its strength, which the
// platform may ignore.
struct VibrationPattern {
    int first = 0;
    int second = 0;
};
inline constexpr VibrationPattern kVibrationPickUp{30, 50};
inline constexpr VibrationPattern kVibrationPlace{40, 50};
inline constexpr VibrationPattern kVibrationShuffle{60, 80};
inline constexpr VibrationPattern kVibrationWiggle{60, 80};

// Installs the sound setting's hook: switching sound off stops every sound that is playing.
void install_feedback_setting_hooks(Runtime& rt);

// Plays the sound once while sound is on.
void play_sound(Runtime& rt, Sound sound);

void aud_play_card_pick_up(Runtime& rt);
void aud_play_card_place(Runtime& rt);
void aud_play_card_shuffle(Runtime& rt);
void aud_play_card_wiggle(Runtime& rt);
void aud_play_game_win(Runtime& rt);
void aud_play_unlock(Runtime& rt);
void aud_play_click(Runtime& rt);
void aud_play_error(Runtime& rt);

// Each vibrates once while vibration is on.
void vibrate_card_pick_up(Runtime& rt);
void vibrate_card_place(Runtime& rt);
void vibrate_card_shuffle(Runtime& rt);
void vibrate_card_wiggle(Runtime& rt);

} // namespace kl
