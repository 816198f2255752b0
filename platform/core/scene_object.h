// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_error.h"
#include "platform/core/tracked.h"
#include "platform/core/transform.h"

namespace quorin {

class Scene;
class Engine;

// A named node of the current scene: transform, children and components. Owned by its parent,
// or by the scene when it has none.
class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool active_self() const { return active_; }
    void set_active(bool active) { active_ = active; }
    bool active_in_hierarchy() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Scene& scene() const { return scene_; }
    Engine& engine() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    SceneObject& child(std::size_t index) const;           // throws when out of range
    SceneObject* find_child(std::string_view name) const;  // direct child by exact name
    SceneObject& child(std::string_view name) const;       // throws when missing
    int sibling_index() const;
    // Moves this object to that place among its siblings (drawn and hit in that order); an index
    // past the end puts it last.
    void set_sibling_index(std::size_t index);
    // Creates a new child at the end of the children.
    SceneObject& add_child(std::string name);
    // Moves this object under `parent` (nullptr: to the scene's roots), keeping its world
    // position and scale unless told otherwise.
    void set_parent(SceneObject* parent, bool keep_world = true);
    // Every child leaves this object and stays in the scene as a root object.
    void detach_children();
    std::vector<SceneObject*> children() const;

    // Removes the object and its subtree from the scene at the end of the current frame.
    void destroy();
    bool destroy_pending() const { return destroy_pending_; }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The component of type T, or an EngineError naming the object.
    template <class T>
    T& require() const {
        if (T* t = get<T>()) return *t;
        missing_component(typeid(T));
    }
    Component* component_named(std::string_view type_name) const;
    std::vector<Component*> components() const;

    // A path from a root, for log lines: "Canvas/Upper1".
    std::string path() const;

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    [[noreturn]] void missing_component(const std::type_info& type) const;
    std::unique_ptr<SceneObject> release_child(SceneObject& child);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroy_pending_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace quorin
