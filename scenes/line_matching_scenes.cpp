// SPDX-License-Identifier: Apache-2.0
#include "scenes/chosen_capital.h"
#include "scenes/line_matching_scenes.h"

#include <algorithm>

#include "exercises/click/line_matching.h"
#include "scenes/join_line.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"

namespace quorin::scenes {
using namespace click;

namespace {
// A join runs from 100 below a capital's centre (its bottom edge: capitals are 200 high) to
// the edition's lift above the small letter's centre (its top edge: the small letters are
// twice the lift high).
constexpr float kCapitalRow = 170, kSmallRow = -230;
constexpr Vec2 kCapital{170, 200};
constexpr float kColumnPitch = 320;

float column_x(int c) { return kColumnPitch * static_cast<float>(c - 2); }

template <class Controller>
void build_line_matching(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    SceneObject& board = shape_fit_board(kit.canvas());
    auto& ctl = kit.exercise<Controller>();
    // Its top edge at the lift (where the join ends), and reaching down far enough for a finger
    // once the board shrinks on a 4:3 screen.
    const float lift = ctl.edition().end_lift;
    const Vec2 small{kCapital.x, std::max(2 * lift, 140.0f)};
    for (int c = 0; c < 5; ++c) {
        SceneObject& b = kit.text_button(board, "texts" + std::to_string(c + 1), {column_x(c), kCapitalRow},
                                         kCapital, "", 140, palette::capital, kLetterCard);
        QUORIN_BIND(b.require<Button>().on_click, ctl, UpperClick);
        join_line_child(b);
        show_when_chosen(kit, b);
        ctl.texts[static_cast<std::size_t>(c)] = b.require<Text>();
    }
    for (int c = 0; c < 5; ++c) {
        SceneObject& b = kit.text_button(board, "texts" + std::to_string(c + 6), {column_x(c), kSmallRow}, small,
                                         "", 110, palette::small, kLetterCard);
        b.transform().set_pivot({0.5f, 1 - lift / small.y});
        QUORIN_BIND(b.require<Button>().on_click, ctl, click);
        ctl.texts[static_cast<std::size_t>(c + 5)] = b.require<Text>();
    }
    kit.finish(ctl, ctl.Win);
}
}  // namespace

void build_Initialization_6_3(Scene& scene) { build_line_matching<Initialization_6_3>(scene); }
void build_Initialization_6_3_AtoZ(Scene& scene) {
    build_line_matching<Initialization_6_3_AtoZ>(scene);
}

}  // namespace quorin::scenes
