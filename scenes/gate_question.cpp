// SPDX-License-Identifier: Apache-2.0
#include "scenes/gate_question.h"

#include <algorithm>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/kit.h"
#include "shell/grown_ups_gate.h"

namespace quorin::scenes {

using shell::GrownUpsGate;

// Reaches 100 past the canvas on every side when the parent is centred. Make it before the panel's
// other children, or it would dim them and take their taps.
void gate_veil(Kit& kit, SceneObject& parent) {
    Vec2 size{kit.scene().engine().canvas_width() + 200, kCanvasHeight + 200};
    kit.image(parent, "Veil", {0, 0}, size, "Images/Panel", {0.15f, 0.15f, 0.25f, 0.55f})
        .require<Image>()
        .preserve_aspect = false;
}

// Two images of one size lie on each other: the frame, named with " card" added, and the fill made
// after it. Callers hang their content on the returned fill, so it is drawn above both.
SceneObject& gate_card(Kit& kit, SceneObject& parent, const char* name, Vec2 pos, Vec2 size) {
    kit.image(parent, std::string(name) + " card", pos, size, "Images/Panel").require<Image>().preserve_aspect = false;
    SceneObject& fill = kit.image(parent, name, pos, size, "Images/Panel");
    fill.require<Image>().preserve_aspect = false;
    return fill;
}

GrownUpsGate& add_gate(Kit& kit, SceneObject& button, Vec2 button_size, bool hold) {
    // Resting: the button greyed under a word for the grown-up; a tap goes through to the
    // button, which ignores it.
    SceneObject& rest = kit.image(button, "Resting", {0, 0}, button_size, "Images/Panel", {0.55f, 0.55f, 0.58f, 0.92f});
    rest.require<Image>().preserve_aspect = false;
    rest.require<Image>().raycast_target = false;
    // The label is at most 80 high: a 170 square button gives a box of 150 by 80.
    kit.text(kit.rect(rest, "Label", {0, 0}, {button_size.x - 20, std::min(button_size.y - 20, 80.0f)}), "Resting", 44,
             palette::white);
    rest.set_active(false);

    // The question hangs on the canvas, not on the button, so it covers what the canvas already
    // holds; anything added to the canvas later would lie over it.
    SceneObject& question = kit.rect(kit.canvas(), "GateQuestion", {0, 0}, {1300, 820});
    gate_veil(kit, question);
    SceneObject& card = gate_card(kit, question, "QuestionCard", {0, 0}, {1300, 820});
    kit.text(kit.rect(card, "Heading", {-60, 330}, {900, 80}), "For grown-ups", 56, palette::small);
    kit.text(kit.rect(question, "Prompt", {0, 220}, {1180, 110}), "", 64, palette::ink);
    kit.text(kit.rect(question, "Entered", {0, 110}, {600, 90}), "", 72, palette::capital);
    auto& gate = button.add<GrownUpsGate>();
    gate.Question = question;
    gate.hold = hold;
    // The key handlers run long after this function has returned, so they hold a copy of this Ref
    // and of their digit, not references to locals.
    Ref<GrownUpsGate> g(gate);
    // 1 to 5 above 6 to 9 and 0, as on a phone's row of digits.
    for (int k = 0; k < 10; ++k) {
        // k = 0 gives 1, k = 8 gives 9 and k = 9 wraps to 0.
        const int digit = (k + 1) % 10;
        // Five columns at x -440 to 440 in steps of 220, so keys 180 wide stand 40 apart; the
        // second row begins at k = 5.
        const Vec2 pos{-440.0f + 220.0f * static_cast<float>(k % 5), k < 5 ? -60.0f : -250.0f};
        SceneObject& key = kit.text_button(question, "Digit" + std::to_string(digit), pos, {180, 160},
                                           std::to_string(digit), 96);
        key.require<Button>().on_click.add([g, digit] { g->Press(digit); }, "Press");
    }
    SceneObject& close = kit.image(question, "GateClose", {560, 320}, {130, 130}, "Images/X");
    close.add<Button>();
    QUORIN_BIND(close.require<Button>().on_click, gate, Close);
    gate.Resting = rest;
    question.set_active(false);  // the button may be inactive until it is needed
    return gate;
}

}  // namespace quorin::scenes
