// SPDX-License-Identifier: Apache-2.0
#include "scenes/row_choice_scenes.h"

#include "exercises/click/row_letter_choice.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"

namespace quorin::scenes {
using namespace click;

namespace {
// Builds a board of letter rows for either of two controller types, through one template. The
// controller is made first, so that each small letter button can be bound to it; each finished row
// is then stored in its Blanks array, and finish closes the build. All letters start empty, and
// the capitals let taps through, so only the small ones can be chosen.
constexpr float kRowTop = 300, kRowPitch = 140;
constexpr Vec2 kLetter{130, 130};

template <class Controller>
void build_rows(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    for (int r = 0; r < RowLetterChoice::kRows; ++r) {
        const float y = kRowTop - kRowPitch * static_cast<float>(r);
        SceneObject& row = kit.rect(kit.canvas(), "Blanks" + std::to_string(r + 1), {0, y}, {1500, kLetter.y});
        SceneObject& upper = kit.image(row, "Upper", {-620, 0}, {150, kLetter.y}, "Images/Panel");
        upper.require<Image>().raycast_target = false;
        kit.text(upper, "", 110, palette::capital);
        for (int c = 0; c < RowLetterChoice::kLetters; ++c) {
            SceneObject& b = kit.text_button(row, "Lower" + std::to_string(c + 1),
                                             {-400.0f + 160.0f * static_cast<float>(c), 0}, kLetter, "", 100,
                                             palette::small, "Images/Panel");
            QUORIN_BIND(b.require<Button>().on_click, ctl, click);
            // The mark's centre is at (41, 41) from the button's, so its 56 square sticks out 4
            // past the top right corner. It starts hidden and never takes the tap meant for the
            // button under it.
            SceneObject& tick = kit.image(b, "Mark", {kLetter.x / 2 - 24, kLetter.y / 2 - 24}, {56, 56}, "Images/Mark");
            tick.require<Image>().raycast_target = false;
            tick.set_active(false);
        }
        ctl.Blanks[static_cast<std::size_t>(r)] = row;
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initialization_4_1(Scene& scene) { build_rows<Initialization_4_1>(scene); }
void build_Initialization_4_1_AtoZ(Scene& scene) {
    build_rows<Initialization_4_1_AtoZ>(scene);
}

}  // namespace quorin::scenes
