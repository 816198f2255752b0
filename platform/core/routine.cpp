// SPDX-License-Identifier: Apache-2.0
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace quorin {

// Suspends a routine by leaving its resume test in the promise: a later frame, enough elapsed
// time, then the predicate, called only once the other two hold.
void WaitCondition::await_suspend(Routine::Handle h) {
    Engine* engine = h.promise().engine;
    const auto frame = engine->clock().frame();
    const double start = engine->clock().time();
    h.promise().resume_at = start + seconds;
    // Must be read before the predicate is moved into the lambda below.
    h.promise().polls = static_cast<bool>(predicate);
    // A small tolerance so that 18 frames of 1/60 s count as 0.3 s.
    h.promise().ready = [engine, frame, start, s = seconds, p = std::move(predicate)] {
        const Clock& c = engine->clock();
        return c.frame() > frame && c.time() - start + 1e-9 >= s && (!p || p());
    };
}

WaitCondition next_frame() { return {}; }
WaitCondition wait_seconds(double seconds) { return {seconds, {}}; }
WaitCondition wait_until(std::function<bool()> predicate) { return {0, std::move(predicate)}; }

}  // namespace quorin
