// SPDX-License-Identifier: Apache-2.0
#pragma once
// A letter-arranging scene in the harness, with helpers to find tiles by their place in the
// expected order, drag them along chosen paths and check that no tile is lost or doubled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_list.h"
#include "exercises/drag/drag_game.h"
#include "exercises/drag/drop_game.h"
#include "platform/audio/audio_system.h"
#include "platform/testing/harness.h"
#include "tests/support/app_harness.h"
#include "platform/ui/text.h"

namespace arrange_test {

using namespace quorin;

inline std::string name(const char* family, int n) { return family + std::to_string(n); }

struct ArrangeScene {
    quorin::test_support::AppHarness h;
    explicit ArrangeScene(const std::string& scene, std::uint64_t seed = 5) : h(seed) {
        EXPECT_TRUE(h.load(scene));
        audio(h.engine()).take_played();
    }

    drag::arrange::ArrangeChecker& checker() { return h.get<drag::arrange::ArrangeChecker>("Controller"); }
    SceneObject& tile(int n) { return h.object(name("Tile", n)); }
    drag::DragGame& drag_game(int n) { return tile(n).require<drag::DragGame>(); }
    std::string letter(int n) { return tile(n).require<Text>().text(); }
    Vec3 pos(const std::string& ref) { return h.object(ref).transform().position(); }
    std::string container(int n) {
        SceneObject* p = tile(n).parent();
        return p ? p->name() : "";
    }

    // The tile of row r (0..2) that belongs in column k of its row.
    int tile_for(int r, int k) {
        char want = checker().Answer[r][k];
        for (int n = 5 + 4 * r; n <= 8 + 4 * r; ++n) {
            std::string t = letter(n);
            if (t.size() == 1 && (t[0] == want || t[0] + 32 == want)) return n;
        }
        ADD_FAILURE() << "no tile for row " << r << " column " << k;
        return 5;
    }
    // The slot for row r, column k.
    static std::string slot(int r, int k) { return name("Blue", 5 + 4 * r + k); }

    // Drops every tile into its right slot, leaving out the `leave` last ones (in row order).
    void solve(int leave = 0) {
        int todo = 12 - leave;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4 && todo > 0; ++k, --todo)
                EXPECT_TRUE(h.drag(name("Tile", tile_for(r, k)), pos(slot(r, k))));
    }

    // A drag along world points, one frame each: begin, moves, end.
    void drag_path(const std::vector<std::string>& tiles, const std::vector<Vec3>& points, bool touch = true) {
        Engine& e = h.engine();
        auto send = [&](EventTrigger::Kind kind) {
            for (const auto& t : tiles)
                if (auto* trigger = h.object(t).get<EventTrigger>()) trigger->deliver(kind);
        };
        Vec3 start = Camera::world_to_screen(e.screen(), pos(tiles.front()));
        e.post_input([&, start] {
            e.pointer().touch_count = touch ? 1 : 0;
            e.pointer().touch_position = {start.x, start.y};
            send(EventTrigger::Kind::begin_drag);
        });
        h.frame();
        for (Vec3 p : points) {
            Vec3 s = Camera::world_to_screen(e.screen(), p);
            e.post_input([&, s] {
                e.pointer().touch_position = {s.x, s.y};
                send(EventTrigger::Kind::drag);
            });
            h.frame();
        }
        e.post_input([&] {
            send(EventTrigger::Kind::end_drag);
            e.pointer().touch_count = 0;
        });
        h.frame();
    }

    // Every tile lies in exactly one holder or slot, at rest there, and no container holds two.
    void expect_intact() {
        for (int n = 5; n <= 16; ++n) {
            int copies = 0;
            h.engine().scene()->visit([&](SceneObject& o) { copies += o.name() == name("Tile", n); });
            EXPECT_EQ(copies, 1) << "Tile" << n;
            SceneObject* p = tile(n).parent();
            ASSERT_NE(p, nullptr) << "Tile" << n << " has no container";
            bool holder = p->name().rfind("Orange", 0) == 0;
            EXPECT_TRUE(holder || p->name().rfind("Blue", 0) == 0) << p->name();
            EXPECT_EQ(p->child_count(), 1u) << p->name();
            Vec3 at = tile(n).transform().position();
            Vec3 rest = p->transform().position();
            EXPECT_NEAR(at.x, rest.x, 1e-4) << "Tile" << n;
            EXPECT_NEAR(at.y, rest.y, 1e-4) << "Tile" << n;
        }
    }

    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (auto& p : audio(h.engine()).take_played()) out.push_back(p.object + ":" + p.clip);
        return out;
    }
};

}  // namespace arrange_test
