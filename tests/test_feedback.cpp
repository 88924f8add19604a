/*
 * Checks which sounds and vibrations the audio calls produce, read back from the logs of a
 * headless backend. One test runs its table of events under the four combinations of the two
 * settings; the other switches the sound setting off and on after a sound has started, with the
 * setting hooks installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// Headless sound and vibration logs, with every sound of the game in the asset table.
class Feedback : public test::RuntimeTest {
protected:
    Feedback() : RuntimeTest(Start::headless) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        load_stand_ins(test::StandInAssets().every_sound());
    }

    // The platform log is filtered by prefix and is not cleared between events, so the caller
    // counts the lines before an event and compares only what comes after.
    std::vector<std::string> vibrations() {
        std::vector<std::string> out;
        for (const std::string& line : backend().platform_log())
            if (line.rfind("vibrate", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(Feedback, EachEventSoundsAndVibratesOnlyWhileItsSettingIsOn) {
    struct Event {
        void (*play)(Runtime&);
        const char* sound;
        const char* vibration; // nullptr: an interface sound, never a vibration
    };
    // The error call shares the wiggle's sound but not its vibration, so the two need rows of
    // their own.
    const Event events[] = {
        {aud_play_card_pick_up, "snd_card_pick_up", "vibrate 30"},
        {aud_play_card_place, "snd_card_place", "vibrate 40"},
        {aud_play_card_shuffle, "snd_card_shuffle", "vibrate 60"},
        {aud_play_card_wiggle, "snd_card_wiggle", "vibrate 60"},
        {aud_play_game_win, "snd_game_win", nullptr},
        {aud_play_unlock, "snd_unlock", nullptr},
        {aud_play_click, "snd_click", nullptr},
        {aud_play_error, "snd_card_wiggle", nullptr},
    };
    for (bool sound : {true, false}) {
        for (bool vibration : {true, false}) {
            set_setting_sound(rt(), sound);
            set_setting_vibration(rt(), vibration);
            for (const Event& e : events) {
                backend().clear_sound_log();
                const std::size_t vibrations_before = vibrations().size();
                e.play(rt());
                std::vector<std::string> expected_sounds;
                // The two settings act apart: with sound off and vibration on, picking up a card
                // logs no sound and still gives "vibrate 30".
                if (sound) expected_sounds.push_back(std::string("play ") + e.sound);
                EXPECT_EQ(backend().sound_log(), expected_sounds) << e.sound << " sound " << sound << " vibration " << vibration;
                const std::vector<std::string> all = vibrations();
                const std::vector<std::string> new_ones(all.begin() + static_cast<std::ptrdiff_t>(vibrations_before), all.end());
                std::vector<std::string> expected_vibrations;
                if (vibration && e.vibration) expected_vibrations.push_back(e.vibration);
                EXPECT_EQ(new_ones, expected_vibrations) << e.sound << " sound " << sound << " vibration " << vibration;
            }
        }
    }
}

TEST_F(Feedback, SwitchingSoundOffSilencesWhatPlaysAndOnStartsNothing) {
    // The hooks turn the change of setting into a stop_all, so they have to be in place before the
    // setting is switched.
    install_feedback_setting_hooks(rt());
    aud_play_game_win(rt());
    set_setting_sound(rt(), false);
    EXPECT_EQ(backend().sound_log(), (std::vector<std::string>{"play snd_game_win", "stop_all"}));
    set_setting_sound(rt(), true);
    // Still the two lines from before: switching back on neither resumes the stopped sound nor
    // plays a new one.
    EXPECT_EQ(backend().sound_log().size(), 2u);
}

} // namespace
} // namespace kl
