// SPDX-License-Identifier: Apache-2.0
#include "scenes/chosen_capital.h"
#include "scenes/picture_matching_scenes.h"

#include "exercises/click/initialization_1_2_atoz.h"
#include "exercises/click/initialization_3_2.h"
#include "platform/ui/image.h"
#include "scenes/join_line.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"

namespace quorin::scenes {
using namespace click;

namespace {
// Line ends of the full-alphabet edition, in canvas units from the item's centre: capitals and
// small letters are 150 wide, pictures are shown 200 wide, so a join meets their edges.
// Rows fit between the instruction and the bottom edge up to 19.5:9 screens, where the board
// grows by 10%; there four pictures of 200 would not fit, so they are less high than wide and
// keep a gap between them (the picture itself is drawn square in its box).
constexpr float kRows12[4] = {246, 46, -154, -354};
constexpr float kLetterSide12 = 150, kPictureSide12 = 200, kPictureHigh12 = 188;
constexpr float kColumn12 = 600;

// The I-to-L edition draws in world units (x 108 canvas units) and stretches rows by 1.08, so
// its lines live in a child scaled (108, 100): then a join's y lands on the target's centre.
// Its joins start 54 right of an item's centre and end 21.6 or 54 left of the target's; with
// the child 19 left of the centre they run from button edge to button edge, clear of the
// letters (lines are drawn over the items).
constexpr Vec3 kLineScale32{108, 100, 1};
constexpr Vec2 kLineOrigin32{-19, 0};
constexpr float kRows32[4] = {125, -40, -205, -370};
constexpr float kSampleRow32 = 272;
constexpr Color kSampleCard{0.85f, 0.85f, 0.88f, 0.75f};  // greyed: the sample is not played
constexpr Vec2 kLetter32{120, 140};
// The letter buttons reach 20 further left and 10 up and down, so that they stay 120 or more on
// a 4:3 screen, where the board shrinks; their right edge, where the joins start and end, stays.
constexpr Vec2 kLetterButton32{140, 160};

void widen_leftwards(SceneObject& b) {
    b.transform().set_size_delta(kLetterButton32);
    b.transform().set_pivot({1 - kLetter32.x / 2 / kLetterButton32.x, 0.5f});
}
// The lines' child of a widened button, where it would be on a button of kLetter32.
constexpr Vec2 kWideLineOrigin32{kLineOrigin32.x + (kLetterButton32.x - kLetter32.x) / 2, kLineOrigin32.y};
constexpr float kPictureSide32 = 150;
constexpr float kColumn32 = 600;
}  // namespace

void build_Initialization_1_2_AtoZ(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    SceneObject& board = shape_fit_board(kit.canvas());
    auto& ctl = kit.exercise<Initialization_1_2_AtoZ>();

    // Pictures are set to their native size by the deal; scale them to the width the lines expect.
    const auto& pictures = kit.resources().load_sprites(Initialization_1_2_AtoZ::kPictures);
    const float native = pictures.empty() || pictures[0]->width <= 0 ? 256.0f : static_cast<float>(pictures[0]->width);
    const Vec3 picture_scale{kPictureSide12 / native, kPictureHigh12 / native, 1};

    for (int r = 0; r < 4; ++r) {
        const std::string n = std::to_string(r + 1);
        SceneObject& upper = kit.text_button(board, "Upper" + n, {-kColumn12, kRows12[r]},
                                             {kLetterSide12, kLetterSide12}, "", 120, palette::capital, kLetterCard);
        QUORIN_BIND(upper.require<Button>().on_click, ctl, OnUpperClick);
        join_line_child(upper);
        show_when_chosen(kit, upper);
    }
    for (int r = 0; r < 4; ++r) {
        SceneObject& picture = kit.rect(board, "Image" + std::to_string(r + 1), {0, kRows12[r]}, {native, native});
        picture.transform().set_local_scale(picture_scale);
        picture.add<Image>().preserve_aspect = true;
        QUORIN_BIND(picture.add<Button>().on_click, ctl, OnImgClick);
        join_line_child(picture, {1 / picture_scale.x, 1 / picture_scale.y, 1});
    }
    for (int r = 0; r < 4; ++r) {
        SceneObject& lower = kit.text_button(board, "Lower" + std::to_string(r + 1), {kColumn12, kRows12[r]},
                                             {kLetterSide12, kLetterSide12}, "", 120, palette::small, kLetterCard);
        QUORIN_BIND(lower.require<Button>().on_click, ctl, OnLowerClick);
    }
    kit.finish(ctl, ctl.Win);
}

void build_Initialization_3_2(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    SceneObject& board = shape_fit_board(kit.canvas());
    auto& ctl = kit.exercise<Initialization_3_2>();

    // The sample join F-f above the exercise: its line is drawn from the start, greyed.
    SceneObject& F = kit.image(board, "F", {-kColumn32, kSampleRow32}, kLetter32, kLetterCard, kSampleCard);
    F.require<Image>().preserve_aspect = false;
    kit.text(F, "F", 100, palette::capital);
    Line& sample = join_line_child(F, kLineScale32, kSampleColour, kLineOrigin32);
    sample.sorting_order = 1;
    sample.set_point(0, {0.5f, 0, 0});
    SceneObject& f = kit.image(board, "f", {0, kSampleRow32}, kLetter32, kLetterCard, kSampleCard);
    f.require<Image>().preserve_aspect = false;
    kit.text(f, "f", 100, palette::small);

    for (int r = 0; r < 4; ++r) {
        SceneObject& b = kit.text_button(board, "letterButtons" + std::to_string(r + 1), {-kColumn32, kRows32[r]},
                                         kLetter32, "", 110, palette::capital, kLetterCard);
        widen_leftwards(b);
        QUORIN_BIND(b.require<Button>().on_click, ctl, UpperClick);
        join_line_child(b, kLineScale32, kJoinColour, kWideLineOrigin32);
        show_when_chosen(kit, b);
        ctl.letterButtons[static_cast<std::size_t>(r)] = b;
    }
    for (int r = 0; r < 4; ++r) {
        SceneObject& b = kit.text_button(board, "letterButtons" + std::to_string(r + 5), {0, kRows32[r]},
                                         kLetter32, "", 110, palette::small, kLetterCard);
        widen_leftwards(b);
        QUORIN_BIND(b.require<Button>().on_click, ctl, LowerClick);
        join_line_child(b, kLineScale32, kJoinColour, kWideLineOrigin32);
        ctl.letterButtons[static_cast<std::size_t>(r + 4)] = b;
    }
    for (int r = 0; r < 4; ++r) {
        const char* name = Initialization_3_2::kPictureNames[r];
        SceneObject& p = kit.image(board, name, {kColumn32, kRows32[r]}, {kPictureSide32, kPictureSide32},
                                   std::string("Images/") + name);
        QUORIN_BIND(p.add<Button>().on_click, ctl, ImageClick);
    }
    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
