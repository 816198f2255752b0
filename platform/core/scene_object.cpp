// SPDX-License-Identifier: Apache-2.0
#include "platform/core/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace quorin {

// Keeps the object tree and the components attached to it. Each object is held by exactly one
// unique_ptr, in its parent's children or in the scene's roots, and moving it means taking that
// pointer out of one list and putting it in the other while parent_ is kept in step. Attaching a
// component registers it with the scene, which runs its hooks later. Destroying only marks and
// queues the object, so it stays usable until the scene flushes its queue.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_.engine(); }

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw EngineError("object \"" + name_ + "\" has no child #" + std::to_string(index));
    return *children_[index];
}

SceneObject* SceneObject::find_child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject& SceneObject::child(std::string_view name) const {
    if (SceneObject* c = find_child(name)) return *c;
    throw EngineError("object \"" + name_ + "\" has no child \"" + std::string(name) + "\"");
}

int SceneObject::sibling_index() const {
    // Roots have no parent, so their siblings are the scene's root list.
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::set_sibling_index(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    const int at = sibling_index();
    if (at < 0) return;
    std::unique_ptr<SceneObject> owned = std::move(list[static_cast<std::size_t>(at)]);
    list.erase(list.begin() + at);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 2 or beyond gives B, C, A.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(owned));
}

SceneObject& SceneObject::add_child(std::string name) {
    auto obj = std::make_unique<SceneObject>(scene_, std::move(name));
    obj->parent_ = this;
    children_.push_back(std::move(obj));
    return *children_.back();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Hands ownership to the caller; dropping the result destroys the child. Null means it was not a
// direct child.
std::unique_ptr<SceneObject> SceneObject::release_child(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (parent == parent_) return;
    // Checked before anything moves, so the throw leaves the tree unchanged. The walk starts at
    // the new parent itself, which also rejects making an object its own parent.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw EngineError("cannot make \"" + name_ + "\" a child of its own descendant");
    // World values depend on the chain of parents, so they are read before the object is unlinked.
    Vec3 world = transform_.position();
    Vec3 world_scale = transform_.lossy_scale();
    std::unique_ptr<SceneObject> owned = parent_ ? parent_->release_child(*this) : scene_.release_root(*this);
    if (!owned) return;
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene_.adopt_root(std::move(owned));
    }
    if (keep_world) {
        Vec3 ps = parent ? parent->transform_.lossy_scale() : Vec3{1, 1, 1};
        // Local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. On an
        // axis where the parent's scale is 0 no quotient exists, so the local value stays.
        auto div = [](float a, float b, float keep) { return b == 0 ? keep : a / b; };
        Vec3 ls = transform_.local_scale();
        transform_.set_local_scale({div(world_scale.x, ps.x, ls.x), div(world_scale.y, ps.y, ls.y),
                                    div(world_scale.z, ps.z, ls.z)});
        transform_.set_position(world);
    }
}

// Each set_parent call removes the last child from the list, which ends the loop. Children A, B, C
// therefore join the roots as C, B, A.
void SceneObject::detach_children() {
    while (!children_.empty()) children_.back()->set_parent(nullptr);
}

void SceneObject::destroy() {
    // A second call must not queue the object twice.
    if (destroy_pending_) return;
    destroy_pending_ = true;
    scene_.request_destroy(*this);
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    // Set before registration, because the scene reaches the object through the component when it
    // decides whether hooks may run.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.register_component(ref);
}

Component* SceneObject::component_named(std::string_view type_name) const {
    for (const auto& c : components_)
        if (c->type_name() == type_name) return c.get();
    return nullptr;
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

namespace {
// "Text" for quorin::Text: the class name as written, without its namespaces.
std::string readable_name(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t args = name.find('<');
    // Searching back from the first '<' ignores scopes inside template arguments:
    // quorin::Box<quorin::Text> gives Box<quorin::Text>. Without arguments the whole name is
    // searched.
    const std::size_t scope = name.rfind("::", args);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
}  // namespace

void SceneObject::missing_component(const std::type_info& type) const {
    throw EngineError("object \"" + name_ + "\" has no component " + readable_name(type));
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace quorin
