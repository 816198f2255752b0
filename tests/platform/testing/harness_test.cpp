// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorin;

namespace {
// Canvas { Row { Cell, Cell(hidden) }, Row { Cell } } and a second root "Row".
void rows(Scene& s) {
    // Roots keep the order of creation: Canvas is root 0 and the lone Row is root 1. The repeated
    // names are deliberate, as the tests tell the objects apart by path and index.
    SceneObject& canvas = s.create("Canvas");
    SceneObject& first = canvas.add_child("Row");
    first.add_child("Cell");
    first.add_child("Cell").set_active(false);
    canvas.add_child("Row").add_child("Cell");
    s.create("Row");
}

struct References : ::testing::Test {
    Harness h{{{"rows", rows}}};
    void SetUp() override { ASSERT_TRUE(h.load("rows")); }
    SceneObject& canvas() { return *h.engine().scene()->roots()[0]; }
};
}  // namespace

TEST_F(References, NamesPathsAndIndexesReachTheObjectsTheyName) {
    SceneObject& first_row = canvas().child(0);
    SceneObject& second_row = canvas().child(1);
    struct Case {
        const char* ref;
        SceneObject* expected;
    } cases[] = {
        {"Canvas", &canvas()},
        {"Row", &first_row},  // the first of that name in hierarchy order
        {"Row/#1", &first_row.child(1)},  // inactive objects are found too
        {"Canvas/#1/Cell", &second_row.child(0)},
        {"/Row", h.engine().scene()->roots()[1]},  // from the roots
        {"/#0/#0/#0", &first_row.child(0)},
    };
    // "Canvas/#1/Cell" finds Canvas, takes its second child, then that child's Cell. A leading
    // slash starts at the roots, so "/Row" is the second root, while plain "Row" finds the one
    // under Canvas first.
    for (const Case& c : cases) EXPECT_EQ(h.resolve(c.ref), c.expected) << c.ref;
}

TEST_F(References, ABadReferenceSaysWhichStepFailed) {
    // An index needs a parent or a leading slash: "#0" alone is looked up as a name. "/Cell" fails
    // because Cell exists only deeper down, not among the roots.
    struct Case {
        const char* ref;
        const char* error;
    } cases[] = {
        {"", "empty object reference"},
        {"Nobody", "no object \"Nobody\""},
        {"Row/#2", "\"Row\" has no child \"#2\""},
        {"Row//Cell", "empty step in \"Row//Cell\""},
        {"/Cell", "\"/\" has no child \"Cell\""},
        {"#0", "no object \"#0\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(h.resolve(c.ref, &error), nullptr) << c.ref;
        EXPECT_EQ(error, c.error) << c.ref;
    }
    // object() throws where resolve() returns null and fills in the message.
    EXPECT_THROW(h.object("Nobody"), EngineError);
}

TEST(HarnessTime, WaitStepsWholeFramesUntilTheTimeHasPassed) {
    int frames = 0;
    // The module's system runs once per stepped frame, so its counter is the number of frames that
    // wait() took.
    Harness h{with(headless_modules(), {.name = "count", .systems = {{"count", [&](Engine&) { ++frames; }}}}),
              {{"empty", [](Scene&) {}}}};
    ASSERT_TRUE(h.load("empty"));
    h.wait(0.3);  // 18 frames of 1/60 s, despite rounding in the sum
    EXPECT_EQ(frames, 18);
    frames = 0;
    h.wait(0.3 + Harness::kFrame / 2);  // just past 18 frames: one more
    EXPECT_EQ(frames, 19);
    frames = 0;
    h.wait(0);
    EXPECT_EQ(frames, 0);
}

TEST(HarnessLoad, ByNameOrDecimalIndexOnly) {
    Harness h{{{"a", [](Scene&) {}}, {"b", [](Scene&) {}}}};
    EXPECT_TRUE(h.load("1"));
    EXPECT_EQ(h.engine().scene()->name(), "b");
    EXPECT_TRUE(h.load("a"));
    EXPECT_EQ(h.engine().scene()->name(), "a");
    // "2" is one past the last index. " 1" and "1x" would pass a lenient number parser as 1, and
    // must not. A refused load leaves the current scene in place.
    for (const char* bad : {"2", "-1", "1x", " 1", "c", ""}) {
        EXPECT_FALSE(h.load(bad)) << bad;
        EXPECT_EQ(h.engine().scene()->name(), "a") << bad;
    }
}
