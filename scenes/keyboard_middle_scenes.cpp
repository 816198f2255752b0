// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/middle_letter.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "scenes/keyboard_kit.h"
#include "scenes/keyboard_scenes.h"

namespace quorin::scenes {
using namespace keyboard;

namespace {
// Five questions, three over two; each reads first letter, blank, last letter.
constexpr Vec2 kQuestionCentre[5] = {{-470, 150}, {0, 150}, {470, 150}, {-235, -170}, {235, -170}};
constexpr float kBox = 130;
// Ten more than a box, which leaves a gap of 10 between boxes. A question is 2 * 140 + 130 = 410
// wide, and with centres 470 apart, neighbours in a row keep 60 between them.
constexpr float kStep = 140;

// A shown letter: a card whose first child holds the text.
SceneObject& question_letter(Kit& kit, std::string name, Vec2 pos) {
    SceneObject& card = kit.image(kit.canvas(), std::move(name), pos, {kBox, kBox}, "Images/Panel");
    card.get<Image>()->preserve_aspect = false;
    card.get<Image>()->raycast_target = false;
    // Unlike letter_card, which puts the text on the card itself, this gives it a child, 8 in from
    // each edge of the box.
    SceneObject& text = card.add_child("Letter");
    text.transform().set_anchors({0, 0}, {1, 1});
    text.transform().set_size_delta({-16, -16});
    kit.text(text, "", 110, palette::ink);
    return card;
}

// The controller type has to offer Question with room for ten objects, Answer with room for five,
// ShowKeyBoard (with a capital B) and Win.
template <class Controller>
void build_middle(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    for (int k = 0; k < 5; ++k) {
        const Vec2 c = kQuestionCentre[k];
        // Question k owns entries 2k, its first letter, and 2k + 1, its last. For k = 2 these are
        // "Question4" at x = 330 and "Question5" at x = 610, with "Answer2" between them at 470.
        ctl.Question[2 * k] = question_letter(kit, "Question" + std::to_string(2 * k), {c.x - kStep, c.y});
        SceneObject& b = blank(kit, kit.canvas(), "Answer" + std::to_string(k), c, {kBox, kBox}, 110);
        QUORIN_BIND(b.require<EventTrigger>().pointer_click, ctl, ShowKeyBoard);
        ctl.Answer[k] = b;
        ctl.Question[2 * k + 1] = question_letter(kit, "Question" + std::to_string(2 * k + 1), {c.x + kStep, c.y});
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initialization_3_1(Scene& scene) { build_middle<Initialization_3_1>(scene); }

void build_Initialization_3_1_AtoZ(Scene& scene) {
    build_middle<Initialization_3_1_AtoZ>(scene);
}

}  // namespace quorin::scenes
