// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/scroll_view.h"

#include "platform/core/engine.h"

namespace quorin {

// Positions outside 0..1 are kept: they stand for the elastic overscroll of a list.
void ScrollView::set_horizontal_normalized_position(float v) {
    if (v == position_.x) return;
    position_.x = v;
    on_value_changed.dispatch(engine(), position_);
}

void ScrollView::set_vertical_normalized_position(float v) {
    if (v == position_.y) return;
    position_.y = v;
    on_value_changed.dispatch(engine(), position_);
}

}  // namespace quorin
