// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin {

// Marks an entry box (an account name, a password, a phone number) that brings up the on-screen
// keyboard when touched, with a row of digits above the letters.
class KeyboardEntry : public Component {
public:
    QUORIN_COMPONENT(KeyboardEntry)
    // A date box ("2018/05/20") also gets a "/" key after the digits.
    bool slash = false;
};

}  // namespace quorin
