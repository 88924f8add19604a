#include <gtest/gtest.h>

#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

class UiCurves : public RuntimeTest {
protected:
    UiCurves() : RuntimeTest(Start::generated) {}
};

// The generated shapes start and end where the controls rest, so that no button is left shrunk or
// tilted, no knob faded and no window short of its place; a knob animation ends when its curve is at 1.
TEST_F(UiCurves, GeneratedShapesEndWhereControlsRest) {
    struct Case {
        int curve;
        const char* channel;
        double start, end;
    };
    const Case cases[] = {
        {34, "down", 1, 0.92},       {34, "up", 0.92, 1},       {9, "up", 0.92, 1},  {9, "angle", 0, 0},
        {26, "down", 1, 0.9},        {26, "up", 0.9, 1},        {20, "up", 0.9, 1},  {29, "movement", 0, 1},
        {24, "alpha", 0, 1},         {63, "movement_open", 0, 1}, {63, "movement_close", 0, 1},
        {6, "movement_open", 0, 1},
    };
    const CurveTable& curves = engine().curves();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.curve) + " " + c.channel);
        ASSERT_TRUE(curves.has(c.curve, c.channel));
        EXPECT_DOUBLE_EQ(curves.value(c.curve, c.channel, 0), c.start);
        EXPECT_EQ(curves.value(c.curve, c.channel, 1), c.end);
    }
}

} // namespace
} // namespace kl
