// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/alphabet_sequence.h"
#include "platform/ui/event_trigger.h"
#include "scenes/keyboard_kit.h"
#include "scenes/keyboard_scenes.h"

namespace quorin::scenes {
using namespace keyboard;

namespace {
// Two rows of blanks across the screen, narrow enough for a 4:3 screen.
template <class Controller>
void build_sequence(Scene& scene, int blanks) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    ctl.Engfont = Font{"Andika"};

    // Eight blanks span 7 * 165 + 150 = 1305 units with gaps of 15; five span 4 * 230 + 200 = 1120
    // with gaps of 30.
    const float spacing = blanks > 5 ? 165.0f : 230.0f;
    const float side = blanks > 5 ? 150.0f : 200.0f;
    std::vector<Ref<SceneObject>> top, bottom;
    for (int n = 1; n <= blanks; ++n) {
        // Centres the row on x = 0. With eight blanks the first is at -3.5 * 165 = -577.5 and the
        // last at 577.5; with five, the third is at 0.
        const float x = (static_cast<float>(n) - (blanks + 1) / 2.0f) * spacing;
        SceneObject& t = blank(kit, kit.canvas(), "Top" + std::to_string(n), {x, 150}, {side, side}, 130);
        SceneObject& b = blank(kit, kit.canvas(), "Bot" + std::to_string(n), {x, -170}, {side, side}, 130);
        for (SceneObject* o : {&t, &b}) QUORIN_BIND(o->require<EventTrigger>().pointer_click, ctl, ShowKeyboard);
        top.emplace_back(t);
        bottom.emplace_back(b);
    }
    // Compiled in just for controllers that have a ForEnd member. It takes the whole top row and
    // then the whole bottom row, so with eight blanks "Top1" is entry 0 and "Bot1" is entry 8.
    if constexpr (requires { ctl.ForEnd; }) {
        ctl.ForEnd = top;
        ctl.ForEnd.insert(ctl.ForEnd.end(), bottom.begin(), bottom.end());
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initialization2(Scene& scene) { build_sequence<Initialization2>(scene, 8); }

void build_Initialization2_AtoZ(Scene& scene) {
    build_sequence<Initialization2_AtoZ>(scene, 8);
}

void build_InItialization_6_2(Scene& scene) { build_sequence<InItialization_6_2>(scene, 5); }

}  // namespace quorin::scenes
