// SPDX-License-Identifier: Apache-2.0
#pragma once
// Parts the account screens share: their state machine, labels, entry boxes, the message line
// showing "LogString", and buttons that send an event to the machine.
#include <string>

#include "platform/fsm/actions.h"
#include "platform/fsm/state_machine.h"
#include "platform/ui/text.h"
#include "scenes/kit.h"

namespace quorin::scenes::account_ui {

// Chinese and English texts alike.
inline const Font kFont{"Noto Sans CJK TC"};

// The screen's machine on the root object "Screen"; made first, so it has started before the
// components that report to it.
StateMachine& screen_machine(Scene& scene);
SceneObject& label(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string text, int max_size = 48);
// Characters an entry box takes: room for any account, password or profile text, while a
// stray paste is cut instead of sent (the service refuses over-long forms).
inline constexpr int kEntryCharacterLimit = 64;

// An entry box (input field with its "Text" and "Placeholder" children).
SceneObject& entry(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string placeholder);
// The line that shows the machine's "LogString".
SceneObject& message_line(Kit& kit, Vec2 pos);
SceneObject& button(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string text);
// A tap on the button sends the event to the machine.
void send_on_click(SceneObject& button, StateMachine& machine, std::string event);
// Shows "LogString" on the message line.
FsmAction show_message(SceneObject& message);
// "LogString" <- text, then shows it.
FsmAction say(SceneObject& message, std::string text);

}  // namespace quorin::scenes::account_ui
