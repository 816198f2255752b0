// SPDX-License-Identifier: Apache-2.0
// Dragging letter tiles into slots: where a released tile goes, and rough handling that must
// never lose or double a tile.
#include "arrange_fixture.h"
#include "platform/core/random.h"

using namespace quorin::drag;

using namespace arrange_test;

namespace {
// Drags letter tiles over slots and checks where each one ends up. Tile n starts in the holder
// Orange<n>; after a release it sits either in a slot Blue<k> or back in that holder, and the two
// expect_ helpers check the container together with the position. Tests use h.drag for a single
// drag to one point, and s.drag_path for several way points, several tiles or a drag without a
// touch. The fixture is built anew for each test, but drags inside a test build on one another, so
// their order matters.
struct Drag : ::testing::Test {
    ArrangeScene s{"DropGame"};
    Harness& h = s.h;
    Vec3 between(const std::string& a, const std::string& b) { return (s.pos(a) + s.pos(b)) * 0.5f; }
    // Home means three things at once: in its own holder, exactly at the holder's origin, and not
    // marked as staying. A tile with a stale isStay fails here even when its container is right.
    void expect_home(int n) {
        EXPECT_EQ(s.container(n), name("Orange", n));
        EXPECT_EQ(s.tile(n).transform().anchored_position(), (Vec2{0, 0}));
        EXPECT_FALSE(s.drag_game(n).isStay);
    }
    void expect_in(int n, const std::string& slot) {
        EXPECT_EQ(s.container(n), slot);
        Vec3 at = s.tile(n).transform().position();
        EXPECT_NEAR(at.x, s.pos(slot).x, 1e-4);
        EXPECT_NEAR(at.y, s.pos(slot).y, 1e-4);
    }
};
}  // namespace

TEST_F(Drag, IntoAFreeSlotOfItsRowEachEdition) {
    for (const char* scene : {"DropGame", "DropGame_AtoZ"}) {
        ArrangeScene e(scene);
        // Tile6 and Blue8 both belong to 5..8, Tile16 and Blue13 to 13..16: a drop needs the same
        // row, not the same number.
        EXPECT_TRUE(e.h.drag("Tile6", e.pos("Blue8")));
        EXPECT_EQ(e.container(6), "Blue8");
        EXPECT_TRUE(e.drag_game(6).isStay);
        EXPECT_TRUE(e.h.drag("Tile16", e.pos("Blue13")));
        EXPECT_EQ(e.container(16), "Blue13");
        e.expect_intact();
    }
}

TEST_F(Drag, OverASlotOfAnotherRowGoesBackToTheHolder) {
    for (const char* slot : {"Blue9", "Blue16"}) {
        EXPECT_TRUE(h.drag("Tile5", s.pos(slot)));
        expect_home(5);
    }
    EXPECT_TRUE(h.drag("Tile14", s.pos("Blue6")));
    expect_home(14);
    s.expect_intact();
}

// One world unit is 108 canvas units: 107.5 / 108 is about 0.995 and 108.5 / 108 about 1.005, so
// the two offsets sit just either side of the limit. base is kept so that the second offset is
// measured from the row and not from the first offset.
TEST_F(Drag, RowHeightLimitIsStrictlyUnderOneWorldUnit) {
    SceneObject& slot = h.object("Blue6");
    Vec2 base = slot.transform().anchored_position();
    slot.transform().set_anchored_position({base.x, base.y + 107.5f});  // 0.995 units above the row
    EXPECT_TRUE(h.drag("Tile5", s.pos("Blue6")));
    EXPECT_EQ(s.container(5), "Blue6");
    EXPECT_TRUE(h.drag("Tile5", {0, -4.6f, 0}));
    expect_home(5);
    slot.transform().set_anchored_position({base.x, base.y + 108.5f});  // 1.005 units above
    EXPECT_TRUE(h.drag("Tile5", s.pos("Blue6")));
    expect_home(5);
}

TEST_F(Drag, OverATakenSlotGoesBackUnlessStillOverAFreeOne) {
    EXPECT_TRUE(h.drag("Tile5", s.pos("Blue5")));
    EXPECT_TRUE(h.drag("Tile6", s.pos("Blue5")));
    expect_home(6);
    expect_in(5, "Blue5");
    // Half over the taken slot and half over the free one next to it.
    EXPECT_TRUE(h.drag("Tile6", between("Blue5", "Blue6")));
    expect_in(6, "Blue6");
    expect_in(5, "Blue5");
    s.expect_intact();
}

TEST_F(Drag, FromASlotToNowhereGoesToTheHolderNotTheSlot) {
    EXPECT_TRUE(h.drag("Tile7", s.pos("Blue5")));
    EXPECT_TRUE(h.drag("Tile7", {0, -4.6f, 0}));
    expect_home(7);
    // The container's name tells where the tile went; this tells that the slot really let go of
    // it.
    EXPECT_EQ(h.object("Blue5").child_count(), 0u);
    // Released again over its own slot without leaving it: it stays.
    EXPECT_TRUE(h.drag("Tile7", s.pos("Blue5")));
    s.drag_path({"Tile7"}, {s.pos("Blue5") + Vec3{0.1f, 0.1f, 0}});
    expect_in(7, "Blue5");
}

TEST_F(Drag, MovingAcrossTwoFreeSlotsDropsIntoTheOneStillUnder) {
    // Onto Blue5, across onto Blue6 (touching both for a moment), off Blue5.
    s.drag_path({"Tile5"}, {s.pos("Blue5"), between("Blue5", "Blue6"), s.pos("Blue6")});
    expect_in(5, "Blue6");
    // And back: Blue6 is left last, Blue5 is under the tile.
    s.drag_path({"Tile5"}, {between("Blue5", "Blue6"), s.pos("Blue5")});
    expect_in(5, "Blue5");
    // Onto Blue7, touching Blue8, back onto Blue7 only.
    s.drag_path({"Tile6"}, {s.pos("Blue7"), between("Blue7", "Blue8"), s.pos("Blue7")});
    expect_in(6, "Blue7");
    s.expect_intact();
}

TEST_F(Drag, WithoutATouchTheTileDoesNotMove) {
    Vec3 before = s.tile(5).transform().position();
    Engine& e = h.engine();
    // The events are delivered inside a posted input step, which the following h.frame() runs. The
    // touch count is set to 0 before begin_drag, so the handler finds no finger down; the mouse
    // position given later must not carry the tile either.
    e.post_input([&] {
        e.pointer().touch_count = 0;
        s.tile(5).require<EventTrigger>().deliver(EventTrigger::Kind::begin_drag);
    });
    h.frame();
    for (int i = 0; i < 3; ++i) {
        e.post_input([&] {
            e.pointer().mouse_position = {1500, 800};
            s.tile(5).require<EventTrigger>().deliver(EventTrigger::Kind::drag);
        });
        h.frame();
        EXPECT_EQ(s.tile(5).transform().position(), before);
    }
    s.drag_path({"Tile5"}, {s.pos("Blue5")}, /*touch*/ false);
    expect_home(5);
}

TEST_F(Drag, ATapSpeaksTheTilesLetter) {
    std::string letter = s.letter(9);
    // The expected sound is the capital even for a lower-case tile: 'c' is 99, and 99 - 32 = 67 is
    // 'C'.
    std::string spoken(1, static_cast<char>(letter[0] >= 'a' ? letter[0] - 32 : letter[0]));
    EXPECT_TRUE(h.tap("Tile9"));
    EXPECT_EQ(s.played(), std::vector<std::string>{"Tile9:" + spoken});
}

TEST_F(Drag, ReleasedOutsideTheScreenGoesHome) {
    for (Vec3 far : {Vec3{40, 40, 0}, Vec3{-40, -3, 0}, Vec3{0, -60, 0}}) {
        EXPECT_TRUE(h.drag("Tile8", far));
        expect_home(8);
    }
    // Once more from a slot, because a tile that fell back into its last slot would go unnoticed
    // in the tries from the holder.
    EXPECT_TRUE(h.drag("Tile8", s.pos("Blue8")));
    EXPECT_TRUE(h.drag("Tile8", {99, 0, 0}));
    expect_home(8);
    s.expect_intact();
}

TEST_F(Drag, TwoTilesDraggedAtOnceIntoOneSlot) {
    s.drag_path({"Tile5", "Tile6"}, {s.pos("Blue7")});
    EXPECT_EQ(s.container(5), "Blue7");
    expect_home(6);
    s.expect_intact();
    // The tile in the slot and another one at once, off to a free slot.
    s.drag_path({"Tile5", "Tile8"}, {s.pos("Blue6")});
    EXPECT_EQ(s.container(5), "Blue6");
    expect_home(8);
    s.expect_intact();
}

TEST_F(Drag, ReleasedOverAnotherTileGoesHome) {
    EXPECT_TRUE(h.drag("Tile6", s.pos("Blue5")));
    EXPECT_TRUE(h.drag("Tile5", s.tile(6).transform().position()));  // onto the tile in a slot
    expect_home(5);
    EXPECT_TRUE(h.drag("Tile7", s.tile(8).transform().position()));  // onto a tile in its holder
    expect_home(7);
    expect_in(6, "Blue5");
    s.expect_intact();
}

TEST_F(Drag, RandomRoughHandlingNeverLosesOrDoublesATile) {
    Random random(99);
    // Gives whole hundredths from -half to half. The range leaves out its upper bound, hence the +
    // 1: coord(12) runs from -12.00 to 12.00.
    auto coord = [&](int half) { return static_cast<float>(random.range(-half * 100, half * 100 + 1)) / 100.0f; };
    h.engine().log().take();
    for (int i = 0; i < 150; ++i) {
        std::vector<std::string> tiles{name("Tile", random.range(5, 17))};
        if (random.range(0, 4) == 0) tiles.push_back(name("Tile", random.range(5, 17)));
        std::vector<Vec3> path;
        for (int p = random.range(1, 5); p > 0; --p) {
            if (random.range(0, 2) == 0) path.push_back(s.pos(name("Blue", random.range(5, 17))));
            else path.push_back({coord(12), coord(7), 0});
        }
        // Both draws may pick the same tile, and one tile cannot be dragged twice at once, so the
        // second is dropped.
        if (tiles.size() == 2 && tiles[0] == tiles[1]) tiles.pop_back();
        s.drag_path(tiles, path, random.range(0, 10) != 0);
        s.expect_intact();
        // Stops at the first bad drag, so that the index names the one that broke the scene and
        // not a later one.
        if (HasFailure()) FAIL() << "after drag " << i;
    }
    EXPECT_TRUE(h.engine().log().take().empty());
}
