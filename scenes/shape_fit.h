// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin::scenes {

// Keeps its object scaled by 1 / the screen-shape factor of the line-joining exercises. Their
// lines are the world offset times that factor; the canvas keeps world distances the same on
// every screen shape, so a board shrunk (or grown) by the factor brings the line ends back onto
// the items on 4:3, 16:10 and wide screens alike. On 16:9 the scale is 1.
class ShapeFit : public Component {
public:
    QUORIN_COMPONENT(ShapeFit)

    void on_start() override { fit(); }
    void on_frame() override { fit(); }

private:
    void fit();
};

// The board "Board" in the middle of the canvas that carries a joining exercise's items. Make
// it before the controller, so it has its scale when the controller starts.
SceneObject& shape_fit_board(SceneObject& canvas);

// Every other scene lays out from the width: the canvas is kCanvasHeight high and
// Engine::canvas_width() wide, from kNarrowest (4:3) to 2.4:1, and its targets keep kEdge from
// the edges. A builder reads the width when it makes the scene.
inline constexpr float kNarrowest = 1440;
inline constexpr float kEdge = 40;

// The distance between the centres of `count` items spread over `room`, never more than `most`.
inline float spread_pitch(float room, int count, float most) {
    return count > 0 ? std::min(most, room / static_cast<float>(count)) : most;
}

}  // namespace quorin::scenes
