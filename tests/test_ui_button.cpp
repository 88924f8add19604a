/*
 * Drives a button with a scripted pointer, a lock and the back key, and checks when it acts, which
 * animation stage it is in and how its scale and tilt move. Each pointer or idle step runs one
 * 10-ms engine frame, in which RecordingButton's step event runs the base logic and then notes the
 * step number if an action was raised. The tests compare those numbers with step_no, so timing is
 * checked to the exact step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/settings.hpp"
#include "test_ui_support.hpp"
#include "ui/button_global.hpp"
#include "ui/drawing.hpp"

namespace kl {
namespace {

using namespace test;

// A button that records the steps in which it acted and in which its long press ran.
class RecordingButton : public Button_Global {
public:
    void on_create() override {
        // The size is set after the base create event so that it stands whatever that sets.
        // Centred on (400, 500), the box spans x 300 to 500.
        Button_Global::on_create();
        width = 200;
        height = 100;
    }
    void on_step() override {
        // The base step must see this step's lock, so it is copied first. The back key check comes
        // before the recording, so an action it raises is noted in the same step.
        locked = lock;
        Button_Global::on_step();
        if (back_closes) enable_device_back_button_close_function(*this);
        ++step_no;
        if (performAction) actions.push_back(step_no);
    }
    bool perform_long_press_action() override {
        // This runs inside the base step, before step_no goes up, so 1 is added to number the step
        // as actions does.
        long_presses.push_back(step_no + 1);
        return true;
    }
    bool lock = false;
    bool back_closes = false;
    int step_no = 0;
    std::vector<int> actions, long_presses;
};

constexpr double kX = 400, kY = 500;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_button = engine().create<RecordingButton>(kX, kY, 0);
    }
    RecordingButton& button() { return test::must(engine().get(m_button)); }
    Handle<RecordingButton> m_button;
};

// The edge at x = 500 already counts as outside, and a press that began outside stays dead after
// sliding in.
TEST_F(ButtonTest, OneActionForATapAndNoneForPressesThatStartOrEndOutside) {
    struct Case {
        const char* name;
        double down_x, hold_x, back_x, up_x;
        int actions;
    };
    const double out = kX + 150;
    const Case cases[] = {
        {"tap inside", kX, kX, kX, kX, 1},
        {"starts outside, slides in", out, kX, kX, kX, 0},
        {"starts inside, ends outside", kX, out, out, out, 0},
        {"slides out and back", kX, out, kX, kX, 1},
        {"exactly on the edge", kX + 100, kX + 100, kX + 100, kX + 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button().actions.clear();
        backend().clear_sound_log();
        down(c.down_x, kY);
        hold(c.hold_x, kY);
        hold(c.back_x, kY);
        up(c.up_x, kY);
        idle(3);
        EXPECT_EQ(button().actions.size(), static_cast<std::size_t>(c.actions));
        EXPECT_EQ(sound_count(asset_names::kSounds[7]), c.actions);
        if (c.actions == 1) {
            EXPECT_EQ(button().actions[0], button().step_no - 3); // the release step
        }
    }
}

TEST_F(ButtonTest, SlidingOffScalesUpAndComingBackScalesDown) {
    linear_curve(34, "down", 1, 0.8);
    linear_curve(34, "up", 0.8, 1);
    down(kX, kY);
    EXPECT_EQ(button().anim_stage, button().anim_stage_press_on_button);
    idle(10);
    EXPECT_DOUBLE_EQ(button().image_xscale, 0.8);
    hold(kX + 150, kY);
    EXPECT_EQ(button().anim_stage, button().anim_stage_press_off_button);
    // The first step off the button covers a tenth of the 0.1-s curve: 0.8 + 0.2 x 0.1 = 0.82.
    EXPECT_NEAR(button().image_xscale, 0.82, 1e-9);
    hold(kX, kY);
    EXPECT_EQ(button().anim_stage, button().anim_stage_press_on_button);
}

TEST_F(ButtonTest, ReleaseWobblesAndEndsAtRest) {
    linear_curve(9, "up", 0.9, 1);
    engine().curves().set_channel(9, "angle", CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {0.5, 6}, {1, 0}}});
    down(kX, kY);
    up(kX, kY);
    EXPECT_EQ(button().anim_stage, button().anim_stage_release);
    idle(13); // 0.14 s of the 0.28 s wobble: the tilt's peak
    // The release step counts too, so 1 + 13 steps make 0.14 s; the absolute value allows a tilt
    // to either side.
    EXPECT_DOUBLE_EQ(std::abs(button().image_angle), 6);
    idle(14);
    EXPECT_DOUBLE_EQ(button().image_xscale, 1);
    EXPECT_DOUBLE_EQ(button().image_angle, 0);
    idle();
    EXPECT_EQ(button().anim_stage, button().anim_stage_idle);
}

TEST_F(ButtonTest, ScaleAndZeroSizeDoNotChangeTheHitBox) {
    set_scale(button(), 0.6);
    // Were the 200-px width scaled by 0.6, the box would end 60 px from the centre; a hit at 90 px
    // shows that it is not.
    down(kX + 90, kY);
    up(kX + 90, kY);
    EXPECT_EQ(button().actions.size(), 1u);
    // A zero width leaves no inside, so even the centre takes no press and the count stays at 1.
    button().width = 0;
    down(kX, kY);
    up(kX, kY);
    EXPECT_EQ(button().actions.size(), 1u);
}

TEST_F(ButtonTest, LockStopsANewPressButNotOneUnderWay) {
    button().lock = true;
    down(kX, kY);
    up(kX, kY);
    EXPECT_TRUE(button().actions.empty());
    button().lock = false;
    down(kX, kY);
    button().lock = true;
    up(kX, kY);
    EXPECT_EQ(button().actions.size(), 1u);
}

TEST_F(ButtonTest, LongPressRepeatsFromHalfASecondOnlyWithTheSetting) {
    button().long_pressable = true;
    for (bool setting : {true, false}) {
        SCOPED_TRACE(setting);
        set_setting_hold_undo(rt(), setting);
        button().long_presses.clear();
        button().actions.clear();
        // The press itself is step 1 and step 50 falls at 0.5 s, so steps 50 to 80 give 31 calls,
        // and the release is step 81, or first + 80.
        const int first = button().step_no + 1;
        down(kX, kY);
        for (int i = 2; i <= 80; ++i) hold(kX, kY);
        up(kX, kY);
        if (setting) {
            ASSERT_EQ(button().long_presses.size(), 31u); // steps 50 to 80 of the press
            EXPECT_EQ(button().long_presses.front(), first + 49);
            EXPECT_EQ(button().long_presses.back(), first + 79);
        } else {
            EXPECT_TRUE(button().long_presses.empty());
        }
        EXPECT_EQ(button().actions, std::vector<int>{first + 80}); // the release still acts once
        idle(40);
    }
}

// 40 steps on the button, 30 off it and 9 back on make 49 that count: the time is neither reset
// nor run on while the pointer is away.
TEST_F(ButtonTest, LongPressCountPausesOffTheButton) {
    button().long_pressable = true;
    set_setting_hold_undo(rt(), true);
    down(kX, kY);
    for (int i = 0; i < 39; ++i) hold(kX, kY); // 0.4 s on the button
    for (int i = 0; i < 30; ++i) hold(kX + 150, kY);
    for (int i = 0; i < 9; ++i) hold(kX, kY);
    EXPECT_TRUE(button().long_presses.empty());
    hold(kX, kY); // the tenth step back reaches 0.5 s
    EXPECT_EQ(button().long_presses.size(), 1u);
}

TEST_F(ButtonTest, BackKeyActsAsATapOnAnUnlockedCloseButton) {
    button().back_closes = true;
    button().lock = true;
    backend().press_key(kKeyBack);
    idle();
    EXPECT_TRUE(button().actions.empty());
    button().lock = false;
    backend().press_key(kKeyBack);
    idle();
    EXPECT_EQ(button().actions.size(), 1u);
    EXPECT_EQ(sound_count(asset_names::kSounds[7]), 0);
    EXPECT_EQ(button().anim_stage, button().anim_stage_idle);
}

TEST_F(ButtonTest, CancelledPressEndsWithoutAction) {
    down(kX, kY);
    // The pointer is still over the button at the release, so it is the cancelled press that holds
    // the action back.
    button().cancel_press();
    EXPECT_EQ(button().anim_stage, button().anim_stage_press_off_button);
    up(kX, kY);
    EXPECT_TRUE(button().actions.empty());
}

} // namespace
} // namespace kl
