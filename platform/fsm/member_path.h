// SPDX-License-Identifier: Apache-2.0
#pragma once
// Finding a component's public operation or field by name on a scene object, as state machines
// reach them: "Enter" takes the first component that has it, "json.Enter" the component of
// that class name.
#include <string>
#include <string_view>

namespace quorin {

class Component;
class Members;
class SceneObject;

struct MemberRef {
    Component* component;
    Members* members;
    std::string name;  // the operation or field name without the class prefix
};

// Throw EngineError naming the object when nothing matches.
MemberRef find_operation(SceneObject& object, std::string_view path);
MemberRef find_field(SceneObject& object, std::string_view path);

}  // namespace quorin
