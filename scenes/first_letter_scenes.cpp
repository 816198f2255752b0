// SPDX-License-Identifier: Apache-2.0
#include "scenes/first_letter_scenes.h"

#include <algorithm>

#include "exercises/click/first_letter_choice.h"
#include "exercises/click/first_letter_fill.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"

namespace quorin::scenes {
using namespace click;

// The words of tools/data/words_4_2.json, which draws their pictures.
const std::array<std::string_view, 17> kFillWords = {"ant",  "bee", "cow",  "duck",  "egg", "frog",
                                                     "goat", "hat", "ice",  "jet",   "key", "leaf",
                                                     "mouse", "nut", "owl", "pen", "queen"};

namespace {
// A tick on a button, hidden until the tap was right.
void mark(Kit& kit, SceneObject& button, Vec2 pos) {
    SceneObject& m = kit.image(button, "Image", pos, {80, 80}, "Images/Mark");
    // The mark overlaps the button, so it must not catch taps meant for the button.
    m.require<Image>().raycast_target = false;
    m.set_active(false);
}

// Both 6_1 exercises share this layout and differ only in the controller type, which has to offer
// Images_, click and Win. Row and option counts come from FirstLetterChoice, so they are the same
// for both.
template <class Controller>
void build_choice(Scene& scene) {
    constexpr float kRowTop = 265, kRowPitch = 210;
    constexpr Vec2 kOptionSize{170, 170};
    Kit kit(scene);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Controller>();
    for (int r = 0; r < FirstLetterChoice::kRows; ++r) {
        // Rows lie at y 265, 55, -155 and -365; each is 200 high, which leaves a gap of 10.
        const float y = kRowTop - kRowPitch * static_cast<float>(r);
        SceneObject& row = kit.rect(kit.canvas(), "blank" + std::to_string(r + 1), {0, y}, {1500, 200});
        // The picture takes its native size (256 pixels); the scale keeps it inside the row.
        SceneObject& picture = kit.image(row, "Image", {-560, 0}, {256, 256}, "Images/Panel");
        picture.require<Image>().raycast_target = false;
        picture.transform().set_local_scale({0.75f, 0.75f, 1});
        ctl.Images_[static_cast<std::size_t>(r)] = picture;
        for (int c = 0; c < FirstLetterChoice::kOptions; ++c) {
            SceneObject& b = kit.text_button(row, "Letter" + std::to_string(c + 1),
                                             {-250.0f + 240.0f * static_cast<float>(c), 0}, kOptionSize, "", 130,
                                             palette::ink, "Images/Panel");
            QUORIN_BIND(b.require<Button>().on_click, ctl, click);
            // The mark's centre is (55, 55) from the button's; being 80 wide, it juts out 10 past
            // the top right corner.
            mark(kit, b, {kOptionSize.x / 2 - 30, kOptionSize.y / 2 - 30});
        }
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initialization_6_1(Scene& scene) { build_choice<Initialization_6_1>(scene); }
void build_Initialization_6_1_AtoZ(Scene& scene) {
    build_choice<Initialization_6_1_AtoZ>(scene);
}

void build_Initialization_4_2(Scene& scene) {
    // Six cards a row in three rows (the last holds five, centred) where the screen is wide
    // enough, five a row in four rows on a narrower one; below the instruction, clear of the edges.
    Kit kit(scene);
    const float width = scene.engine().canvas_width();
    const int per_row = width >= 1880 ? 6 : 5;
    // Division rounded up: 17 words make (17 + 5) / 6 = 3 rows of six, or (17 + 4) / 5 = 4 rows of
    // five.
    const int rows = (Initialization_4_2::kWords + per_row - 1) / per_row;
    const float top = kCanvasHeight / 2 - 170, bottom = -kCanvasHeight / 2 + kEdge;
    const float pitch_x = spread_pitch(width - 2 * kEdge, per_row, 300);
    const float pitch_y = spread_pitch(top - bottom, rows, 285);
    // A card is smaller than its cell, which leaves gaps of 20 across and 25 down.
    const Vec2 card{pitch_x - 20, pitch_y - 25};
    // Leaves 110 of the card's height for the word and margins, so the picture shrinks once a card
    // is less than 250 high.
    const float picture = std::min(140.0f, card.y - 110);
    kit.frame_sounds();
    auto& ctl = kit.exercise<Initialization_4_2>();
    for (int i = 0; i < Initialization_4_2::kWords; ++i) {
        const int row = i / per_row, col = i % per_row;
        // The last row may be short: with six a row, row 2 holds 17 - 12 = 5 cards; with five a
        // row, row 3 holds 17 - 15 = 2.
        const int in_row = std::min(per_row, Initialization_4_2::kWords - row * per_row);
        // Columns are counted from the middle of their own row, so five cards lie at -2 to 2
        // pitches and two at -0.5 and 0.5. The half added to the row puts the centre in the middle
        // of its cell, keeping the first card below top.
        const Vec2 pos{(static_cast<float>(col) - static_cast<float>(in_row - 1) / 2) * pitch_x,
                       top - pitch_y * (static_cast<float>(row) + 0.5f)};
        const std::string name = "Word" + std::to_string(i + 1);
        // The word is both the caption and the picture's file name, so changing one in kFillWords
        // calls for a picture of the same name.
        const std::string word(kFillWords[static_cast<std::size_t>(i)]);
        SceneObject& b = kit.text_button(kit.canvas(), name, pos, card, word, 56);
        b.require<Text>().alignment = TextAlignment::lower_center;
        QUORIN_BIND(b.require<Button>().on_click, ctl, click);
        SceneObject& pic = kit.image(b, "Picture", {-60, 35}, {picture, picture}, "Images/Initialization_4_2/" + word);
        pic.require<Image>().raycast_target = false;
        mark(kit, b, {card.x / 2 - 40, -card.y / 2 + 40});
        // The blank is a child of the canvas, not of the card, and is made after it so that it is
        // drawn on top. At its largest the picture ends 10 right of the card's centre and the
        // blank starts at 25, so they don't touch.
        SceneObject& blank = kit.image(kit.canvas(), "Answer" + name, pos + Vec2{75, 35}, {100, 120}, "Images/Blank");
        blank.require<Image>().raycast_target = false;
        blank.require<Image>().preserve_aspect = false;
        kit.text(kit.rect(blank, "Text", {0, 0}, {100, 120}), "", 90, palette::capital);
    }
    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
