/*
 * Runs a small sequence through engine frames and checks the playhead and the recorded sprite
 * draws, then checks the JSON loader by itself. SetUp registers the sequence "blink"; a test makes
 * a layer by that name, sets scale and head, runs steps and reads dots(). A new layer is paused at
 * scale zero, so a test that expects drawing has to set the scale first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sequence.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

constexpr std::int64_t kStepUs = 10000; // 100 steps a second

class Sequences : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        test::StandInAssets().sprite("dot", 4, 10, 10).load(engine(), rt().config().save_dir);
        backend().set_step_us(kStepUs);
        engine().run_frame(false);
        SequenceData data;
        data.name = "blink";
        data.fps = 50; // half a frame per 10-ms step
        data.length = 11;
        SequenceTrack track;
        track.sprite = "dot";
        track.start = 2;
        // Key frames count from the start of the sequence, not of the track. The third field
        // smooths the span after its key, so alpha holds 1 up to frame 4 and then eases to 0 at
        // frame 8.
        track.keys[TrackParam::x] = {{0, 0}, {10, 100}};
        track.keys[TrackParam::alpha] = {{0, 1}, {4, 1, true}, {8, 0}};
        data.tracks.push_back(track);
        sequence_table(rt()).add(data);
    }
    // Call this after layer_sequence_create, because the layer found is dereferenced at once.
    SequenceLayer& layer() { return *engine().first<SequenceLayer>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine().run_frame(true);
    }
    std::vector<RecordedDraw> dots() {
        std::vector<RecordedDraw> out;
        for (const auto& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::sprite && d.sprite == engine().gfx().sprite_index("dot")) out.push_back(d);
        return out;
    }
};

TEST_F(Sequences, AMadeLayerWaitsPausedAtScaleZeroAndDrawsNothing) {
    layer_sequence_create(engine(), -10, 100, 200, "blink");
    steps(20);
    EXPECT_EQ(layer().head(), 0);
    EXPECT_FALSE(layer().is_playing());
    EXPECT_TRUE(dots().empty());
}

TEST_F(Sequences, ThePlayheadRunsAtTheFrameRateAndStopsOnTheLastFrame) {
    layer_sequence_create(engine(), -10, 100, 200, "blink");
    layer().set_scale(1, 1);
    layer().play();
    steps(4);
    EXPECT_DOUBLE_EQ(layer().head(), 2.0);
    EXPECT_EQ(layer().head_frame(), 2);
    // Forty more steps would carry the head to frame 22; it has to stop at 10, the last of 11
    // frames.
    steps(40);
    EXPECT_DOUBLE_EQ(layer().head(), 10.0);
    EXPECT_TRUE(layer().finished());
    EXPECT_FALSE(layer().is_playing());
}

TEST_F(Sequences, TracksShowInTheirSpanWithKeyedValuesAndTheLayersPlaceAndScale) {
    layer_sequence_create(engine(), -10, 100, 200, "blink");
    layer().set_scale(2, 2);
    layer().set_head(1);
    steps(1);
    EXPECT_TRUE(dots().empty()) << "before its start frame the track is hidden";
    // The layer is still paused, so the step draws exactly frame 5: x is 50 from its keys, doubled
    // by the scale and added to the layer's 100.
    layer().set_head(5);
    steps(1);
    ASSERT_EQ(dots().size(), 1u);
    EXPECT_DOUBLE_EQ(dots()[0].x, 100 + 50 * 2);
    EXPECT_DOUBLE_EQ(dots()[0].y, 200);
    EXPECT_DOUBLE_EQ(dots()[0].xscale, 2);
    // Frame 5 lies a quarter of the way from key 4 to key 8, on a smooth step: 1 - (3t^2 - 2t^3).
    EXPECT_NEAR(dots()[0].alpha, 1 - (3 * 0.0625 - 2 * 0.015625), 1e-9);
}

TEST_F(Sequences, AnUnknownSequenceDrawsNothingAndIsFinished) {
    layer_sequence_create(engine(), -10, 0, 0, "missing");
    layer().set_scale(1, 1);
    layer().play();
    steps(2);
    EXPECT_TRUE(layer().finished());
    EXPECT_TRUE(dots().empty());
}

TEST(SequenceTableJson, ReadsTracksAndRefusesADamagedDocument) {
    SequenceTable table;
    const auto doc = nlohmann::json::parse(R"({"sequences":[{"name":"s","fps":30,"length":5,
        "tracks":[{"sprite":"a","additive":true,"keys":{"y":[[0,1],[4,9,1]]}}]}]})");
    ASSERT_TRUE(table.load_json(doc));
    const SequenceData* s = table.find("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->length, 5);
    ASSERT_EQ(s->tracks.size(), 1u);
    EXPECT_TRUE(s->tracks[0].additive);
    // Frame 2 lies halfway between the y values 1 and 9, which gives 5; xscale has no keys and
    // falls back to 1.
    EXPECT_DOUBLE_EQ(s->tracks[0].value(TrackParam::y, 2), 5);
    EXPECT_DOUBLE_EQ(s->tracks[0].value(TrackParam::xscale, 2), 1);
    EXPECT_FALSE(table.load_json(nlohmann::json::parse(R"({"sequences":[{"tracks":[]}]})")));
}

} // namespace
} // namespace kl
