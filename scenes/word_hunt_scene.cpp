// SPDX-License-Identifier: Apache-2.0
#include "scenes/word_hunt_scene.h"

#include "exercises/click/word_hunt.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"

#include <algorithm>

namespace quorin::scenes {
using namespace click;

namespace {
// The square fills the height between the bottom edge margin and the top one. Twelve rows in
// 1080 units leave 83 per row, short of the 120 of other targets; the cells are made wide
// instead, and touch each other so that no tap falls between two.
constexpr Vec2 kCell{110, 83};
constexpr float kFieldLeft = -740;  // right of the menu button
constexpr Vec2 kPicture{150, 150};
constexpr Vec2 kSlot{52, 72};
constexpr float kSlotPitch = 56;
constexpr float kPicturesX = 370;
constexpr float kPicturesTop = 270, kPicturesPitch = 220;
}  // namespace

void build_Initialization_5_1(Scene& scene) {
    using Hunt = Initialization_5_1;
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Hunt>();
    // The square and the pictures need a 16:9 screen's width; a narrower one shows them smaller.
    SceneObject& stage = fit_width_stage(kit.canvas());
    const float k = FitWidth::scale_for(scene.engine().canvas_width());
    // Above the pictures, leaving the whole height to the square.
    kit.place_instruction(270 * k, std::min(920 * k, scene.engine().canvas_width() / 2 - 40));

    const Vec2 field_size{kCell.x * Hunt::kColumns, kCell.y * Hunt::kRows};
    SceneObject& field = kit.rect(stage, "Field", {kFieldLeft + field_size.x / 2, 0}, field_size);
    ctl.Field = field;
    for (int i = 0; i < Hunt::kColumns * Hunt::kRows; ++i) {
        const int row = i / Hunt::kColumns, col = i % Hunt::kColumns;
        const Vec2 pos{-field_size.x / 2 + kCell.x * (static_cast<float>(col) + 0.5f),
                       field_size.y / 2 - kCell.y * (static_cast<float>(row) + 0.5f)};
        SceneObject& cell = kit.text_button(field, "Cell" + std::to_string(i), pos, kCell, "", 64, {0, 0, 0, 1},
                                            "Images/Panel");
        QUORIN_BIND(cell.require<Button>().on_click, ctl, click);
    }

    for (int w = 0; w < Hunt::kWords; ++w) {
        const std::string& word = Hunt::kWordList[static_cast<std::size_t>(w)];
        const Vec2 pos{kPicturesX, kPicturesTop - kPicturesPitch * static_cast<float>(w % 4)};
        SceneObject& picture =
            kit.image(stage, "TopicObject" + std::to_string(w + 1), pos, kPicture, "Images/WordHunt/" + word);
        picture.require<Image>().raycast_target = false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const Vec2 at{kPicture.x / 2 + 10 + kSlot.x / 2 + kSlotPitch * static_cast<float>(i), 0};
            SceneObject& slot = kit.image(picture, "Slot" + std::to_string(i + 1), at, kSlot, "Images/Blank");
            slot.require<Image>().raycast_target = false;
            slot.require<Image>().preserve_aspect = false;
            kit.text(kit.rect(slot, "Text", {0, 0}, kSlot), "", 56, palette::capital);
        }
        // The second page waits for the fifth word.
        picture.set_active(w < 4);
        ctl.TopicObject[static_cast<std::size_t>(w)] = picture;
    }

    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
