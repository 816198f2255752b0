// SPDX-License-Identifier: Apache-2.0
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace quorin {

namespace {
// Derives positions, scales and sizes on demand by walking up the chain of parents; no result is
// cached, so a change to a parent shows at the next read. What is stored is the anchored position,
// size delta, anchors and pivot, and the setters convert their argument back into these. Set the
// anchors and pivot before a position or size, as the conversions use their current values.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Division that leaves a coordinate alone where the parent's scale flattens it.
float safe_div(float v, float s, float fallback) { return s == 0 ? fallback : v / s; }
}  // namespace

// The pivot picks a point between the two anchors. With a centred parent 200 wide, anchors 0 to 1
// and pivot 0.5, x is -100 + 200 * 0.5 = 0.
Vec2 Transform::anchor_reference() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return {0, 0};
    const Transform& pt = parent->transform();
    Vec2 pmin = pt.rect_min();
    Vec2 psize = pt.size();
    return {pmin.x + psize.x * lerp(anchor_min_.x, anchor_max_.x, pivot_.x),
            pmin.y + psize.y * lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
}

Vec3 Transform::local_position() const {
    Vec2 ref = anchor_reference();
    return {ref.x + anchored_.x, ref.y + anchored_.y, local_z_};
}

void Transform::set_local_position(Vec3 p) {
    Vec2 ref = anchor_reference();
    anchored_ = {p.x - ref.x, p.y - ref.y};
    local_z_ = p.z;
}

Vec3 Transform::position() const {
    const SceneObject* parent = owner_.parent();
    Vec3 local = local_position();
    if (!parent) return local;
    const Transform& pt = parent->transform();
    // Only the parents' scale applies here; the object's own scale does not move its pivot.
    return pt.position() + scale(pt.lossy_scale(), local);
}

void Transform::set_position(Vec3 world) {
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        set_local_position(world);
        return;
    }
    const Transform& pt = parent->transform();
    Vec3 origin = pt.position();
    Vec3 s = pt.lossy_scale();
    // On an axis where the parents' scale is 0 the division is impossible, so the present local
    // coordinate is kept.
    Vec3 current = local_position();
    set_local_position({safe_div(world.x - origin.x, s.x, current.x),
                        safe_div(world.y - origin.y, s.y, current.y),
                        safe_div(world.z - origin.z, s.z, current.z)});
}

Vec3 Transform::lossy_scale() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return local_scale_;
    return scale(parent->transform().lossy_scale(), local_scale_);
}

// A parent 400 wide with anchors 0.25 to 0.75 and a delta of -20 gives 400 * 0.5 - 20 = 180.
Vec2 Transform::size() const {
    const SceneObject* parent = owner_.parent();
    if (!parent) return size_delta_;
    Vec2 psize = parent->transform().size();
    return {psize.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
            psize.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

void Transform::set_size(Vec2 want) {
    Vec2 current = size();
    size_delta_ = {size_delta_.x + want.x - current.x, size_delta_.y + want.y - current.y};
}

Vec2 Transform::offset_min() const {
    return {anchored_.x - size_delta_.x * pivot_.x, anchored_.y - size_delta_.y * pivot_.y};
}

Vec2 Transform::offset_max() const {
    return {anchored_.x + size_delta_.x * (1 - pivot_.x),
            anchored_.y + size_delta_.y * (1 - pivot_.y)};
}

// Moves the min corner and leaves offset_max as it was: the size shrinks by the shift, and the
// pivot moves by the share that makes up for it.
void Transform::set_offset_min(Vec2 v) {
    Vec2 offset = v - offset_min();
    size_delta_ = size_delta_ - offset;
    anchored_ = anchored_ + Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
}

void Transform::set_offset_max(Vec2 v) {
    Vec2 offset = v - offset_max();
    size_delta_ = size_delta_ + offset;
    anchored_ = anchored_ + Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
}

Vec2 Transform::rect_min() const {
    Vec2 s = size();
    return {-s.x * pivot_.x, -s.y * pivot_.y};
}

Vec2 Transform::rect_max() const {
    Vec2 s = size();
    return {s.x * (1 - pivot_.x), s.y * (1 - pivot_.y)};
}

// With both anchors at one point the parent's span is zero, so size_delta is the size itself.
void Transform::place(Vec2 anchored, Vec2 size) {
    anchor_min_ = anchor_max_ = pivot_ = {0.5f, 0.5f};
    anchored_ = anchored;
    size_delta_ = size;
}

}  // namespace quorin
