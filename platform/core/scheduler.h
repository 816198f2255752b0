// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/tracked.h"

namespace quorin {

class Engine;

// Owns the running routines of the current scene, each tagged with the component that started
// it (or with none).
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler() { clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once until its first wait, then keeps it.
    void start(Routine routine, const Tracked* owner, std::string label);
    // Resumes every routine whose wait has elapsed (frame step 4).
    void resume_ready();
    // Ends the routines of one owner, or all of them.
    void kill_owner(const Tracked* owner);
    void clear();
    std::size_t size() const;
    // The earliest loop-clock time at which a routine waiting for time may resume (the current
    // time for one waiting for the next frame); infinity when none does. Routines waiting on a
    // condition are left out: they resume only when checked.
    double next_deadline() const;

private:
    struct Entry {
        Routine::Handle handle;
        const Tracked* owner;
        std::weak_ptr<Tracked*> owner_token;
        std::string label;
    };
    // Resumes one entry; false when it has ended (finished, failed or owner gone).
    bool resume(std::size_t index);
    void compact();

    Engine& engine_;
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace quorin
