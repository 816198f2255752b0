// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace quorin {

// A horizontal slider between min_value and max_value.
class Slider : public Component {
public:
    QUORIN_COMPONENT(Slider)

    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    bool interactable = true;
    Event<float> on_value_changed;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); notifies listeners when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float t);

    // Whether a finger is holding the handle (set by the front end and the driver).
    bool held = false;

private:
    float fit(float v) const;
    float value_ = 0;
};

}  // namespace quorin
