// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a child sees and hears when an answer is judged wrong: a gentle sound unlike the tap's
// and a short shake of what was answered (the tapped object, or the blank typed in). The shake
// moves the object by small steps that add up to nothing, so whatever the exercise does to the
// object meanwhile stands, and it never holds up the next tap. Right answers keep their own
// signs, made by the exercises.
#include "platform/core/module.h"

namespace quorin::frame {

inline constexpr const char* kWrongSound = "oops";        // the scene's sound object
inline constexpr const char* kWrongClip = "Sounds/oops";  // its clip
inline constexpr double kShakeSeconds = 0.4;
inline constexpr float kShakeUnits = 14;  // canvas units each way

Module answer_sign_module();

}  // namespace quorin::frame
