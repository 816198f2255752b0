// SPDX-License-Identifier: Apache-2.0
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace quorin {

// Owns the root objects of a scene and drives the hooks of the components in their trees. A new
// component enters both the registry and the pending list; run_pending_hooks creates and starts it
// once its object is active, and run_frame_hooks then steps it. Destruction is queued and carried
// out by flush_destroyed, which must not run while the registry is being iterated, since it
// compacts it. Each component stores its registry slot, and that index has to match its position.
Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() {
    tearing_down_ = true;
    // Destroy hooks run while all objects still exist, so they can reach one another; components
    // whose on_create never ran get no on_destroy. The scheduler is cleared before the objects its
    // routines may use are freed.
    for (Component* c : components_)
        if (c && c->created_) engine_.guard(std::string(c->type_name()) + ".on_destroy", [c] { c->on_destroy(); });
    engine_.scheduler().clear();
    components_.clear();
    pending_.clear();
    roots_.clear();
}

SceneObject& Scene::create(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *roots_.back();
}

SceneObject& Scene::create_canvas(std::string name) {
    SceneObject& canvas = create(std::move(name));
    canvas.transform().set_local_scale({kWorldPerCanvas, kWorldPerCanvas, kWorldPerCanvas});
    canvas.transform().set_size_delta({engine_.canvas_width(), kCanvasHeight});
    canvases_.push_back(&canvas);
    return canvas;
}

void Scene::layout_canvases() {
    for (SceneObject* c : canvases_) c->transform().set_size_delta({engine_.canvas_width(), kCanvasHeight});
}

namespace {
// Depth first: an object is tested before its children, and its whole subtree before its next
// sibling.
SceneObject* find_in(const std::vector<SceneObject*>& level, std::string_view name) {
    for (SceneObject* o : level) {
        if (o->name() == name) return o;
        if (SceneObject* f = find_in(o->children(), name)) return f;
    }
    return nullptr;
}
void visit_all(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(o);
    for (SceneObject* c : o.children()) visit_all(*c, fn);
}
}  // namespace

SceneObject* Scene::find(std::string_view name) const { return find_in(roots(), name); }

SceneObject& Scene::require(std::string_view name) const {
    if (SceneObject* o = find(name)) return *o;
    throw EngineError("no object named \"" + std::string(name) + "\" in scene " + name_);
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::visit(const std::function<void(SceneObject&)>& fn) const {
    for (SceneObject* r : roots()) visit_all(*r, fn);
}

void Scene::register_component(Component& c) {
    // The slot number lets unregister_subtree blank this entry without a search.
    c.registry_index_ = components_.size();
    components_.push_back(&c);
    pending_.push_back(&c);
}

void Scene::run_pending_hooks() {
    if (pending_.empty()) return;
    // Every creation hook of the batch runs before any start hook.
    std::vector<Component*> batch;
    std::vector<Component*> waiting;
    for (Component* c : pending_) {
        if (c->object().destroy_pending()) continue;
        (c->object().active_in_hierarchy() ? batch : waiting).push_back(c);
    }
    // Components of inactive objects wait for a later call. The list is replaced before any hook
    // runs, so components added by hooks collect here and not in the batch being walked.
    pending_ = std::move(waiting);
    // A hook may free a component of this batch; the Ref then yields null and the entry is
    // skipped.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->created_) continue;
        // Set before the call, so a hook that fails is not run again.
        c->created_ = true;
        engine_.guard(std::string(c->type_name()) + ".on_create", [c] { c->on_create(); });
    }
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        c->started_ = true;
        if (c->enabled()) engine_.guard(std::string(c->type_name()) + ".on_start", [c] { c->on_start(); });
    }
    // Components added by these hooks run theirs too before the first frame step.
    if (!pending_.empty() && std::any_of(pending_.begin(), pending_.end(), [](Component* c) {
            return !c->created_ && c->object().active_in_hierarchy() && !c->object().destroy_pending();
        }))
        run_pending_hooks();
}

void Scene::run_frame_hooks() {
    // Hooks may add components and reallocate the vector, hence the index instead of iterators.
    // The count is fixed first, so additions wait for the next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->active_and_enabled()) continue;
        try {
            c->on_frame();
        } catch (...) {  // the context is only put together on failure: this loop is hot
            engine_.log_failure(std::string(c->type_name()) + " frame step on \"" + c->object().name() + "\"");
        }
    }
}

void Scene::request_destroy(SceneObject& obj) { destroy_queue_.emplace_back(obj); }

void Scene::unregister_subtree(SceneObject& obj) {
    // Children go first, so a parent's on_destroy runs after those of its descendants.
    for (SceneObject* child : obj.children()) unregister_subtree(*child);
    for (Component* c : obj.components()) {
        if (c->created_) engine_.guard(std::string(c->type_name()) + ".on_destroy", [c] { c->on_destroy(); });
        engine_.scheduler().kill_owner(c);
        // The slot is blanked, not erased, which keeps every other component's index valid until
        // the compaction.
        components_[c->registry_index_] = nullptr;
        pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
    }
}

void Scene::flush_destroyed() {
    while (!destroy_queue_.empty()) {
        // The queue is moved out because on_destroy hooks may ask for further destroys; the outer
        // loop repeats until none are left.
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& ref : queue) {
            SceneObject* obj = ref.get();
            if (!obj) continue;  // already gone with an ancestor
            unregister_subtree(*obj);
            // The returned owner is discarded, which frees the object and its subtree here.
            if (SceneObject* parent = obj->parent()) parent->release_child(*obj);
            else release_root(*obj);
        }
    }
    // Compact the registry once the frame no longer iterates it.
    std::size_t w = 0;
    // Slots A, null, B become A, B with indices 0 and 1; creation order is kept.
    for (std::size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[r]->registry_index_ = w;
        components_[w++] = components_[r];
    }
    components_.resize(w);
}

std::unique_ptr<SceneObject> Scene::release_root(SceneObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &obj; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    // Also drops the canvas pointer, so layout_canvases cannot reach an object that its new owner
    // frees.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &obj), canvases_.end());
    return owned;
}

void Scene::adopt_root(std::unique_ptr<SceneObject> obj) {
    obj->parent_ = nullptr;
    roots_.push_back(std::move(obj));
}

}  // namespace quorin
