// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <string_view>

#include "platform/core/members.h"
#include "platform/core/routine.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;
class Scene;
class Engine;
class Collider2D;

// Behaviour attached to one scene object, living exactly as long as it.
class Component : public Tracked {
public:
    ~Component() override = default;

    // The class name shown by the driver and used in log lines.
    virtual std::string_view type_name() const = 0;

    // Engine hooks.
    virtual void on_create() {}
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider2D&) {}
    virtual void on_trigger_exit(Collider2D&) {}
    // Registers public operations and fields by name (for state machines and the driver).
    virtual void describe(Members&) {}

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    bool started() const { return started_; }
    // Enabled, and its object active in the hierarchy.
    bool active_and_enabled() const;

    Members& members();

protected:
    // Helpers every component uses.
    SceneObject& find(std::string_view name) const;  // throws EngineError when missing
    // The tapped (selected) interface object; throws EngineError when there is none.
    SceneObject& selected_object() const;
    void start_routine(Routine routine, std::string label = {});

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    std::size_t registry_index_ = 0;
    std::unique_ptr<Members> members_;
};

}  // namespace quorin

// Declares the component's class name for the driver and the log.
#define QUORIN_COMPONENT(Name) \
    std::string_view type_name() const override { return #Name; }
