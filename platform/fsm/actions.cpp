// SPDX-License-Identifier: Apache-2.0
#include "platform/fsm/actions.h"

#include "platform/core/engine.h"
#include "platform/core/engine_error.h"
#include "platform/core/scene_object.h"
#include "platform/fsm/member_path.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace quorin::fsm {

namespace {
FsmValue read_or_empty(const Variables& vars, const std::string& name) {
    auto v = vars.get(name);
    return v ? *v : FsmValue(std::string());
}
// Variables::set creates a missing variable, so this throws only when an existing one cannot take
// the value's kind, such as 2.5 for an int.
void write_var(Variables& vars, const std::string& name, const FsmValue& value) {
    if (!vars.set(name, value))
        throw EngineError("a " + std::string(kind_name(value)) + " does not fit variable " + name);
}
}  // namespace

Source literal(FsmValue value) {
    return {"literal", [value](StateMachine&) { return value; }};
}

Source var(std::string name) {
    return {"var " + name, [name](StateMachine& m) { return read_or_empty(m.variables(), name); }};
}

Source global(std::string name) {
    return {"global " + name, [name](StateMachine& m) { return read_or_empty(m.globals(), name); }};
}

// The path is searched again at each read, so the components are taken as they are at that moment.
// find_field throws when there is no such field, so get is asked only for one that was found.
Source field(Ref<SceneObject> object, std::string path) {
    return {"field " + path, [object, path](StateMachine&) {
                MemberRef r = find_field(*object, path);
                return *r.members->get(r.name);
            }};
}

Source input_text(Ref<SceneObject> object) {
    return {"input text", [object](StateMachine&) { return FsmValue(object->require<InputField>().text()); }};
}

Source text_of(Ref<SceneObject> object) {
    return {"text", [object](StateMachine&) { return FsmValue(object->require<Text>().text()); }};
}

// Parts are read from left to right in the same run and turned into text by field_text, so numbers
// can be mixed with words. No parts give "".
Source concat(std::vector<Source> parts) {
    return {"concat", [parts](StateMachine& m) {
                std::string out;
                for (const Source& p : parts) out += field_text(p.read(m));
                return FsmValue(out);
            }};
}

Target to_var(std::string name) {
    return {"var " + name, [name](StateMachine& m, const FsmValue& v) { write_var(m.variables(), name, v); }};
}

Target to_global(std::string name) {
    return {"global " + name, [name](StateMachine& m, const FsmValue& v) { write_var(m.globals(), name, v); }};
}

// The member is looked up at each write. A refused value becomes an exception here, since set only
// reports it by returning false.
Target to_field(Ref<SceneObject> object, std::string path) {
    return {"field " + path, [object, path](StateMachine&, const FsmValue& v) {
                MemberRef r = find_field(*object, path);
                if (!r.members->set(r.name, v))
                    throw EngineError("a " + std::string(kind_name(v)) + " does not fit field " + path);
            }};
}

Target to_text(Ref<SceneObject> object) {
    return {"text", [object](StateMachine&, const FsmValue& v) { object->require<Text>().set_text(field_text(v)); }};
}

Target to_input_text(Ref<SceneObject> object) {
    return {"input text",
            [object](StateMachine&, const FsmValue& v) { object->require<InputField>().set_text(field_text(v)); }};
}

// The source is read in full before the target is written, so a variable can be built from its own
// old value, and a source that throws leaves the target untouched.
FsmAction set(Target target, Source source) {
    return {"set " + target.label + " from " + source.label,
            [target, source](StateMachine& m) { target.write(m, source.read(m)); }};
}

FsmAction call(Ref<SceneObject> object, std::string path) {
    return {"call " + path, [object, path](StateMachine&) {
                MemberRef r = find_operation(*object, path);
                r.members->call(r.name);
            }};
}

FsmAction activate(Ref<SceneObject> object, bool active) {
    return {active ? "activate" : "deactivate", [object, active](StateMachine&) { object->set_active(active); }};
}

// The name is resolved when the action runs, so a wrong name shows up only then; a negative index
// means there is no such scene.
FsmAction load_scene(std::string name) {
    return {"load scene " + name, [name](StateMachine& m) {
                int index = m.engine().scene_index(name);
                if (index < 0) throw EngineError("no scene named " + name);
                m.engine().load_scene(index);
            }};
}

// The machine is busy while its actions run, so the event is queued and the actions after this one
// go first, up to the end or a wait.
FsmAction send(std::string event) {
    return {"send " + event, [event](StateMachine& m) { m.send(event); }};
}

// A negative wait_seconds marks an ordinary action, and the run function is empty here, so
// wait(-2) has to become 0 or the machine would call the empty function.
FsmAction wait(double seconds) { return {"wait", {}, seconds < 0 ? 0 : seconds}; }

FsmAction run(std::string label, std::function<void(StateMachine&)> fn) { return {std::move(label), std::move(fn)}; }

}  // namespace quorin::fsm
