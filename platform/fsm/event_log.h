// SPDX-License-Identifier: Apache-2.0
#pragma once
// The events state machines were sent, oldest first, kept for the driver's `events` command.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace quorin {

class Engine;

struct FsmEvent {
    std::string machine;  // name of the machine's object
    std::string event;
    bool operator==(const FsmEvent&) const = default;
};

class FsmEventLog {
public:
    // A run that nobody drains keeps only the newest entries.
    static constexpr std::size_t kLimit = 10000;

    void add(FsmEvent event);
    std::vector<FsmEvent> take();
    std::size_t size() const { return events_.size(); }

private:
    std::deque<FsmEvent> events_;
};

FsmEventLog& fsm_event_log(Engine& engine);

}  // namespace quorin
