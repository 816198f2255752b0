// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"

namespace quorin {

class Engine;

// The objects of one loaded scene and the bookkeeping of their components' hooks.
class Scene {
public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }

    // A new root object.
    SceneObject& create(std::string name);
    // A root canvas: sized to the screen (1080 units high) and scaled to world units (1/108).
    SceneObject& create_canvas(std::string name = "Canvas");
    // The first object of that exact name in hierarchy order, active or not.
    SceneObject* find(std::string_view name) const;
    SceneObject& require(std::string_view name) const;  // throws EngineError
    std::vector<SceneObject*> roots() const;
    // Every object in hierarchy order.
    void visit(const std::function<void(SceneObject&)>& fn) const;

    // Frame steps.
    void run_pending_hooks();   // creation then start hooks of components not yet started
    void run_frame_hooks();     // on_frame of every active component, in creation order
    void flush_destroyed();     // removes objects whose destroy was asked for
    void layout_canvases();     // after a screen size change

    // Components in creation order (nulls where removed, until the frame ends).
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class SceneObject;
    void register_component(Component& c);
    void unregister_subtree(SceneObject& obj);
    void request_destroy(SceneObject& obj);
    std::unique_ptr<SceneObject> release_root(SceneObject& obj);
    void adopt_root(std::unique_ptr<SceneObject> obj);

    Engine& engine_;
    std::string name_;
    int build_index_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<SceneObject*> canvases_;
    std::vector<Component*> components_;
    std::vector<Component*> pending_;
    std::vector<Ref<SceneObject>> destroy_queue_;
    bool tearing_down_ = false;
};

}  // namespace quorin
