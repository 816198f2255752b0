// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;

// Shows a highlighted outline (the picture `sprite`, a little larger than the field) over the
// input field on this object while it has the input focus, so a child sees which blank the
// keyboard types into. The outline is made when the component starts, as the object's last
// child, so the children the scene builder made keep their places.
class FocusFrame : public Component {
public:
    QUORIN_COMPONENT(FocusFrame)
    static constexpr float kOutset = 8;

    std::string sprite = "Images/Ring";
    Ref<SceneObject> frame;  // the outline, once started

    void on_start() override;
    void on_frame() override { update(); }
    bool focused() const;

private:
    void update();
};

}  // namespace quorin
