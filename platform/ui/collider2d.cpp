// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/collider2d.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace quorin {

namespace {

// The overlaps found in the previous frame, kept by the engine between frames.
struct OverlapState {
    struct Pair {
        Ref<Collider2D> a, b;
        const Collider2D* ka;  // identity only; compared while both are known alive
        const Collider2D* kb;
    };
    std::vector<Pair> touching;
    // Every collider created so far, so a frame never scans the other components of a scene.
    std::vector<Ref<Collider2D>> colliders;
};

bool same_pair(const OverlapState::Pair& p, const Collider2D* a, const Collider2D* b) {
    return (p.ka == a && p.kb == b) || (p.ka == b && p.kb == a);
}

bool takes_part(const Collider2D& c) {
    return c.started() && c.active_and_enabled() && !c.object().destroy_pending();
}

// Every enabled component of `self`'s object hears about `other`.
void deliver(Engine& engine, const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    if (!self || !other) return;
    std::vector<Component*> raw = self->object().components();
    std::vector<Ref<Component>> receivers(raw.begin(), raw.end());
    const char* hook = enter ? ".on_trigger_enter" : ".on_trigger_exit";
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !c->started() || !c->enabled() || !other) continue;
        engine.guard(std::string(c->type_name()) + hook, [&] {
            if (enter) c->on_trigger_enter(*other);
            else c->on_trigger_exit(*other);
        });
    }
}

void deliver_both(Engine& engine, const OverlapState::Pair& p, bool enter) {
    deliver(engine, p.a, p.b, enter);
    deliver(engine, p.b, p.a, enter);
}

}  // namespace

Box2D Collider2D::world_box() const {
    const Transform& t = object().transform();
    Vec3 pos = t.position();
    Vec3 s = t.lossy_scale();
    Vec2 lo = t.rect_min();
    Vec2 hi = t.rect_max();
    float x0 = pos.x + s.x * lo.x, x1 = pos.x + s.x * hi.x;
    float y0 = pos.y + s.y * lo.y, y1 = pos.y + s.y * hi.y;
    return {{std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}};
}

void Collider2D::on_create() {
    OverlapState* state = engine().services().find<OverlapState>();
    if (!state) throw EngineError("2D overlaps are not installed (overlaps_2d_module)");
    state->colliders.emplace_back(*this);
}

Module overlaps_2d_module() {
    return {.name = "2D overlaps",
            .install = [](Engine& e) { e.services().state<OverlapState>(); },
            .systems = {{"2D overlaps", detect_overlaps_2d}}};
}

void detect_overlaps_2d(Engine& engine) {
    OverlapState* found = engine.services().find<OverlapState>();
    if (!found) return;
    OverlapState& state = *found;
    // Overlaps with a removed collider (or of an unloaded scene) end silently.
    std::erase_if(state.touching, [](const OverlapState::Pair& p) { return !p.a || !p.b; });

    std::erase_if(state.colliders, [](const Ref<Collider2D>& c) { return !c; });
    std::vector<Collider2D*> colliders;
    for (const Ref<Collider2D>& c : state.colliders)
        if (takes_part(*c)) colliders.push_back(c.get());
    std::vector<Box2D> boxes;
    boxes.reserve(colliders.size());
    for (Collider2D* c : colliders) boxes.push_back(c->world_box());

    std::vector<OverlapState::Pair> now;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (&a->object() == &b->object() || !(a->is_trigger || b->is_trigger)) continue;
            if (boxes[i].overlaps(boxes[j])) now.push_back({a, b, a, b});
        }

    auto previous = std::move(state.touching);
    state.touching = now;
    // Ends first, so a tile that moves from one slot straight onto the next ends up over the new one.
    for (const auto& p : previous)
        if (std::none_of(now.begin(), now.end(), [&](const auto& n) { return same_pair(n, p.ka, p.kb); }))
            deliver_both(engine, p, false);
    for (const auto& n : now)
        if (std::none_of(previous.begin(), previous.end(), [&](const auto& p) { return same_pair(p, n.ka, n.kb); }))
            deliver_both(engine, n, true);
}

}  // namespace quorin
