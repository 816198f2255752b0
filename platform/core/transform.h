// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/math.h"

namespace quorin {

class SceneObject;

// Position, scale and rectangle layout of a scene object, in the manner of UI layout systems:
// the object's pivot sits at `anchored_position` from the anchor reference point inside the
// parent's rectangle; its size is the anchors' span of the parent plus `size_delta`. Objects
// without a parent use their anchored position directly. No rotation.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 local_position() const;
    void set_local_position(Vec3 p);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }

    // World space: one world unit is 108 canvas units under the standard canvas.
    Vec3 position() const;
    void set_position(Vec3 world);
    Vec3 lossy_scale() const;

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_; }
    Vec2 size_delta() const { return size_delta_; }
    void set_anchor_max(Vec2 v) { anchor_max_ = v; }
    void set_anchors(Vec2 min, Vec2 max) { anchor_min_ = min; anchor_max_ = max; }
    void set_pivot(Vec2 v) { pivot_ = v; }
    void set_anchored_position(Vec2 v) { anchored_ = v; }
    void set_size_delta(Vec2 v) { size_delta_ = v; }

    // Size of the rectangle in local units.
    Vec2 size() const;
    // Sets the size keeping the anchors (adjusts size_delta).
    void set_size(Vec2 size);
    Vec2 offset_min() const;
    Vec2 offset_max() const;
    void set_offset_min(Vec2 v);
    void set_offset_max(Vec2 v);

    // The rectangle in local coordinates: min corner and max corner around the pivot.
    Vec2 rect_min() const;
    Vec2 rect_max() const;

    // Convenience for builders: anchors and pivot at the centre, then position and size.
    void place(Vec2 anchored, Vec2 size);

private:
    Vec2 anchor_reference() const;  // in the parent's local space
    SceneObject& owner_;
    Vec3 local_scale_{1, 1, 1};
    float local_z_ = 0;
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{0, 0};
    Vec2 size_delta_{100, 100};
};

}  // namespace quorin
