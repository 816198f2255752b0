// SPDX-License-Identifier: Apache-2.0
#include "shell/gate_code.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace quorin::shell {

namespace {
// Draws the gate's question, checks the taps against it one digit at a time and finds the rest
// timer shared by the gates. The words are indexed by digit, so their order from zero to nine must
// stay.
const char* const kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

GateQuestion draw_gate_question(Random& random) {
    GateQuestion q;
    // Different digits read more clearly; a random tapper's odds stay one in a thousand.
    for (int i = 0; i < kGateDigits; ++i) {
        bool taken;
        int d;
        // Draws again until the digit differs from the earlier ones: after 7 and 2, another 7 is
        // thrown away.
        do {
            d = random.range(0, 10);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || q.digits[static_cast<std::size_t>(j)] == d;
        } while (taken);
        q.digits[static_cast<std::size_t>(i)] = d;
    }
    q.text = "Tap";
    for (int i = 0; i < kGateDigits; ++i)
        q.text += std::string(i == 0 ? " " : ", then ") + kNumberWords[q.digits[static_cast<std::size_t>(i)]];
    return q;
}

// For 7, 2, 9 the right taps give More, More, Right. A wrong digit moves entered_ to the end, so
// each later press is Wrong too and the answer cannot be resumed.
GateAnswer::Result GateAnswer::press(int digit) {
    if (entered_ >= kGateDigits) return Result::Wrong;
    if (digit != question_.digits[static_cast<std::size_t>(entered_)]) {
        entered_ = kGateDigits;
        return Result::Wrong;
    }
    return ++entered_ == kGateDigits ? Result::Right : Result::More;
}

GateRest& gate_rest(Engine& engine) { return engine.services().state<GateRest>(); }

}  // namespace quorin::shell
