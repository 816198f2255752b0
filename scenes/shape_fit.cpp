// SPDX-License-Identifier: Apache-2.0
#include "scenes/shape_fit.h"

#include "exercises/click/line_join.h"

namespace quorin::scenes {
using namespace click;

// Scales the board by the inverse of the screen factor: a factor of 1.25 gives 0.8. Fitting again
// on each frame follows a change of screen shape without an event.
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

}  // namespace quorin::scenes
