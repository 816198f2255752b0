// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/four_times_keying.h"
#include "exercises/keyboard/lesson1_four_times.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "scenes/keyboard_kit.h"
#include "scenes/keyboard_scenes.h"

namespace quorin::scenes {
using namespace keyboard;

namespace {
// Capitals in the left column, small letters in the right one; each letter has a blank for
// four letters to its right.
constexpr float kRowY[4] = {245, 80, -85, -250};
// Centres of the letters, from the middle of the canvas. The left column's letters reach from -635
// to -485 and their blanks from -460 to -60; the right column's letters start at 55 and its blanks
// end at 630.
constexpr float kColumnX[2] = {-560, 130};
constexpr Vec2 kLetterSize{150, 150};
constexpr Vec2 kBlankSize{400, 140};
// Summed by hand from the sizes above, so a change to kLetterSize or kBlankSize has to be carried
// over here: 300 leaves 25 between the letter and its blank.
constexpr float kBlankOffset = 75 + 25 + 200;  // letter half width, gap, blank half width

Vec2 slot(int column, int row) { return {kColumnX[column], kRowY[row]}; }
}  // namespace

void build_Initialization_1_3_AtoZ(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Initialization_1_3_AtoZ>();
    for (int column = 0; column < 2; ++column) {
        for (int k = 1; k <= 4; ++k) {
            const bool capital = column == 0;
            SceneObject& shown = letter_card(kit, kit.canvas(), (capital ? "Upper" : "Lower") + std::to_string(k),
                                             slot(column, k - 1), kLetterSize,
                                             capital ? palette::capital : palette::small, 120);
            // The blank is a child of the letter's card, so its position counts from the card's
            // centre: beside a capital at x = -560 it is centred on -260. All eight share the name
            // "Image" and are told apart by their parent.
            SceneObject& b = blank(kit, shown, "Image", {kBlankOffset, 0}, kBlankSize, 100);
            QUORIN_BIND(b.require<EventTrigger>().pointer_click, ctl, ShowKeyboard);
        }
    }
    kit.finish(ctl, ctl.Win);
}

void build_LetterInitialization3(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<LetterInitialization3>("LetterInitialization3");
    // Blank n carries its letter as child 2: "Uppercase" n for 1 to 4, "Lowercase" n - 4 after.
    for (int n = 1; n <= 8; ++n) {
        const bool capital = n <= 4;
        const int row = (n - 1) % 4;
        // For n = 6 the row is 1 and the slot is (130, 80): the blank goes to x = 430, and its
        // card, "Lowercase2", is set back by 300 to land on the slot.
        const Vec2 pos = slot(capital ? 0 : 1, row);
        SceneObject& b = blank(kit, kit.canvas(), "InputField" + std::to_string(n), {pos.x + kBlankOffset, pos.y},
                               kBlankSize, 100);
        letter_card(kit, b, (capital ? "Uppercase" : "Lowercase") + std::to_string(capital ? n : n - 4),
                    {-kBlankOffset, 0}, kLetterSize, capital ? palette::capital : palette::small, 120);
        // Each blank carries a judge of its own. The handler ignores the typed string it is given,
        // and tests the reference first so that nothing is called once the judge is gone.
        Ref<GameController3> judge(b.add<GameController3>());
        b.require<InputField>().on_end_edit.add(
            [judge](std::string) {
                if (judge) judge->EndEdit();
            },
            "GameController3.EndEdit");
    }
    kit.finish(ctl, ctl.Bingo);
}

}  // namespace quorin::scenes
