// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/focus_frame.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_focus.h"

namespace quorin {

// Builds the outline as a hidden child, then update makes its active state follow the input focus,
// at once and on each frame.
void FocusFrame::on_start() {
    SceneObject& f = object().add_child("Focus");
    Transform& t = f.transform();
    t.set_anchors({0, 0}, {1, 1});
    // With anchors at opposite corners the delta adds to the parent's size: 2 * 8 makes the
    // outline 16 units wider and higher.
    t.set_size_delta({2 * kOutset, 2 * kOutset});
    auto& img = f.add<Image>();
    img.sprite = engine().resources().sprite(sprite);
    img.preserve_aspect = false;
    // The outline covers the field, so it must let taps through to it.
    img.raycast_target = false;
    f.set_active(false);
    frame = f;
    update();
}

bool FocusFrame::focused() const {
    InputField* field = object().get<InputField>();
    return field && input_focus(engine()).field() == field;
}

void FocusFrame::update() {
    // Switches the outline only when its state differs from the focus; the reference may be empty.
    if (frame && frame->active_self() != focused()) frame->set_active(focused());
}

}  // namespace quorin
