#include "platform/ui/focus_frame.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/input_focus.h"

namespace quorin {

bool FocusFrame::focused() const {
    InputField* field = object().get<InputField>();
    return field && input_focus(engine()).field() == field;
}

void FocusFrame::update() {
    if (frame && frame->active_self() != focused()) frame->set_active(focused());
}

}  // namespace quorin
