/*
 * Checks how the engine runs instances: the order of steps and draws, lookup by kind and handle,
 * destruction in the middle of a frame, room changes, input edges, frame timing and async events.
 * Small probe classes write their events into a log kept in the runtime's state, and many of the
 * tests compare that log with the order they expect. The fixture builds a new runtime with a
 * headless backend for each test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "must.hpp"

namespace kl {
namespace {

// One log for each runtime: probes reach it by type through rt().state, and the fixture holds a
// reference to the same vector.
struct EventLog {
    std::vector<std::string> lines;
};

class Probe : public Instance {
public:
    explicit Probe(std::string name) : m_name(std::move(name)) {}
    void on_create() override { log("create " + m_name); }
    void on_step() override { log("step " + m_name); }
    void on_draw() override { log("draw " + m_name); }
    void on_destroy() override { log("destroy " + m_name); }
    void log(const std::string& s) { rt().state<EventLog>().lines.push_back(s); }

protected:
    std::string m_name;
};

class ChildProbe : public Probe {
public:
    using Probe::Probe;
    void on_step() override {
        log("before " + m_name);
        Probe::on_step();
        log("after " + m_name);
    }
};

class Other : public Instance {};

class EngineInstances : public ::testing::Test {
protected:
    // Members are built in this order: the engine has to be attached before rt.engine() is called,
    // and the members below refer to objects reached through rt, so rt comes first.
    Runtime rt{RuntimeConfig{}};
    HeadlessBackend& backend = attach_headless_engine(rt, false);
    Engine& engine = rt.engine();
    std::vector<std::string>& log = rt.state<EventLog>().lines;
};

TEST_F(EngineInstances, StepsInCreationOrderDrawsByDepthChildWrapsParent) {
    engine.create<Probe>(0, 0, 10, "a");
    engine.create<ChildProbe>(0, 0, -5, "b");
    engine.create<Probe>(0, 0, 10, "c");
    log.clear();
    engine.run_frame();
    // Depth 10 draws before depth -5, so b ends up on top; a and c share a depth and keep their
    // creation order. Depth has no effect on the steps.
    const std::vector<std::string> expected = {"step a",   "before b", "step b", "after b",
                                               "step c",   "draw a",   "draw c", "draw b"};
    EXPECT_EQ(log, expected);
}

// A later instance marked to step first (a window slide) moves what the earlier ones then read.
TEST_F(EngineInstances, InstancesMarkedToStepFirstStepBeforeTheRestInCreationOrder) {
    engine.create<Probe>(0, 0, 0, "a");
    // The mark splits the frame's steps into two groups, b and d before a and c, each in creation
    // order.
    test::must(engine.get(engine.create<Probe>(0, 0, 0, "b"))).step_first = true;
    engine.create<Probe>(0, 0, 0, "c");
    test::must(engine.get(engine.create<Probe>(0, 0, 0, "d"))).step_first = true;
    log.clear();
    engine.run_frame(false);
    const std::vector<std::string> expected = {"step b", "step d", "step a", "step c"};
    EXPECT_EQ(log, expected);
}

// The first of a kind follows every creation and destruction at once, asked again and again between them.
TEST_F(EngineInstances, FirstOfAKindFollowsEveryCreationAndDestruction) {
    // Asked twice while nothing exists, so a remembered answer of none would show up as wrong
    // after the create below.
    EXPECT_EQ(engine.first<Probe>(), nullptr);
    EXPECT_EQ(engine.first<Probe>(), nullptr);
    const auto child = engine.create<ChildProbe>(0, 0, 0, "child");
    EXPECT_EQ(engine.first<Probe>(), engine.get(child));
    const auto plain = engine.create<Probe>(0, 0, 0, "plain");
    EXPECT_EQ(engine.first<Probe>(), engine.get(child)) << "creation order decides";
    EXPECT_EQ(engine.first<Other>(), nullptr);
    engine.destroy(child);
    EXPECT_EQ(engine.first<Probe>(), engine.get(plain));
    EXPECT_EQ(engine.first<ChildProbe>(), nullptr);
    engine.destroy(plain);
    EXPECT_FALSE(engine.any<Probe>());
}

TEST_F(EngineInstances, KindQueriesIncludeChildren) {
    engine.create<Probe>(0, 0, 0, "a");
    engine.create<ChildProbe>(0, 0, 0, "b");
    engine.create<Other>(0, 0, 0);
    EXPECT_EQ(engine.count<Probe>(), 2);
    EXPECT_EQ(engine.count<ChildProbe>(), 1);
    EXPECT_EQ(engine.count<Instance>(), 3);
    engine.destroy_all<Probe>();
    EXPECT_FALSE(engine.any<Probe>());
    EXPECT_EQ(engine.count<Other>(), 1);
}

TEST_F(EngineInstances, DestroyedInstanceIsGoneAtOnceAndItsHandleReadsNone) {
    auto h = engine.create<Probe>(0, 0, 0, "a");
    auto other = engine.create<Probe>(0, 0, 0, "b");
    ASSERT_NE(engine.get(h), nullptr);
    // Takes effect inside the call, with no frame in between: the handle stops resolving and the
    // count drops at once.
    engine.destroy(h);
    EXPECT_EQ(engine.get(h), nullptr);
    EXPECT_FALSE(engine.exists(h));
    EXPECT_EQ(engine.count<Probe>(), 1);
    engine.destroy(h); // a second destroy does nothing
    EXPECT_EQ(std::count(log.begin(), log.end(), "destroy a"), 1);
    EXPECT_NE(engine.get(other), nullptr);
    // A handle of the wrong kind never resolves.
    EXPECT_EQ(engine.get(other.as<ChildProbe>()), nullptr);
}

// In its own destroy event an instance already counts as gone, so a "last one of its kind" test there
// sees the truth.
class DestroyWatcher : public ChildProbe {
public:
    using ChildProbe::ChildProbe;
    // Replaces Probe's destroy line with the answers of five queries made from inside the event,
    // flags printed as 0 or 1. Probe::on_destroy is not called, so the log holds no "destroy" line
    // for the watcher itself.
    void on_destroy() override {
        Engine& e = engine();
        int visited = 0;
        e.for_each<Probe>([&](Probe&) { ++visited; });
        log("own=" + std::to_string(e.exists(handle<DestroyWatcher>())) + " any=" + std::to_string(e.any<DestroyWatcher>()) +
            " count=" + std::to_string(e.count<Probe>()) + " visited=" + std::to_string(visited) +
            " all=" + std::to_string(e.all<Probe>().size()));
    }
};

TEST_F(EngineInstances, DestroyedInstanceIsInvisibleToKindQueriesInItsOwnDestroyEvent) {
    engine.create<Probe>(0, 0, 0, "a");
    const auto watcher = engine.create<DestroyWatcher>(0, 0, 0, "w");
    log.clear();
    engine.destroy(watcher);
    EXPECT_EQ(log, (std::vector<std::string>{"own=0 any=0 count=1 visited=1 all=1"}));
    // The same through destroy_all of a parent kind.
    engine.create<DestroyWatcher>(0, 0, 0, "w2");
    log.clear();
    engine.destroy_all<Probe>();
    // a is destroyed first, so by the time w2 asks, no Probe is left and its count is 0 instead of
    // 1.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy a", "own=0 any=0 count=0 visited=0 all=0"}));
}

class SelfDestroyer : public Instance {
public:
    Handle<Probe> victim;
    void on_step() override {
        engine().destroy(victim);
        engine().destroy(id());
    }
};

TEST_F(EngineInstances, DestroyDuringStepSkipsTheDestroyedInstancesStep) {
    // The killer has to be created first: steps run in creation order, so the victim is gone
    // before its turn and neither steps nor draws.
    auto killer = engine.create<SelfDestroyer>(0, 0, 0);
    auto victim = engine.create<Probe>(0, 0, 0, "v");
    test::must(engine.get(killer)).victim = victim;
    log.clear();
    engine.run_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy v"}));
    EXPECT_EQ(engine.instance_count(), 0);
}

TEST_F(EngineInstances, RoomChangeAtEndOfFrameKeepsPersistentOnes) {
    constexpr RoomId first = 0, second = 1;
    int entries = 0;
    engine.set_room_size(second, 1920, 1536);
    // Runs on entering the room, so entries also shows that the change happened once.
    engine.set_room_creation(second, [&] { ++entries; engine.create<Probe>(0, 0, 0, "fresh"); });
    engine.room_goto(first);
    auto stays = engine.create<Probe>(0, 0, 0, "stays");
    test::must(engine.get(stays)).persistent = true;
    auto goes = engine.create<Probe>(0, 0, 0, "goes");

    class Switcher : public Instance {
    public:
        // Only asks for the change; the frame finishes in the old room, draws included. The
        // Switcher is not persistent and goes with that room, so it cannot ask again.
        void on_step() override { engine().room_goto(1); }
    };
    engine.create<Switcher>(0, 0, 0);
    log.clear();
    engine.run_frame();
    EXPECT_EQ(engine.room(), second);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(engine.exists(stays));
    EXPECT_FALSE(engine.exists(goes));
    EXPECT_DOUBLE_EQ(engine.room_width(), 1920);
    EXPECT_EQ(backend.room_width(), 1920);
    // The room changes after the frame's draws, and the leaving instance's destroy event ran.
    auto pos_draw = std::find(log.begin(), log.end(), "draw goes");
    auto pos_destroy = std::find(log.begin(), log.end(), "destroy goes");
    ASSERT_NE(pos_draw, log.end());
    ASSERT_NE(pos_destroy, log.end());
    EXPECT_LT(pos_draw, pos_destroy);
}

TEST_F(EngineInstances, PointerEventsPerStep) {
    struct Case {
        bool down;
        bool pressed, held, released;
    };
    // The rows are one sequence, not separate cases: each result depends on the pointer state of
    // the row before. Down after up is a press, down after down is only held, up after down is a
    // release.
    const Case cases[] = {{true, true, true, false}, {true, false, true, false}, {false, false, false, true},
                          {false, false, false, false}};
    for (const auto& c : cases) {
        backend.set_pointer(c.down, 10, 20);
        engine.run_frame(false);
        EXPECT_EQ(engine.input().pointer_pressed(), c.pressed);
        EXPECT_EQ(engine.input().pointer_held(), c.held);
        EXPECT_EQ(engine.input().pointer_released(), c.released);
    }
    backend.press_key(kKeyBack);
    engine.run_frame(false);
    EXPECT_TRUE(engine.input().key_pressed(kKeyBack));
    engine.run_frame(false);
    EXPECT_FALSE(engine.input().key_pressed(kKeyBack));
}

// A period is 1000000 / 60 us with its remainder carried: 16666 or 16667 us, and whole seconds exactly.
TEST(FramePeriods, CarryTheRemainder) {
    struct Case {
        std::uint64_t first, count;
        std::int64_t us;
    };
    // Each value is the difference of two rounded-down times. From period 1, one period is 33333 -
    // 16666 = 16667 and two are 50000 - 16666 = 33334. Three periods are 50000 from any start, as
    // in {7, 3}: 166666 - 116666.
    const Case cases[] = {{0, 1, 16666}, {1, 1, 16667}, {2, 1, 16667}, {0, 2, 33333}, {1, 2, 33334},
                          {2, 2, 33333}, {0, 3, 50000},  {7, 3, 50000}, {0, 60, 1000000}, {123457, 60, 1000000}};
    for (const Case& c : cases)
        EXPECT_EQ(frame_periods_us(c.first, c.count), c.us) << c.first << " + " << c.count;
}

// A stalled frame counts as two periods, so three stalled frames add up to exactly 50 ms times two; a short
// one counts as itself; and the clock a test does not set runs at exactly 60 frames a second.
TEST_F(EngineInstances, FrameDeltaIsClampedToTwoFramePeriodsAsTheClockRuns) {
    for (int i = 0; i < 60; ++i) engine.run_frame(false);
    EXPECT_EQ(backend.now_us(), 1000000);
    backend.set_step_us(1000000);
    std::int64_t stalled = 0;
    for (int i = 0; i < 3; ++i) {
        engine.run_frame(false);
        // Either value is right, depending on where the clock stands in the cycle of 16666, 16667,
        // 16667. Over three frames the remainders even out: six periods make 100000, where a fixed
        // limit of 33333 would give 99999.
        EXPECT_TRUE(engine.delta_us() == 33333 || engine.delta_us() == 33334) << engine.delta_us();
        stalled += engine.delta_us();
    }
    EXPECT_EQ(stalled, 100000);
    backend.set_step_us(5000);
    engine.run_frame(false);
    EXPECT_EQ(engine.delta_us(), 5000);
}

// The program's pacing asks for frame k at k periods from its origin, never drifting from 60 a second.
TEST_F(EngineInstances, PacingKeepsExactlySixtyFramesASecond) {
    for (int i = 0; i < 61; ++i) engine.wait_for_next_frame();
    // After 61 calls the target is 1016666 us. Adding 16666 us each time would give 1016626,
    // already 40 us early.
    EXPECT_EQ(backend.last_wait_until_us(), 1000000 + frame_periods_us(0, 1));
}

TEST_F(EngineInstances, AsyncEventsArriveBetweenFrames) {
    class Listener : public Instance {
    public:
        int seen = 0;
        void on_async(const AsyncEvent& e) override { seen += e.data.value("n", 0); }
    };
    auto a = engine.create<Listener>(0, 0, 0);
    auto b = engine.create<Listener>(0, 0, 0);
    // The first event names a as its receiver and reaches it alone; kNoInstance sends the second
    // to both. Posting only queues them, so a still reads 0 until the next frame, then 5 + 1 = 6,
    // while b reads 1.
    engine.post_async({"reward", {{"n", 5}}, a.id});
    engine.post_async({"all", {{"n", 1}}, kNoInstance});
    EXPECT_EQ(test::must(engine.get(a)).seen, 0);
    engine.run_frame(false);
    EXPECT_EQ(test::must(engine.get(a)).seen, 6);
    EXPECT_EQ(test::must(engine.get(b)).seen, 1);
}

} // namespace
} // namespace kl
