// SPDX-License-Identifier: Apache-2.0
#include "scenes/ox_scenes.h"

#include "exercises/click/ox_true_false.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"

namespace quorin::scenes {
using namespace click;

namespace {
// Builds one true-false board for whichever controller type it is given; both public builders run
// the same template. The kit makes the controller before the rows, so that each answer button can
// be bound to it and handed over as soon as it is made, and finish is called once all four rows
// stand. The letter cards start with empty text and let taps through, so only the O and X buttons
// answer.
constexpr float kRowTop = 270;
constexpr float kRowPitch = 200;
constexpr Vec2 kCardSize{180, 180};
constexpr Vec2 kAnswerSize{170, 170};

// A letter card whose letter sits on its first child, as the controller reads it.
void letter_card(Kit& kit, std::string name, Vec2 pos, Color color) {
    SceneObject& card = kit.image(kit.canvas(), std::move(name), pos, kCardSize, "Images/Panel");
    card.require<Image>().raycast_target = false;
    SceneObject& face = kit.rect(card, "Letter", {0, 0}, kCardSize);
    kit.text(face, "", 140, color);
}

template <class Controller>
void build_ox(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    ctl.click_sound = scene.require("click").require<AudioSource>();
    for (int i = 0; i < 4; ++i) {
        const std::string row = std::to_string(i + 1);
        const float y = kRowTop - kRowPitch * static_cast<float>(i);
        letter_card(kit, "Upper" + row, {-540, y}, palette::capital);
        letter_card(kit, "Lower" + row, {-300, y}, palette::small);
        const char* answers[2] = {"O", "X"};
        for (int k = 0; k < 2; ++k) {
            SceneObject& b = kit.image(kit.canvas(), answers[k] + row, {220.0f + 260.0f * static_cast<float>(k), y},
                                       kAnswerSize, std::string("Images/") + answers[k]);
            QUORIN_BIND(b.add<Button>().on_click, ctl, ButtonClick);
            // The array holds the four O buttons first and then the four X buttons, not row by
            // row: O3 goes to 2 and X3 to 4 * 1 + 2 = 6.
            ctl.OX[static_cast<std::size_t>(4 * k + i)] = b;
        }
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initailization3(Scene& scene) { build_ox<Initailization3>(scene); }
void build_Initailization3_AtoZ(Scene& scene) { build_ox<Initailization3_AtoZ>(scene); }

}  // namespace quorin::scenes
