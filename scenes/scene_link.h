#pragma once
#include <string>

#include "platform/core/component.h"

namespace quorin::scenes {

// A menu entry: loads the named scene when tapped.
class SceneLink : public Component {
public:
    QUORIN_COMPONENT(SceneLink)
    explicit SceneLink(std::string target) : target(std::move(target)) {}

    std::string target;
    void Open();
    void describe(Members& m) override { m.operation("Open", [this] { Open(); }); }
};

}  // namespace quorin::scenes
