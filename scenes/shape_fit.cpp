// SPDX-License-Identifier: Apache-2.0
#include "scenes/shape_fit.h"

#include "exercises/click/line_join.h"
#include "platform/core/engine.h"

namespace quorin::scenes {
using namespace click;

void ShapeFit::fit() {
    const float k = 1 / click::screen_proportion(engine());
    object().transform().set_local_scale({k, k, 1});
}

SceneObject& shape_fit_board(SceneObject& canvas) {
    SceneObject& board = canvas.add_child("Board");
    board.transform().place({0, 0}, canvas.transform().size());
    board.add<ShapeFit>();
    return board;
}

void FitWidth::fit() {
    const float k = scale_for(engine().canvas_width());
    object().transform().set_local_scale({k, k, 1});
}

SceneObject& fit_width_stage(SceneObject& canvas) {
    if (SceneObject* made = canvas.find_child("Stage")) return *made;
    SceneObject& stage = canvas.add_child("Stage");
    stage.transform().place({0, 0}, {FitWidth::kDesignWidth, kCanvasHeight});
    stage.add<FitWidth>().fit();
    return stage;
}

}  // namespace quorin::scenes
