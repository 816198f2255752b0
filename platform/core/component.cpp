// SPDX-License-Identifier: Apache-2.0
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace quorin {

// Reaches the scene, the engine and other objects through the owning object, so object_ must be
// set before these helpers are called.
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::active_and_enabled() const { return enabled_ && object_->active_in_hierarchy(); }

Members& Component::members() {
    // Filled on first use rather than in the constructor, where a call to describe would not reach
    // the derived class. Later calls return the same table without running describe again.
    if (!members_) {
        members_ = std::make_unique<Members>();
        describe(*members_);
    }
    return *members_;
}

SceneObject& Component::find(std::string_view name) const { return scene().require(name); }

SceneObject& Component::selected_object() const {
    if (SceneObject* o = engine().selected()) return *o;
    throw EngineError("no selected object");
}

void Component::start_routine(Routine routine, std::string label) {
    engine().scheduler().start(std::move(routine), this, std::string(type_name()) + "." + label);
}

}  // namespace quorin
