// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace quorin {

// Keeps a slider's value within its limits, which may be given in either order, and tells
// listeners when it changes.
float Slider::fit(float v) const {
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
    float f = fit(v);
    if (f == value_) return;
    value_ = f;
    on_value_changed.dispatch(engine(), value_);
}

void Slider::set_value_without_notify(float v) { value_ = fit(v); }

float Slider::normalized_value() const {
    // Equal limits would divide by zero.
    return max_value == min_value ? 0 : (value_ - min_value) / (max_value - min_value);
}

// Limits 10 and 20 with 0.25 give 12.5, or 13 with whole_numbers.
void Slider::set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * t); }

}  // namespace quorin
