// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/compat/coroutine.h"
#include <exception>
#include <functional>
#include <utility>

namespace quorin {

class Engine;

// A resumable routine: a C++20 coroutine owned by the engine's scheduler once started. Its
// frame is destroyed when it ends, when its owning component goes away, or with its scene.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;
        std::function<bool()> ready;  // resume once this holds
        double resume_at = 0;         // loop-clock time before which it cannot resume
        bool polls = false;           // waits on a condition that must be checked each frame
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaitables. Every wait lasts at least until the next frame, like the engine's frame-based
// waits: a routine never resumes in the frame it suspended in.
struct WaitCondition {
    double seconds = 0;               // time to let pass on the loop's clock
    std::function<bool()> predicate;  // checked each frame after the first, when set
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resume at the next frame.
WaitCondition next_frame();
// Resume at the first frame at which at least `seconds` have passed on the loop's clock.
WaitCondition wait_seconds(double seconds);
// Resume at the first later frame at which `predicate` holds.
WaitCondition wait_until(std::function<bool()> predicate);

}  // namespace quorin
