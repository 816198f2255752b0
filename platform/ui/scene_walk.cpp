/*
 * Walks the scene depth first and hands the visitor each active object with its placement. The
 * placement is passed down by value, so the offset and clip a scroll view brings stay within its
 * branch. An inactive object ends its branch.
 */
#include "platform/ui/scene_walk.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/scroll_view.h"

namespace quorin {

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
        // View 100 wide, content 300 wide, position 0.5: the range is 200, so the content's left
        // edge lands 100 left of the view's. Narrower content gives range 0.
        float range = std::max(0.0f, (c.max.x - c.min.x) - (v.max.x - v.min.x));
        off.x = v.min.x - c.min.x - view.horizontal_normalized_position() * range;
    }
    if (view.vertical) {
        float range = std::max(0.0f, (c.max.y - c.min.y) - (v.max.y - v.min.y));
        off.y = v.max.y - c.max.y + (1 - view.vertical_normalized_position()) * range;
    }
    return off;
}

namespace {
void walk_object(SceneObject& obj, Placement place, const std::function<void(SceneObject&, const Placement&)>& visit,
                 const SceneObject* content, Vec2 content_offset) {
    if (!obj.active_self()) return;
    // Must precede the clip below, so that a view inside scrolled content clips where it is drawn.
    if (&obj == content) place.offset = place.offset + content_offset;
    visit(obj, place);
    const SceneObject* inner_content = content;
    Vec2 inner_offset = content_offset;
    // Comes after the visit, so the view's rectangle clips its descendants and not the view
    // itself; inside another view the two clips intersect.
    if (auto* view = obj.get<ScrollView>(); view && view->enabled()) {
        WorldRect r = place.rect(obj);
        place.clip = place.clipped ? intersect(place.clip, r) : r;
        place.clipped = true;
        inner_content = view->content.get();
        inner_offset = scroll_offset(*view);
    }
    for (SceneObject* child : obj.children()) walk_object(*child, place, visit, inner_content, inner_offset);
}
}  // namespace

void walk(const Scene& scene, const std::function<void(SceneObject&, const Placement&)>& visit) {
    for (SceneObject* root : scene.roots()) walk_object(*root, Placement{}, visit, nullptr, {});
}

}  // namespace quorin
