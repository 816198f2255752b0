// SPDX-License-Identifier: Apache-2.0
#include "platform/fsm/state_machine.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/fsm/event_log.h"

namespace quorin {

// Runs the machine as a queue of events feeding state entries. send records and queues an event,
// dispatch looks up its target, enter switches state, and run_actions works through the entry
// actions, then calls dispatch again for whatever arrived meanwhile. busy_ holds events back while
// actions run, and generation_ tells a finished wait whether its state entry is still the current
// one.
const std::string* FsmState::target(const std::string& event) const {
    auto it = transitions_.find(event);
    return it == transitions_.end() ? nullptr : &it->second;
}

FsmState& StateMachine::add_state(std::string name) {
    states_.push_back(std::make_unique<FsmState>(std::move(name)));
    return *states_.back();
}

FsmState* StateMachine::state(const std::string& name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

GlobalVariables& StateMachine::globals() { return global_variables(engine()); }

void StateMachine::on_start() {
    running_ = true;
    if (!states_.empty()) enter(states_.front()->name());
    dispatch();
}

void StateMachine::send(const std::string& event) {
    fsm_event_log(engine()).add({object().name(), event});
    pending_.push_back(event);
    dispatch();
}

void StateMachine::dispatch() {
    if (!running_ || busy_) return;
    while (!pending_.empty() && !busy_) {
        std::string event = std::move(pending_.front());
        pending_.pop_front();
        const std::string* target = nullptr;
        // The state's own transition wins; any_ is consulted only when the state has none for this
        // event.
        if (FsmState* s = state(current_)) target = s->target(event);
        if (!target) {
            auto it = any_.find(event);
            if (it != any_.end()) target = &it->second;
        }
        if (target) enter(std::string(*target));
    }
}

void StateMachine::enter(const std::string& name) {
    // An unknown target leaves both current_ and generation_ alone, so a pending wait of the
    // present state still resumes.
    if (!state(name)) {
        engine().log().write("state machine " + object().path() + ": no state " + name);
        return;
    }
    current_ = name;
    // A new number for each entry, even into the same state: a wait begun under 4 finds 5 here and
    // run_actions drops it.
    run_actions(++generation_, 0);
}

void StateMachine::run_actions(std::uint64_t generation, std::size_t from) {
    FsmState* s = state(current_);
    if (!s || generation != generation_) return;
    busy_ = true;
    const auto& actions = s->actions();
    for (std::size_t i = from; i < actions.size(); ++i) {
        const FsmAction& a = actions[i];
        if (a.wait_seconds >= 0) {
            start_routine(resume_after(generation, i + 1, a.wait_seconds), current_ + ".wait");
            break;
        }
        engine().guard("state machine " + object().path() + " " + current_ + ": " + a.label, [&] { a.run(*this); });
    }
    // Must be cleared before dispatch, which returns at once while it is set. A wait also gets
    // here, so events can leave a waiting state.
    busy_ = false;
    dispatch();
}

Routine StateMachine::resume_after(std::uint64_t generation, std::size_t next, double seconds) {
    co_await wait_seconds(seconds);
    run_actions(generation, next);
}

}  // namespace quorin
