// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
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

// Keeps its object at scale min(1, canvas width / kDesignWidth): a layout that needs the width of
// a 16:9 screen is shown whole, smaller, on a narrower one (the background still fills it).
class FitWidth : public Component {
public:
    QUORIN_COMPONENT(FitWidth)
    static constexpr float kDesignWidth = 1920;
    static float scale_for(float canvas_width) { return canvas_width < kDesignWidth ? canvas_width / kDesignWidth : 1; }

    void on_start() override { fit(); }
    void on_frame() override { fit(); }
    void fit();
};

// The stage "Stage", kDesignWidth by 1080 in the middle of the canvas, kept by FitWidth; made
// on first use.
SceneObject& fit_width_stage(SceneObject& canvas);

}  // namespace quorin::scenes
