// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "shell/main_big_scroll.h"
#include "tests/shell/shell_test_util.h"

using namespace quorin;
using namespace quorin::shell;

namespace {

// Checks how opening and closing change the local scale of the objects handed to the scroll
// component, singly and as a list. Each test starts from a freshly loaded scene with the component
// on its own object beside plain objects A, B and C, and compares the scales read back through the
// harness.
struct BigScroll : ::testing::Test {
    Harness h = shell_test::one_scene([](Scene& s) {
        s.create("Scroll").add<Main_Big_Scroll>();
        for (const char* n : {"A", "B", "C"}) s.create(n);
    });
    void SetUp() override { ASSERT_TRUE(h.load("test")); }
    Main_Big_Scroll& scroll() { return h.get<Main_Big_Scroll>("Scroll"); }
    Vec3 scale(const char* n) { return h.object(n).transform().local_scale(); }
};

void expect_scale(Vec3 s, float x, float y, float z) {
    EXPECT_FLOAT_EQ(s.x, x);
    EXPECT_FLOAT_EQ(s.y, y);
    EXPECT_FLOAT_EQ(s.z, z);
}

TEST_F(BigScroll, OpenAndCloseOneObject) {
    scroll().ScaleOpen(h.object("A"));
    expect_scale(scale("A"), 0.95f, 0.95f, 0);
    expect_scale(scale("B"), 1, 1, 1);
    scroll().ScaleClose(h.object("A"));
    expect_scale(scale("A"), 0, 0, 0);
}

TEST_F(BigScroll, ListsSkipMissingEntries) {
    Main_Big_Scroll::ObjectList list{h.object("A"), Ref<SceneObject>(), h.object("B"), h.object("C")};
    // The list was filled before this, so it now holds an empty reference and one to an object
    // since destroyed; C after them shows that the walk goes on past both.
    h.object("B").destroy();
    h.frame();
    scroll().ScaleOpen(list);
    expect_scale(scale("A"), 0.95f, 0.95f, 0);
    expect_scale(scale("C"), 0.95f, 0.95f, 0);
    scroll().ScaleClose(list);
    expect_scale(scale("A"), 0, 0, 0);
    expect_scale(scale("C"), 0, 0, 0);
    EXPECT_TRUE(h.engine().log().lines().empty());
}

}  // namespace
