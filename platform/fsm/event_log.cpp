// SPDX-License-Identifier: Apache-2.0
#include "platform/fsm/event_log.h"

#include "platform/core/engine.h"

namespace quorin {

// Keeps the events sent to state machines in a bounded queue: once it holds 10000, add drops the
// oldest before appending, and take moves everything out and leaves the log empty.
void FsmEventLog::add(FsmEvent event) {
    if (events_.size() >= kLimit) events_.pop_front();
    events_.push_back(std::move(event));
}

std::vector<FsmEvent> FsmEventLog::take() {
    std::vector<FsmEvent> out(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    return out;
}

FsmEventLog& fsm_event_log(Engine& engine) { return engine.services().state<FsmEventLog>(); }

}  // namespace quorin
