// SPDX-License-Identifier: Apache-2.0
#include "platform/core/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"

namespace quorin {

// Drives coroutine frames kept in a list of entries. A routine runs at once when started, then
// waits until resume_ready finds its wait condition true or its owner gone. Both paths go through
// resume, which logs a failure and destroys a frame that has ended. Routines can start others
// while they run, so depth_ counts the nesting, and ended entries only lose their handle until
// depth_ is back at 0. Only then may compact shift the indices.
void Scheduler::start(Routine routine, const Tracked* owner, std::string label) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().engine = &engine_;
    entries_.push_back({h, owner, owner ? std::weak_ptr<Tracked*>(owner->token()) : std::weak_ptr<Tracked*>{},
                        std::move(label)});
    ++depth_;
    resume(entries_.size() - 1);
    --depth_;
    if (depth_ == 0) compact();
}

bool Scheduler::resume(std::size_t index) {
    // This reference is good only until h.resume(), because growing the vector can move the
    // entries.
    Entry& e = entries_[index];
    if (!e.handle) return false;
    if (e.owner && (e.owner_token.expired() || !*e.owner_token.lock())) {
        e.handle.destroy();
        entries_[index].handle = {};
        return false;
    }
    Routine::Handle h = e.handle;
    // Cleared before running, so the old condition cannot wake the routine again; its next wait
    // has to set a new one.
    h.promise().ready = nullptr;
    h.resume();  // may start routines and so grow entries_: re-index afterwards
    Entry& after = entries_[index];
    if (h.promise().error) {
        try {
            // Rethrown so that it is the exception being handled while log_failure runs.
            std::rethrow_exception(h.promise().error);
        } catch (...) {
            engine_.log_failure("routine " + after.label);
        }
    }
    if (h.done() || h.promise().error) {
        if (after.handle) after.handle.destroy();
        after.handle = {};
        return false;
    }
    return true;
}

void Scheduler::resume_ready() {
    ++depth_;
    // Indexed, with the size read afresh on each turn, because a resumed routine may append
    // entries; those are visited in this same pass.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h) continue;
        bool dead_owner = entries_[i].owner && (entries_[i].owner_token.expired() || !*entries_[i].owner_token.lock());
        if (dead_owner || (h.promise().ready && h.promise().ready())) resume(i);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::kill_owner(const Tracked* owner) {
    for (auto& e : entries_) {
        if (e.handle && e.owner == owner) {
            // A routine cannot destroy itself while it runs; it ends when it next resumes.
            if (depth_ > 0 && !e.handle.done()) {
                // An expired token makes resume treat the owner as gone and destroy the frame.
                e.owner_token.reset();
                continue;
            }
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (depth_ == 0) compact();
}

void Scheduler::clear() {
    // Destroying a frame may release references only; nothing runs, so this is safe to loop.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
}

std::size_t Scheduler::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); });
}

double Scheduler::next_deadline() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_)
        if (e.handle && !e.handle.promise().polls) next = std::min(next, e.handle.promise().resume_at);
    return next;
}

void Scheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

}  // namespace quorin
