// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/scene_walk.h"

#include <algorithm>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/drawn_on_top.h"
#include "platform/ui/scroll_view.h"

namespace quorin {

// Walks the active objects root by root and works out how far scroll views move each one and where
// they clip it. The placement is passed down by value, so what a scroll view adds reaches only its
// own subtree. Objects drawn on top are set aside with the state of the walk at that point and
// resumed from it once the rest of their root is done.
WorldRect Placement::rect(const SceneObject& obj) const {
    WorldRect r = world_rect(obj);
    return {r.min + offset, r.max + offset};
}

Vec2 scroll_offset(const ScrollView& view) {
    const SceneObject* content = view.content.get();
    if (!content) return {};
    WorldRect v = world_rect(view.object());
    WorldRect c = world_rect(*content);
    Vec2 off;
    if (view.horizontal) {
        // Content narrower than the view gets a range of 0 and stays at the left edge whatever the
        // position.
        float range = std::max(0.0f, (c.max.x - c.min.x) - (v.max.x - v.min.x));
        // With a view from 0 to 10 and content from 0 to 30, position 0.5 gives -10, which brings
        // the content's middle third into view.
        off.x = v.min.x - c.min.x - view.horizontal_normalized_position() * range;
    }
    if (view.vertical) {
        float range = std::max(0.0f, (c.max.y - c.min.y) - (v.max.y - v.min.y));
        off.y = v.max.y - c.max.y + (1 - view.vertical_normalized_position()) * range;
    }
    return off;
}

namespace {
// An object drawn on top, kept with where its walk stood, to be walked after the rest of its root.
struct Deferred {
    SceneObject* object;
    Placement place;
    const SceneObject* content;
    Vec2 content_offset;
};

void walk_object(SceneObject& obj, Placement place, const std::function<void(SceneObject&, const Placement&)>& visit,
                 const SceneObject* content, Vec2 content_offset, std::vector<Deferred>* deferred) {
    if (!obj.active_self()) return;
    // Null on the second walk, so a deferred object is visited then instead of being set aside
    // again.
    if (deferred)
        if (const auto* top = obj.get<DrawnOnTop>(); top && top->enabled()) {
            deferred->push_back({&obj, place, content, content_offset});
            return;
        }
    // Only the content object adds the offset; its descendants inherit it through place, and the
    // view's other children stay put.
    if (&obj == content) place.offset = place.offset + content_offset;
    visit(obj, place);
    const SceneObject* inner_content = content;
    Vec2 inner_offset = content_offset;
    if (auto* view = obj.get<ScrollView>(); view && view->enabled()) {
        WorldRect r = place.rect(obj);
        // The clip is narrowed after the visit, so a view is not clipped by itself, and nested
        // views show only where their rectangles overlap.
        place.clip = place.clipped ? intersect(place.clip, r) : r;
        place.clipped = true;
        inner_content = view->content.get();
        inner_offset = scroll_offset(*view);
    }
    for (SceneObject* child : obj.children())
        walk_object(*child, place, visit, inner_content, inner_offset, deferred);
}
}  // namespace

void walk(const Scene& scene, const std::function<void(SceneObject&, const Placement&)>& visit) {
    std::vector<Deferred> deferred;
    for (SceneObject* root : scene.roots()) {
        walk_object(*root, Placement{}, visit, nullptr, {}, &deferred);
        // Within its own root (canvas), so another canvas made later still lies above it.
        for (const Deferred& d : deferred) walk_object(*d.object, d.place, visit, d.content, d.content_offset, nullptr);
        deferred.clear();
    }
}

}  // namespace quorin
