#pragma once
#include "platform/core/component.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;

// Shows `frame` (a highlighted outline over the field) while the input field on this object has
// the input focus, so a child sees which blank the keyboard types into.
class FocusFrame : public Component {
public:
    QUORIN_COMPONENT(FocusFrame)

    Ref<SceneObject> frame;

    void on_start() override { update(); }
    void on_frame() override { update(); }
    bool focused() const;

private:
    void update();
};

}  // namespace quorin
