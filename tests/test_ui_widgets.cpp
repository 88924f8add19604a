/*
 * Taps a two-section switch and a tick box and checks which option is chosen, how the knob
 * animates, and how the box lays itself out and draws. A switch tap changes the option and raises
 * perform_action in the release step, then a separate animation object brings the knob in over 0.1
 * s. The tick box is laid out in its create event, so text and language must be set before that.
 */
#include <gtest/gtest.h>

#include "test_ui_support.hpp"
#include "texts/language.hpp"
#include "ui/option_switch.hpp"
#include "ui/tick_box.hpp"

namespace kl {
namespace {

using namespace test;

// Default switch at the room's centre: 600 px wide, two sections of 290 px with a 12-px gap, 84 px high.
constexpr double kCx = 768, kCy = 960;

class SwitchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        linear_curve(29, "movement");
        m_switch = engine().create<option_switch_generic>(kCx, kCy, option_switch_generic::kDepth);
    }
    option_switch_generic& sw() { return *engine().get(m_switch); }
    // A tap at x; true when it raised perform_action.
    bool tap(double x, double y = kCy) {
        down(x, y);
        up(x, y);
        // The flag is read right after the release step. The 12 idle steps then outlast the 0.1-s
        // animation, during which a new tap is refused.
        const bool acted = sw().perform_action;
        idle(12); // past the knob animation
        return acted;
    }
    Handle<option_switch_generic> m_switch;
};

TEST_F(SwitchTest, ReleaseXPicksTheSectionWithTheGapToItsLeft) {
    struct Case {
        const char* name;
        double x;
        int selected;
    };
    // The switch spans 468 to 1068 with 4 px spare at each end, so its sections are 472 to 762 and
    // 774 to 1064. 765 lies in the gap and picks the second; 1066 lies past both and keeps what
    // was chosen. The order matters, as each case starts from the choice the one before it left.
    const Case cases[] = {
        {"left edge", 470, 0},
        {"inside the second", 900, 1},
        {"back to the first", 600, 0},
        {"gap left of the second", 765, 1},
        {"last 4 px at the right end", 1066, 1},
        {"first again", 500, 0},
        {"last 4 px, from the first", 1066, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = sw().enabled_option_index;
        EXPECT_EQ(tap(c.x), c.selected != before);
        EXPECT_EQ(sw().enabled_option_index, c.selected);
    }
}

TEST_F(SwitchTest, ReleaseOutsideLockAndASecondTapDuringTheKnobChangeNothing) {
    down(900, kCy);
    // Half the height is 42 px, so 60 px below the centre is outside.
    hold(900, kCy + 60);
    up(900, kCy + 60);
    EXPECT_EQ(sw().enabled_option_index, 0);
    sw().locked = true;
    EXPECT_FALSE(tap(900));
    sw().locked = false;

    down(900, kCy);
    up(900, kCy);
    ASSERT_EQ(sw().enabled_option_index, 1);
    // The knob is hidden in the step of the change itself; it starts to show in the next one.
    EXPECT_EQ(sw().knob_alpha, 0);
    down(500, kCy); // within 0.1 s of the change
    up(500, kCy);
    EXPECT_EQ(sw().enabled_option_index, 1);
    idle(10);
    EXPECT_EQ(sw().knob_scale, 1);
    EXPECT_EQ(sw().knob_alpha, 1);
    EXPECT_FALSE(engine().any<option_switch_animation>());
}

TEST_F(SwitchTest, KnobGrowsInOverATenthOfASecond) {
    down(900, kCy);
    up(900, kCy); // the animation made in this step steps from the next one on
    idle(5);
    // 5 of 10 steps are half the curve: 0.85 + 0.075 = 0.925 for the scale and 0.5 + 0.25 = 0.75
    // for the alpha.
    EXPECT_NEAR(sw().knob_scale, 0.85 + 0.15 * 0.5, 1e-9);
    EXPECT_NEAR(sw().knob_alpha, 0.5 + 0.5 * 0.5, 1e-9);
    // A curve that never reaches 1 still ends with the time.
    engine().curves().set_channel(29, "movement", CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {1, 0.9}}});
    idle(12);
    down(500, kCy);
    up(500, kCy);
    idle(10);
    EXPECT_FALSE(engine().any<option_switch_animation>());
    // The end sets the scale to exactly 1; the curve's last value would give 0.85 + 0.15 x 0.9 =
    // 0.985.
    EXPECT_EQ(sw().knob_scale, 1);
}

class TickBoxTest : public UiTest {
protected:
    // Each call adds another box at the same place. The engine owns them, so the reference holds
    // only while the box lives.
    tick_box_generic& make(const std::string& text) {
        // The text is set before the layout, as a child does in its create event.
        class Labelled : public tick_box_generic {
        public:
            explicit Labelled(std::string t) : m_text(std::move(t)) {}
            void on_create() override {
                text = m_text;
                tick_box_generic::on_create();
            }
            std::string m_text;
        };
        return *engine().get(engine().create<Labelled>(kCx, kCy, tick_box_generic::kDepth, text));
    }
};

TEST_F(TickBoxTest, TapTogglesOnceAndClicks) {
    tick_box_generic& box = make("Reset cumulative score");
    for (bool expected : {true, false, true}) {
        down(kCx, kCy);
        up(kCx, kCy);
        idle(30);
        EXPECT_EQ(box.turned_on, expected);
    }
    EXPECT_EQ(sound_count(asset_names::kSounds[7]), 3);
}

TEST_F(TickBoxTest, LayoutFitsItsWidthAndMirrorsRightToLeft) {
    const tick_box_generic& short_box = make("Reset");
    EXPECT_LT(short_box.width, 720);
    EXPECT_EQ(short_box.text_scale, 1);
    EXPECT_LT(short_box.text_rel_x, 0);
    EXPECT_GT(short_box.box_rel_x, 0);
    // 200 wide letters exceed the limit, so the text is scaled down until the whole box is 720 px
    // wide.
    const tick_box_generic& long_box = make(std::string(200, 'W'));
    EXPECT_NEAR(long_box.width, 720, 1e-9);
    EXPECT_LT(long_box.text_scale, 1);
    set_language(rt(), kLanguageArabic);
    const tick_box_generic& rtl = make("Reset");
    EXPECT_LT(rtl.box_rel_x, 0);
    EXPECT_GT(rtl.text_rel_x, 0);
}

TEST_F(TickBoxTest, TransparentDrawsNothingAndHalfAlphaKeepsTheBase) {
    tick_box_generic& box = make("Reset");
    box.image_alpha = 0;
    idle();
    EXPECT_TRUE(backend().draws().empty());
    box.image_alpha = 0.5;
    idle();
    const auto base = sprite_draws(asset_names::kTickBoxBase);
    ASSERT_FALSE(base.empty());
    // The base is drawn fainter than the box, at 0.45 against 0.5, or nine tenths of the alpha.
    for (const auto& d : base) EXPECT_EQ(d.alpha, 0.45);
    EXPECT_EQ(sprite_draws(asset_names::kTickBox).at(0).alpha, 0.5);
}

} // namespace
} // namespace kl
