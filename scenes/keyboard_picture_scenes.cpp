// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/blank.h"
#include "exercises/keyboard/picture_initial.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "scenes/keyboard_kit.h"
#include "scenes/keyboard_scenes.h"

namespace quorin::scenes {
using namespace keyboard;

namespace {
// Four columns: a picture over its capital blank and its small blank.
constexpr float kColumnX[4] = {-480, -160, 160, 480};
// With pictures 256 high, the row reaches from 258 down to 2. The blanks, 140 high around -210,
// start at -140, well clear of it.
constexpr float kPictureY = 130;
constexpr float kBlankY = -210;
constexpr Vec2 kBlankSize{140, 140};

template <class Controller>
void build_pictures(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    for (int k = 1; k <= 4; ++k) {
        const float x = kColumnX[k - 1];
        // The controller sets the picture and its native size when the scene starts.
        SceneObject& picture = kit.rect(kit.canvas(), "Image" + std::to_string(k), {x, kPictureY}, {256, 256});
        picture.add<Image>().raycast_target = false;
        // The blanks stand 75 to either side of the column's centre, which leaves 10 between them.
        // The pair is 290 wide, so with columns 320 apart, 30 remains between one pair and the
        // next.
        SceneObject& capital = blank(kit, kit.canvas(), "BlankO" + std::to_string(k), {x - 75, kBlankY}, kBlankSize);
        SceneObject& small = blank(kit, kit.canvas(), "BlankB" + std::to_string(k), {x + 75, kBlankY}, kBlankSize);
        // Texts_ holds the four capitals first and the four small letters after them, so one
        // column's entries are four apart: column 2 fills entries 1 and 5.
        ctl.Texts_[k - 1] = keyboard::blank_text(capital);
        ctl.Texts_[k + 3] = keyboard::blank_text(small);
        for (SceneObject* b : {&capital, &small})
            QUORIN_BIND(b->require<EventTrigger>().pointer_click, ctl, showKeyboard);
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

// The scenes below share one layout and differ in the controller type that runs them.
void build_Initialization_3_3(Scene& scene) { build_pictures<Initialization_3_3>(scene); }

void build_Initialization_4_3(Scene& scene) { build_pictures<Initialization_4_3>(scene); }

void build_Initialization_3_3_AtoZ(Scene& scene) {
    build_pictures<Initialization_3_3_AtoZ>(scene);
}

}  // namespace quorin::scenes
