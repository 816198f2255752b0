// SPDX-License-Identifier: Apache-2.0
#include "scenes/word_hunt_scene.h"

#include <algorithm>

#include "exercises/click/word_hunt.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"

namespace quorin::scenes {
using namespace click;

namespace {
using Hunt = Initialization_5_1;

// The square fills the whole height: twelve rows of 1080 / 12 = 90. The cells touch each other,
// so that no tap falls between two, and are as wide as the screen leaves beside the pictures,
// up to kWidestCell.
constexpr float kCellHeight = kCanvasHeight / Hunt::kRows;
constexpr float kWidestCell = 120;
constexpr float kFieldLeft = 180;  // from the left edge: right of the menu button
constexpr float kColumnGap = 30;   // between the square and the pictures
constexpr float kTopBand = 180;    // the speaker and the label above the pictures
constexpr int kLongestWord = 8;    // elephant

// The pictures stand in a column on the right, with their word's letter slots beside them where
// the screen is wide enough, under them on a narrower one.
struct Column {
    bool beside;
    float picture, slot_w, slot_h, pitch;  // pitch: from one slot's centre to the next
    float width() const {
        const float slots = pitch * (kLongestWord - 1) + slot_w;
        return beside ? picture + 10 + slots : std::max(picture, slots);
    }
};
constexpr Column kBeside{true, 150, 52, 72, 56};
constexpr Column kUnder{false, 120, 42, 64, 47};

struct Layout {
    Column column;
    float cell_w, field_left, column_left;  // canvas units from the centre
};

Layout layout_for(float width) {
    const float room = width - kFieldLeft - kEdge - kColumnGap;
    const bool beside = room - kBeside.width() >= 100 * Hunt::kColumns;
    const Column c = beside ? kBeside : kUnder;
    const float cell = std::min(kWidestCell, (room - c.width()) / Hunt::kColumns);
    // What is left over when the cells are at their widest goes to both sides of the pair.
    const float spare = room - c.width() - cell * Hunt::kColumns;
    const float field_left = -width / 2 + kFieldLeft + spare / 2;
    return {c, cell, field_left, field_left + cell * Hunt::kColumns + kColumnGap};
}
}  // namespace

void build_Initialization_5_1(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Hunt>();
    const float width = scene.engine().canvas_width();
    const Layout l = layout_for(width);
    const Column& c = l.column;
    // Above the pictures, leaving the whole height to the square.
    kit.place_instruction(l.column_left, width / 2 - kEdge);

    const Vec2 cell{l.cell_w, kCellHeight};
    const Vec2 field_size{cell.x * Hunt::kColumns, cell.y * Hunt::kRows};
    SceneObject& field = kit.rect(kit.canvas(), "Field", {l.field_left + field_size.x / 2, 0}, field_size);
    ctl.Field = field;
    for (int i = 0; i < Hunt::kColumns * Hunt::kRows; ++i) {
        const int row = i / Hunt::kColumns, col = i % Hunt::kColumns;
        const Vec2 pos{-field_size.x / 2 + cell.x * (static_cast<float>(col) + 0.5f),
                       field_size.y / 2 - cell.y * (static_cast<float>(row) + 0.5f)};
        SceneObject& b = kit.text_button(field, "Cell" + std::to_string(i), pos, cell, "", 64, {0, 0, 0, 1},
                                         "Images/Panel");
        QUORIN_BIND(b.require<Button>().on_click, ctl, click);
    }

    // Four words a page, spread down the column below the top band.
    const float top = kCanvasHeight / 2 - kTopBand, pitch = (top + kCanvasHeight / 2 - kEdge) / 4;
    const Vec2 picture{c.picture, c.picture}, slot{c.slot_w, c.slot_h};
    for (int w = 0; w < Hunt::kWords; ++w) {
        const std::string& word = Hunt::kWordList[static_cast<std::size_t>(w)];
        const float block_top = top - pitch * static_cast<float>(w % 4);
        const float block = c.beside ? c.picture : c.picture + 8 + c.slot_h;
        const Vec2 pos{c.beside ? l.column_left + c.picture / 2 : l.column_left + c.width() / 2,
                       block_top - (pitch - block) / 2 - c.picture / 2};
        SceneObject& pic =
            kit.image(kit.canvas(), "TopicObject" + std::to_string(w + 1), pos, picture, "Images/WordHunt/" + word);
        pic.require<Image>().raycast_target = false;
        const float n = static_cast<float>(word.size());
        for (std::size_t i = 0; i < word.size(); ++i) {
            const float k = static_cast<float>(i);
            const Vec2 at = c.beside ? Vec2{c.picture / 2 + 10 + c.slot_w / 2 + c.pitch * k, 0}
                                     : Vec2{(k - (n - 1) / 2) * c.pitch, -c.picture / 2 - 8 - c.slot_h / 2};
            SceneObject& s = kit.image(pic, "Slot" + std::to_string(i + 1), at, slot, "Images/Blank");
            s.require<Image>().raycast_target = false;
            s.require<Image>().preserve_aspect = false;
            kit.text(kit.rect(s, "Text", {0, 0}, slot), "", 56, palette::capital);
        }
        // The second page waits for the fifth word.
        pic.set_active(w < 4);
        ctl.TopicObject[static_cast<std::size_t>(w)] = pic;
    }

    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
