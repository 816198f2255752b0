// SPDX-License-Identifier: Apache-2.0
// Routines started and killed by other routines while the scheduler is resuming them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"

using namespace quorin;

namespace {

// Counts the routine frames still alive: each routine keeps one Alive in its frame.
struct Alive {
    explicit Alive(int& count) : count_(&count) { ++*count_; }
    Alive(const Alive&) = delete;
    ~Alive() { --*count_; }
    int* count_;
};

class Worker : public Component {
public:
    QUORIN_COMPONENT(Worker)
    using Component::start_routine;
    int frames = 0;   // live routine frames of this worker
    int resumes = 0;  // resumptions of its looping routines
    Routine Loop() {
        Alive alive(frames);
        while (true) {
            co_await next_frame();
            ++resumes;
        }
    }
    // Next frame: starts `n` loops on `target` (enough to move the scheduler's list).
    Routine Spawn(Worker* target, int n) {
        Alive alive(frames);
        co_await next_frame();
        for (int i = 0; i < n; ++i) target->start_routine(target->Loop(), "Loop");
    }
    // Next frame: kills the target's routines, then starts one more on it.
    Routine KillThenStart(Worker* target, bool restart) {
        Alive alive(frames);
        co_await next_frame();
        engine().scheduler().kill_owner(target);
        if (restart) target->start_routine(target->Loop(), "Loop");
        ++resumes;
    }
    // Kills its own routines, itself included, then goes on to its next wait.
    Routine KillSelf() {
        Alive alive(frames);
        co_await next_frame();
        engine().scheduler().kill_owner(this);
        ++resumes;
        co_await next_frame();
        ++resumes;  // never reached
    }
};

struct Scheduling : ::testing::Test {
    Harness h{{{"s", [](Scene& s) {
        s.create("a").add<Worker>();
        s.create("b").add<Worker>();
    }}}};
    Worker* a = nullptr;
    Worker* b = nullptr;
    void SetUp() override {
        ASSERT_TRUE(h.load("s"));
        a = &h.get<Worker>("a");
        b = &h.get<Worker>("b");
    }
    std::size_t running() { return h.engine().scheduler().size(); }
};

}  // namespace

TEST_F(Scheduling, RoutinesStartedDuringAResumeRunAtOnceAndResumeFromTheNextFrame) {
    a->start_routine(a->Spawn(b, 200), "Spawn");
    h.frame();  // Spawn starts 200 loops, each at once up to its first wait
    EXPECT_EQ(b->frames, 200);
    EXPECT_EQ(b->resumes, 0);  // not again in the frame they were started in
    EXPECT_EQ(a->frames, 0);   // Spawn ended
    h.frame();
    EXPECT_EQ(b->resumes, 200);
    EXPECT_EQ(running(), 200u);
}

TEST_F(Scheduling, RoutinesKilledDuringAResumeNeverRunAgainAndAreFreed) {
    // Killed from a routine resumed before them and from one resumed after them.
    for (bool killer_first : {true, false}) {
        SCOPED_TRACE(killer_first);
        ASSERT_TRUE(h.load("s"));
        a = &h.get<Worker>("a");
        b = &h.get<Worker>("b");
        if (killer_first) a->start_routine(a->KillThenStart(b, false), "Kill");
        for (int i = 0; i < 3; ++i) b->start_routine(b->Loop(), "Loop");
        if (!killer_first) a->start_routine(a->KillThenStart(b, false), "Kill");
        h.frame();
        const int resumed_before = b->resumes;
        EXPECT_LE(resumed_before, 3);
        h.frame(3);
        EXPECT_EQ(b->resumes, resumed_before);
        EXPECT_EQ(b->frames, 0);
        EXPECT_EQ(a->resumes, 1);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(Scheduling, ARoutineStartedRightAfterItsOwnerWasKilledKeepsRunning) {
    for (int i = 0; i < 3; ++i) b->start_routine(b->Loop(), "Loop");
    a->start_routine(a->KillThenStart(b, true), "KillThenStart");
    h.frame();
    h.frame();
    const int after_restart = b->resumes;
    h.frame(3);
    EXPECT_EQ(b->resumes, after_restart + 3);  // only the new loop, once a frame
    EXPECT_EQ(b->frames, 1);
    EXPECT_EQ(running(), 1u);
}

TEST_F(Scheduling, ARoutineThatKillsItselfEndsAtItsNextWait) {
    a->start_routine(a->KillSelf(), "KillSelf");
    a->start_routine(a->Loop(), "Loop");
    h.frame();
    EXPECT_EQ(a->resumes, 1);  // KillSelf finished its step; Loop was killed before running
    h.frame(3);
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(a->frames, 0);
    EXPECT_EQ(running(), 0u);
}
