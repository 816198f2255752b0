// SPDX-License-Identifier: Apache-2.0
#include "platform/fsm/member_path.h"

#include "platform/core/engine_error.h"
#include "platform/core/scene_object.h"

namespace quorin {

namespace {

// Resolves a name such as "Enter" or "json.Enter" to a component's member by walking the object's
// components in order, so the first match wins. The two public finders differ only in the
// predicate they pass, and both throw when nothing matches.
template <class Has>
MemberRef find_member(SceneObject& object, std::string_view path, const char* what, Has has) {
    std::string_view type, name = path;
    // Splits at the first dot only: "a.b.C" gives type "a" and name "b.C". An empty type, as in
    // ".Enter", matches any component.
    if (auto dot = path.find('.'); dot != std::string_view::npos) {
        type = path.substr(0, dot);
        name = path.substr(dot + 1);
    }
    for (Component* c : object.components()) {
        if (!type.empty() && c->type_name() != type) continue;
        Members& m = c->members();
        if (has(m, std::string(name))) return {c, &m, std::string(name)};
    }
    throw EngineError("no " + std::string(what) + " " + std::string(path) + " on " + object.path());
}

}  // namespace

MemberRef find_operation(SceneObject& object, std::string_view path) {
    return find_member(object, path, "operation",
                       [](Members& m, const std::string& n) { return m.has_operation(n); });
}

MemberRef find_field(SceneObject& object, std::string_view path) {
    return find_member(object, path, "field", [](Members& m, const std::string& n) { return m.has_field(n); });
}

}  // namespace quorin
