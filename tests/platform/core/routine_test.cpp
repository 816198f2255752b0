// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"

using namespace quorin;

namespace {
// Checks when routines resume and when they end, using a component whose routines leave their
// progress in a counter. The small starter methods hand a routine to the scheduler under a name,
// and the tests then step frames and read the counter, the clock and the scheduler's size. A
// routine runs at once up to its first wait, so the counter has moved before any frame is stepped.
// The harness steps a sixtieth of a second per frame, which the frame counts are based on.
class Waiter : public Component {
public:
    QUORIN_COMPONENT(Waiter)
    int stage = 0;
    std::int64_t resumed_frame = -1;
    Routine WaitThen(double s) {
        stage = 1;
        co_await wait_seconds(s);
        stage = 2;
        resumed_frame = engine().clock().frame();
    }
    // Counts before it waits, so the counter is one more than the number of frames stepped since
    // the start.
    Routine EveryFrame() {
        while (true) {
            ++stage;
            co_await next_frame();
        }
    }
    // The lookup throws, so the last line is not reached and the counter keeps its 0.
    Routine Fails() {
        co_await next_frame();
        find("missing");
        stage = 99;
    }
    // The flag is held by reference, so the caller's variable has to live as long as the routine
    // may check it.
    Routine Until(const bool& flag) { co_await wait_until([&flag] { return flag; }); }
    void go(double s) { start_routine(WaitThen(s), "WaitThen"); }
    void until(const bool& flag) { start_routine(Until(flag), "Until"); }
    void loop() { start_routine(EveryFrame(), "EveryFrame"); }
    void fail() { start_routine(Fails(), "Fails"); }
};

struct Routines : ::testing::Test {
    Harness h{{{"s", [](Scene& s) { s.create("w").add<Waiter>(); }}, {"t", [](Scene&) {}}}};
    Waiter* w = nullptr;
    void SetUp() override {
        h.load("s");
        w = &h.get<Waiter>("w");
    }
};
}  // namespace

TEST_F(Routines, WaitSecondsResumesOnTheFrameTheTimeIsReachedAndNotBefore) {
    h.frame();  // start in a frame, as a win trigger does
    const auto start = h.engine().clock().frame();
    w->go(0.3);
    EXPECT_EQ(w->stage, 1);  // ran at once up to its wait
    // 17 frames are 0.283 seconds, just short of 0.3; the eighteenth reaches it.
    h.frame(17);
    EXPECT_EQ(w->stage, 1);
    h.frame();
    EXPECT_EQ(w->stage, 2);
    EXPECT_EQ(w->resumed_frame, start + 18);
}

TEST_F(Routines, TheNextDeadlineIsTheEarliestTimedWait) {
    Scheduler& s = h.engine().scheduler();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(s.next_deadline(), inf);
    bool flag = false;
    w->until(flag);
    EXPECT_EQ(s.next_deadline(), inf) << "a condition is only known by checking it";
    h.frame();
    const double start = h.engine().clock().time();
    w->go(0.3);
    // The deadline is a point on the engine's clock, not the time left, so it stays the same while
    // the frames pass.
    EXPECT_DOUBLE_EQ(s.next_deadline(), start + 0.3);
    h.frame(17);
    EXPECT_EQ(w->stage, 1);
    EXPECT_DOUBLE_EQ(s.next_deadline(), start + 0.3);
    EXPECT_GT(s.next_deadline(), h.engine().clock().time());
    h.frame();
    EXPECT_EQ(w->stage, 2);
    // The routine waiting on the flag is still there, but it has no time to report, so the result
    // is infinite again.
    EXPECT_EQ(s.next_deadline(), inf);
    w->loop();
    EXPECT_LE(s.next_deadline(), h.engine().clock().time()) << "waiting for the next frame is due at once";
}

TEST_F(Routines, EveryWaitLastsAtLeastOneFrame) {
    // The time is already reached when the wait begins, yet the routine gives way until the next
    // frame.
    w->go(0);
    EXPECT_EQ(w->stage, 1);
    h.frame();
    EXPECT_EQ(w->stage, 2);
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    w->loop();
    EXPECT_EQ(w->stage, 1);
    h.frame(3);
    EXPECT_EQ(w->stage, 4);
}

TEST_F(Routines, EndWithTheirComponent) {
    w->go(1);
    w->loop();
    EXPECT_EQ(h.engine().scheduler().size(), 2u);
    // One routine has a second to wait and the other never ends by itself, so both can only go
    // with their component, by the end of the next frame.
    h.object("w").destroy();
    h.frame();
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

TEST_F(Routines, EndWithTheirScene) {
    w->go(1);
    h.load("t");
    // Checked right after the load, without a frame between: the old scene's routines are gone
    // once the new scene is in place.
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
    h.wait(2);  // nothing dangles
}

TEST_F(Routines, AFailureEndsTheRoutineAndIsLogged) {
    w->fail();
    h.engine().log().take();
    h.frame();
    EXPECT_EQ(w->stage, 0);
    auto lines = h.engine().log().take();
    // Exactly one line, naming component and routine, and the failed routine has left the
    // scheduler.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Waiter.Fails"), std::string::npos);
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
}
