// SPDX-License-Identifier: Apache-2.0
#pragma once
// The entry actions a screen's states are built from. Objects are held by Ref, so an action on
// an object that is gone fails (and is logged) without touching anything else.
//
//   machine.add_state("Send")
//       .enter(fsm::set(fsm::field(json_obj, "json.ownaccount"), fsm::input_text(account_obj)))
//       .enter(fsm::call(json_obj, "json.Enter"))
//       .on("Correct", "Done").on("Error", "Show");
#include <functional>
#include <string>
#include <vector>

#include "platform/core/tracked.h"
#include "platform/fsm/state_machine.h"

namespace quorin {
class SceneObject;
}

namespace quorin::fsm {

// Where an action reads a value from.
struct Source {
    std::string label;
    std::function<FsmValue(StateMachine&)> read;
};
// Where an action writes a value to.
struct Target {
    std::string label;
    std::function<void(StateMachine&, const FsmValue&)> write;
};

Source literal(FsmValue value);
Source var(std::string name);     // the machine's variable; absent reads as ""
Source global(std::string name);  // a global variable; absent reads as ""
Source field(Ref<SceneObject> object, std::string path);  // a component's public field
Source input_text(Ref<SceneObject> object);               // the object's input field text
Source text_of(Ref<SceneObject> object);                  // the object's Text
Source concat(std::vector<Source> parts);                 // the parts as texts, joined

Target to_var(std::string name);
Target to_global(std::string name);
Target to_field(Ref<SceneObject> object, std::string path);
Target to_text(Ref<SceneObject> object);        // the object's Text
Target to_input_text(Ref<SceneObject> object);  // the object's input field (as a paste)

// target <- source. A value that does not fit the target's kind is a logged failure.
FsmAction set(Target target, Source source);
// Calls a component's public operation by name ("Enter" or "json.Enter").
FsmAction call(Ref<SceneObject> object, std::string path);
FsmAction activate(Ref<SceneObject> object, bool active);
// Asks for the scene of that name; it loads at the end of the frame.
FsmAction load_scene(std::string name);
// Sends an event to this machine (handled once the current actions are done).
FsmAction send(std::string event);
// Pauses the actions after it.
FsmAction wait(double seconds);
// Any other step, written by the screen itself.
FsmAction run(std::string label, std::function<void(StateMachine&)> fn);

}  // namespace quorin::fsm
