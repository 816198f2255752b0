// SPDX-License-Identifier: Apache-2.0
#pragma once
// A screen's state machine: named states whose entry actions run in order when the state is
// entered, and transitions taken when a named event arrives. Components report to it by
// sending events; the screen's logic (what to call, where to go) lives in its states.
//
// Events are handled one at a time: an event sent while entry actions run (an action that
// calls a component which answers at once, or a `send` action) waits until they have finished
// or reached a wait. Events sent before the machine has started are kept until it starts. An
// event with no transition from the current state (nor from any state) is ignored, but it is
// still recorded in the engine's event log.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/fsm/variables.h"

namespace quorin {

class StateMachine;

// One entry action. A wait (seconds >= 0) pauses the actions after it; leaving the state
// meanwhile drops them.
struct FsmAction {
    std::string label;  // for log lines
    std::function<void(StateMachine&)> run;
    double wait_seconds = -1;
};

class FsmState {
public:
    explicit FsmState(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    FsmState& enter(FsmAction action) {
        actions_.push_back(std::move(action));
        return *this;
    }
    FsmState& on(std::string event, std::string target) {
        transitions_[std::move(event)] = std::move(target);
        return *this;
    }
    const std::vector<FsmAction>& actions() const { return actions_; }
    const std::string* target(const std::string& event) const;

private:
    std::string name_;
    std::vector<FsmAction> actions_;
    std::map<std::string, std::string> transitions_;
};

class StateMachine : public Component {
public:
    QUORIN_COMPONENT(StateMachine)

    // The first state added is the start state.
    FsmState& add_state(std::string name);
    FsmState* state(const std::string& name);
    // A transition taken from whichever state is current ("Network" from any waiting state).
    void on_any(std::string event, std::string target) { any_[std::move(event)] = std::move(target); }

    // Sends a named event to this machine.
    void send(const std::string& event);

    const std::string& current_state() const { return current_; }
    Variables& variables() { return variables_; }
    const Variables& variables() const { return variables_; }
    GlobalVariables& globals();

    void on_start() override;

private:
    void dispatch();
    void enter(const std::string& name);
    void run_actions(std::uint64_t generation, std::size_t from);
    Routine resume_after(std::uint64_t generation, std::size_t next, double seconds);

    std::vector<std::unique_ptr<FsmState>> states_;
    std::map<std::string, std::string> any_;
    Variables variables_;
    std::string current_;
    std::deque<std::string> pending_;
    std::uint64_t generation_ = 0;
    bool busy_ = false;
    bool running_ = false;
};

}  // namespace quorin
