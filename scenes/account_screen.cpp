// SPDX-License-Identifier: Apache-2.0
#include "scenes/account_screen.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keyboard_entry.h"

namespace quorin::scenes::account_ui {

StateMachine& screen_machine(Scene& scene) { return scene.create("Screen").add<StateMachine>(); }

SceneObject& label(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string text, int max_size) {
    SceneObject& o = kit.rect(kit.canvas(), std::move(name), pos, size);
    kit.text(o, std::move(text), max_size).font = kFont;
    return o;
}

namespace {
SceneObject& inset_child(SceneObject& parent, std::string name) {
    SceneObject& o = parent.add_child(std::move(name));
    o.transform().set_anchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, the size is the parent's plus this delta: a 900 by
    // 130 box leaves 860 by 110 for the text.
    o.transform().set_size_delta({-40, -20});
    return o;
}
}  // namespace

SceneObject& entry(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string placeholder) {
    SceneObject& box = kit.image(kit.canvas(), std::move(name), pos, size, "Images/Blank");
    box.get<Image>()->preserve_aspect = false;
    auto& field = box.add<InputField>();
    field.character_limit = kEntryCharacterLimit;
    box.add<KeyboardEntry>();  // a touch brings up the on-screen keyboard, digits and all
    Text& hint = kit.text(inset_child(box, "Placeholder"), std::move(placeholder), 48, {0.55f, 0.55f, 0.6f, 1});
    hint.font = kFont;
    hint.alignment = TextAlignment::middle_left;
    field.placeholder = hint;
    Text& typed = kit.text(inset_child(box, "Text"), "", 48);
    typed.font = kFont;
    typed.alignment = TextAlignment::middle_left;
    field.text_component = typed;
    return box;
}

SceneObject& message_line(Kit& kit, Vec2 pos) {
    SceneObject& o = kit.rect(kit.canvas(), "Message", pos, {1500, 90});
    kit.text(o, "", 44, palette::red).font = kFont;
    return o;
}

SceneObject& button(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string text) {
    SceneObject& b = kit.text_button(kit.canvas(), std::move(name), pos, size, std::move(text), 56);
    b.require<Text>().font = kFont;
    return b;
}

void send_on_click(SceneObject& button, StateMachine& machine, std::string event) {
    Ref<StateMachine> m = machine;
    button.require<Button>().on_click.add([m, event] { m->send(event); }, "send " + event);
}

// LogString is read when the action runs, so the line shows what was stored last, not the value at
// build time.
FsmAction show_message(SceneObject& message) { return fsm::set(fsm::to_text(message), fsm::var("LogString")); }

FsmAction say(SceneObject& message, std::string text) {
    Ref<SceneObject> m = message;
    return fsm::run("say", [m, text](StateMachine& machine) {
        // Both writes are needed: a state such as Offline goes straight on to Idle, whose
        // show_message would otherwise put back an older LogString.
        machine.variables().set("LogString", FsmValue(text));
        m->require<Text>().set_text(text);
    });
}

}  // namespace quorin::scenes::account_ui
