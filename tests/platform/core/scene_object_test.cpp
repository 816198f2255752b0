// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

using namespace quorin;

namespace {
// These tests pin down how scene objects are found, nested, switched off, moved between parents
// and destroyed, and how components are looked up on them. The fixture loads one scene with an
// empty builder, so each test starts without objects of its own and builds the small tree it
// needs. Lookups come in two kinds: find and get answer null when nothing matches, while require
// and child throw EngineError.
struct SceneFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.set_build_list({{"test", [](Scene&) {}}});
        engine.load_scene_now(0);
        // Taken after the load, since the scene to test is the one that the load put in place.
        scene = engine.scene();
    }
};
}  // namespace

// The inactive X under A comes before the root X: a parent's children are visited before the next
// root.
TEST_F(SceneFixture, FindTakesFirstInHierarchyOrderActiveOrNot) {
    SceneObject& a = scene->create("A");
    SceneObject& hidden = a.add_child("X");
    hidden.set_active(false);
    scene->create("X");
    EXPECT_EQ(scene->find("X"), &hidden);
    EXPECT_EQ(scene->find("missing"), nullptr);
    EXPECT_THROW(scene->require("missing"), EngineError);
}

TEST_F(SceneFixture, ChildrenByIndexAndName) {
    SceneObject& p = scene->create("P");
    p.add_child("First");
    p.add_child("Text");
    EXPECT_EQ(p.child(1).name(), "Text");
    EXPECT_EQ(&p.child("Text"), &p.child(1));
    EXPECT_EQ(p.child(1).sibling_index(), 1);
    // Two children have indices 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(p.child(2), EngineError);
    EXPECT_THROW(p.child("Nope"), EngineError);
}

TEST_F(SceneFixture, ActiveInHierarchyFollowsAncestors) {
    SceneObject& p = scene->create("P");
    SceneObject& c = p.add_child("C");
    p.set_active(false);
    // Switching off the parent leaves the child's own flag alone; only the combined state changes.
    EXPECT_TRUE(c.active_self());
    EXPECT_FALSE(c.active_in_hierarchy());
}

TEST_F(SceneFixture, ReparentKeepsWorldPositionAndDetachMakesRoots) {
    SceneObject& canvas = scene->create_canvas();
    SceneObject& holder = canvas.add_child("Holder");
    holder.transform().place({216, 108}, {100, 100});
    SceneObject& tile = holder.add_child("Tile");
    tile.transform().place({108, 0}, {50, 50});
    Vec3 before = tile.transform().position();
    // Canvas units add up and are divided by 108: x is (216 + 108) / 108 = 3 and y is 108 / 108 =
    // 1.
    EXPECT_FLOAT_EQ(before.x, 3.0f);
    EXPECT_FLOAT_EQ(before.y, 1.0f);
    SceneObject& slot = canvas.add_child("Slot");
    slot.transform().place({-540, 0}, {100, 100});
    tile.set_parent(&slot);
    EXPECT_EQ(tile.parent(), &slot);
    EXPECT_EQ(holder.child_count(), 0u);
    EXPECT_NEAR(tile.transform().position().x, 3.0f, 1e-5);
    EXPECT_NEAR(tile.transform().position().y, 1.0f, 1e-5);
    slot.detach_children();
    EXPECT_EQ(tile.parent(), nullptr);
    EXPECT_EQ(scene->find("Tile"), &tile);  // still in the scene, as a root
    EXPECT_NEAR(tile.transform().position().x, 3.0f, 1e-5);
    SceneObject& inner = holder.add_child("Inner");
    // Inner is a child of holder, so this would close a cycle in the tree.
    EXPECT_THROW(holder.set_parent(&inner), EngineError);
}

TEST_F(SceneFixture, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject& o = scene->create("Gone");
    o.add_child("Kid");
    Ref<SceneObject> ref(o);
    o.destroy();
    EXPECT_TRUE(ref.alive());  // still there for the rest of this frame
    // The step ends the frame, which removes the object together with its child.
    engine.step(1.0 / 60);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(scene->find("Gone"), nullptr);
    EXPECT_EQ(scene->find("Kid"), nullptr);
    // A dead reference throws on use instead of reaching a freed object.
    EXPECT_THROW(ref->name(), EngineError);
}

TEST_F(SceneFixture, MissingComponentIsAnEngineError) {
    SceneObject& o = scene->create("Plain");
    EXPECT_EQ(o.get<Text>(), nullptr);
    EXPECT_THROW(o.require<Text>(), EngineError);
    o.add<Text>();
    EXPECT_NO_THROW(o.require<Text>());
    EXPECT_EQ(o.component_named("Text"), o.get<Text>());
}

TEST_F(SceneFixture, AMissingComponentIsNamedAsWritten) {
    SceneObject& o = scene->create("Label");
    try {
        o.require<Text>();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "object \"Label\" has no component Text");
    }
}
