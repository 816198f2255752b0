// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/keyboard_slide.h"

#include <algorithm>

namespace quorin {

// Gives linear progress from the start time: 0.075 seconds in, the result is 0.5.
double KeyboardSlide::part(double now) const {
    if (start_ == kDone) return 1;
    return std::clamp((now - start_) / kSeconds, 0.0, 1.0);
}

}  // namespace quorin
