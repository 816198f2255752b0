// SPDX-License-Identifier: Apache-2.0
// Judging the rows, the win sequence and what the tiles do after it.
#include "arrange_fixture.h"

using namespace quorin::drag;

using namespace arrange_test;

namespace {
// Solves the three rows of four slots and checks when the win comes, what follows it and what the
// tiles still accept. The checker holds one result for each slot; with all twelve right it sets
// final and progress, shows the banner, and the cheer and the reload follow on timers. solve(n)
// leaves the last n tiles for the test to place, and played() hands over the sounds since the last
// call, so calling it beforehand clears the way for a count.
const char* const kScenes[] = {"DropGame", "DropGame_AtoZ"};

int cheers(const std::vector<std::string>& played) {
    int n = 0;
    // rfind with start 0 can match at the beginning only, so this is a prefix test; the resulting
    // bool adds 0 or 1.
    for (const auto& p : played) n += p.rfind("very good:", 0) == 0;
    return n;
}
}  // namespace

TEST(ArrangeWin, TwelveRightSlotsWinOnceCheerAfterATenthAndReloadAtThreeSeconds) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        ArrangeScene s(scene);
        s.solve(1);
        EXPECT_FALSE(s.h.object("Win").active_self());
        EXPECT_FALSE(s.checker().final);
        EXPECT_EQ(s.checker().progress(), 0);
        s.played();
        // The last tile: its release frame runs the win.
        EXPECT_TRUE(s.h.drag(name("Tile", s.tile_for(2, 3)), s.pos(ArrangeScene::slot(2, 3))));
        EXPECT_TRUE(s.h.object("Win").active_self());
        EXPECT_TRUE(s.checker().final);
        EXPECT_EQ(s.checker().progress(), 1);
        // The Ref goes dead when its object is destroyed, which tells a real reload from a banner
        // that was merely hidden.
        Ref<SceneObject> banner(s.h.object("Win"));

        s.h.frame(5);  // 0.083 s
        EXPECT_EQ(cheers(s.played()), 0);
        s.h.frame();  // 0.1 s
        EXPECT_EQ(cheers(s.played()), 1);
        // Frames are counted from the release at 60 a second: 5 + 1 brought the cheer at 6 / 60 =
        // 0.1 s, 173 more reach frame 179, and the next is 180 / 60 = 3 s.
        s.h.frame(179 - 6);  // 2.983 s: still the solved exercise
        EXPECT_TRUE(banner.alive());
        EXPECT_EQ(cheers(s.played()), 0);
        EXPECT_TRUE(s.checker().final);
        s.h.frame();  // 3 s: reloaded with a new deal, every tile home
        EXPECT_FALSE(banner.alive());
        EXPECT_FALSE(s.h.object("Win").active_self());
        EXPECT_EQ(s.checker().progress(), 0);
        for (int n = 5; n <= 16; ++n) EXPECT_EQ(s.container(n), name("Orange", n));
    }
}

TEST(ArrangeWin, EveryTileSlottedButOneRowOutOfOrderIsNoWin) {
    ArrangeScene s("DropGame", 8);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) {
            // Four columns have no middle one, so turning the row round moves each of its tiles:
            // 0, 1, 2, 3 become 3, 2, 1, 0.
            int column = r == 1 ? 3 - k : k;  // the middle row backwards
            EXPECT_TRUE(s.h.drag(name("Tile", s.tile_for(r, k)), s.pos(ArrangeScene::slot(r, column))));
        }
    s.h.frame(10);
    EXPECT_FALSE(s.checker().final);
    EXPECT_FALSE(s.h.object("Win").active_self());
    const auto& check = s.checker().check;
    // Results run row by row, so the middle row is 4 to 7, and Blue<k> has index k - 5.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(check[i], i < 4 || i >= 8) << i;
    // Swapping the row's outer tiles leaves only the inner two wrong.
    int first = s.tile_for(1, 0), last = s.tile_for(1, 3);
    // The first tile lies in Blue12 and the last in Blue9. A taken slot accepts no tile, so one
    // has to go back to its holder before the two can change places. check is a reference and
    // shows the new results afterwards.
    EXPECT_TRUE(s.h.drag(name("Tile", first), {0, -4.6f, 0}));
    EXPECT_TRUE(s.h.drag(name("Tile", last), s.pos("Blue12")));
    EXPECT_TRUE(s.h.drag(name("Tile", first), s.pos("Blue9")));
    EXPECT_FALSE(check[5] || check[6]);
    EXPECT_TRUE(check[4] && check[7]);
}

TEST(ArrangeWin, AfterTheWinTilesIgnoreThePointerAndStayPut) {
    ArrangeScene s("DropGame_AtoZ", 4);
    s.solve();
    ASSERT_EQ(s.checker().progress(), 1);
    s.played();
    for (int n = 5; n <= 16; ++n) {
        std::string was = s.container(n);
        EXPECT_FALSE(s.h.drag(name("Tile", n), {0, -4.6f, 0}));
        EXPECT_FALSE(s.h.tap(name("Tile", n)));
        EXPECT_EQ(s.container(n), was);
    }
    s.drag_path({"Tile5", "Tile9"}, {s.pos("Blue16"), {40, 0, 0}});
    s.expect_intact();
    EXPECT_TRUE(s.checker().final);
    std::vector<std::string> played = s.played();
    EXPECT_EQ(cheers(played), 1);
    EXPECT_EQ(played.size(), 1u);  // no tile spoke
    s.h.wait(3.0);
    EXPECT_EQ(s.checker().progress(), 0);  // a new exercise
}

TEST(ArrangeWin, ATileHeldWhenTheWinComesLiesBackInItsSlot) {
    ArrangeScene s("DropGame", 12);
    s.solve(1);
    int held = s.tile_for(0, 0);
    int last = s.tile_for(2, 3);
    Engine& e = s.h.engine();
    auto trigger = [&](int n) -> EventTrigger& { return s.tile(n).require<EventTrigger>(); };
    Vec3 from = Camera::world_to_screen(e.screen(), s.pos(name("Tile", last)));
    Vec3 to = Camera::world_to_screen(e.screen(), s.pos(ArrangeScene::slot(2, 3)));
    // Two fingers' worth: both tiles picked up, both carried, only the last one let go.
    e.post_input([&] {
        // Both tiles read the one shared pointer, so they are carried to the same place. The held
        // tile is in the air when the win comes, and still counts for its slot.
        e.pointer().touch_count = 1;
        e.pointer().touch_position = {from.x, from.y};
        trigger(held).deliver(EventTrigger::Kind::begin_drag);
        trigger(last).deliver(EventTrigger::Kind::begin_drag);
    });
    s.h.frame();
    e.post_input([&] {
        e.pointer().touch_position = {to.x, to.y};
        trigger(held).deliver(EventTrigger::Kind::drag);
        trigger(last).deliver(EventTrigger::Kind::drag);
    });
    s.h.frame();
    e.post_input([&] { trigger(last).deliver(EventTrigger::Kind::end_drag); });
    s.h.frame();
    ASSERT_EQ(s.checker().progress(), 1);
    s.h.frame();
    // The win has switched the trigger off, so the held tile never gets its release. It has to be
    // put back without one.
    EXPECT_FALSE(trigger(held).deliver(EventTrigger::Kind::end_drag));
    s.h.frame();
    EXPECT_EQ(s.container(held), ArrangeScene::slot(0, 0));
    s.expect_intact();
}

TEST(ArrangeWin, MenuButtonLeavesAtOnceAlsoDuringTheWinWait) {
    ArrangeScene s("DropGame");
    s.solve();
    ASSERT_EQ(s.checker().progress(), 1);
    s.h.wait(1.0);
    EXPECT_TRUE(s.h.tap("Menu"));
    EXPECT_EQ(s.h.engine().scene()->name(), "menu");
    // The second wait outlasts what was left of the three seconds, so a reload still pending from
    // the old scene would show here.
    s.h.wait(3.0);
    EXPECT_EQ(s.h.engine().scene()->name(), "menu");
}
