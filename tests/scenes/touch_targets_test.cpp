// Every object a finger can reach on every exercise scene is big enough for a small child and
// clear of the screen edge; the letter grids are the exceptions: the word hunt's cells (a fixed
// 12 rows) and the crossword's cells (at least 90).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_list.h"
#include "platform/core/scene.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "scenes/exercise_table.h"

using namespace quorin;

namespace {

bool reachable(const SceneObject& o) {
    if (!o.active_in_hierarchy()) return false;
    if (const auto* b = o.get<Button>()) return b->interactable;
    return o.get<InputField>() || o.get<EventTrigger>();
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.active_in_hierarchy() || o.transform().local_scale().x == 0) return;
    if (reachable(o)) out.push_back(&o);
    for (SceneObject* c : o.children()) collect(*c, out);
}

// The smallest side a grid cell may have, or 120 for any other target.
float least_side(const SceneObject& o) {
    if (o.parent() && o.parent()->name() == "Puzzle") return 90;
    if (o.name().rfind("Cell", 0) == 0) return 0;  // the word hunt's 12 rows fill the height
    return 120;
}

class TouchTargets : public ::testing::TestWithParam<int> {};

TEST_P(TouchTargets, BigEnoughAndClearOfTheEdges) {
    for (const frame::Exercise& row : scenes::exercise_table()) {
        Harness h(app::build_list(), 4);
        h.engine().set_screen(GetParam(), 1080);
        ASSERT_TRUE(h.load(row.scene));
        h.frame(2);
        const float half_w = h.engine().canvas_width() / 2 * kWorldPerCanvas, half_h = 540 * kWorldPerCanvas;
        const float edge = 40 * kWorldPerCanvas;
        std::vector<SceneObject*> targets;
        for (SceneObject* root : h.engine().scene()->roots()) collect(*root, targets);
        ASSERT_FALSE(targets.empty()) << row.scene;
        for (SceneObject* t : targets) {
            // The instruction label's own geometry is checked with the label.
            if (t->name() == "Instruction") continue;
            SCOPED_TRACE(std::string(row.scene) + " / " + t->name());
            const WorldRect r = world_rect(*t);
            const float side = std::min(r.max.x - r.min.x, r.max.y - r.min.y) / kWorldPerCanvas;
            EXPECT_GE(side + 0.01f, least_side(*t));
            if (least_side(*t) == 0) continue;
            EXPECT_GE(r.min.x, -half_w + edge - 1e-4f);
            EXPECT_LE(r.max.x, half_w - edge + 1e-4f);
            EXPECT_GE(r.min.y, -half_h + edge - 1e-4f);
            EXPECT_LE(r.max.y, half_h - edge + 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets, ::testing::Values(1920, 2340));

}  // namespace
