// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/harness.h"

#include <cstdlib>

#include "build_settings.h"
#include "platform/core/application.h"
#include "platform/core/parse_int.h"
#include "platform/core/scene_lookup.h"
#include "platform/core/screen.h"
#include "platform/core/utf8.h"
#include "platform/ui/button.h"
#include "platform/ui/collider2d.h"
#include "platform/ui/input_field.h"
#include "platform/ui/input_focus.h"
#include "platform/ui/on_screen_keyboard.h"

namespace quorin {

// Runs an engine without a window and plays user input into it. The input methods resolve an
// object reference, queue a lambda with post_input and then step the engine, which runs the lambda
// in that frame's input step; results come back through locals captured by reference, so the step
// has to happen before the method returns. Objects are held through Ref across steps and handlers,
// because either may destroy them.
std::filesystem::path Harness::default_asset_root() {
    if (const char* env = std::getenv("QUORIN_ASSETS")) return env;
    return build::source_assets;
}

Module headless_front_end() {
    return {.name = "front end", .install = [](Engine& e) {
                e.services().set(std::make_shared<Application>());
                e.services().set(std::make_shared<Screen>());
            }};
}

ModuleList headless_modules() { return {headless_front_end(), overlaps_2d_module()}; }

Harness::Harness(const ModuleList& modules, std::vector<SceneEntry> build_list, std::uint64_t seed,
                 std::filesystem::path assets)
    : engine_(std::move(assets), seed) {
    // The build list is set before start, so it is already in place when the modules are started.
    engine_.set_build_list(std::move(build_list));
    engine_.start(modules);
}

Harness::Harness(std::vector<SceneEntry> build_list, std::uint64_t seed, std::filesystem::path assets)
    : Harness(headless_modules(), std::move(build_list), seed, std::move(assets)) {}

bool Harness::load(std::string_view scene) {
    // An unknown scene becomes index -1, which leaves the refusal, and its log line, to the
    // engine.
    return engine_.load_scene_now(find_scene(engine_, scene).value_or(-1));
}

void Harness::frame(int n, double dt) {
    for (int i = 0; i < n; ++i) engine_.step(dt);
}

void Harness::wait(double seconds) {
    // The small allowance absorbs rounding in the summed frame times. Waiting 1 s should take 60
    // frames; if their sum came out just under 1, the loop would otherwise run a 61st. Zero or
    // negative seconds run no frame.
    double end = engine_.clock().time() + seconds - 1e-9;
    while (engine_.clock().time() < end) engine_.step(kFrame);
}

namespace {
std::vector<std::string_view> split_path(std::string_view ref) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop goes one past the end so that the last part is pushed too. Empty parts are kept:
    // "a//b" gives "a", "" and "b", and resolve refuses the empty one.
    for (std::size_t i = 0; i <= ref.size(); ++i) {
        if (i == ref.size() || ref[i] == '/') {
            parts.push_back(ref.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}
bool parse_index(std::string_view s, std::size_t& out) {
    // "#1" is an index, while "#" and "#x" are not and are looked up as ordinary names.
    if (s.size() < 2 || s[0] != '#') return false;
    const std::optional<std::size_t> n = parse_int<std::size_t>(s.substr(1));
    if (n) out = *n;
    return n.has_value();
}
}  // namespace

// Walks the path one step at a time, with cur as the object reached so far. For "/menu/#1" it
// picks the root named menu, then its second child; for "menu/#1" the first step is a search of
// the scene instead. On failure it returns null and writes the reason if error is given.
SceneObject* Harness::resolve(std::string_view ref, std::string* error) const {
    auto fail = [&](std::string why) -> SceneObject* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    Scene* scene = engine_.scene();
    if (!scene) return fail("no scene loaded");
    if (ref.empty()) return fail("empty object reference");
    bool from_root = ref.front() == '/';
    auto parts = split_path(from_root ? ref.substr(1) : ref);
    SceneObject* cur = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        std::size_t index = 0;
        bool is_index = parse_index(part, index);
        if (part.empty()) return fail("empty step in \"" + std::string(ref) + "\"");
        if (!cur && !from_root) {
            // A first step without a leading slash is looked up by name, and an index has no list
            // to count in there. So "#0" alone fails, while "/#0" is the first root.
            cur = is_index ? nullptr : scene->find(part);
            if (!cur) return fail("no object \"" + std::string(part) + "\"");
            continue;
        }
        std::vector<SceneObject*> level = cur ? cur->children() : scene->roots();
        SceneObject* next = nullptr;
        if (is_index) {
            // An index past the end leaves next null and is reported below like a missing name.
            if (index < level.size()) next = level[index];
        } else {
            // Among siblings of the same name the first is taken; the others can be reached by
            // index.
            for (SceneObject* o : level)
                if (o->name() == part) {
                    next = o;
                    break;
                }
        }
        if (!next)
            return fail("\"" + (cur ? cur->name() : std::string("/")) + "\" has no child \"" + std::string(part) + "\"");
        cur = next;
    }
    return cur;
}

SceneObject& Harness::object(std::string_view ref) const {
    std::string error;
    if (SceneObject* o = resolve(ref, &error)) return *o;
    throw EngineError(error);
}

bool Harness::tap(std::string_view ref) {
    Ref<SceneObject> target(object(ref));
    bool delivered = false;
    engine_.post_input([&, target] {
        SceneObject* o = target.get();
        // An object that is gone or inactive when the input step comes gets no events, and tap
        // returns false.
        if (!o || !o->active_in_hierarchy()) return;
        press_focus(engine_, o);
        // Moving the focus can run handlers of a field that loses it, and those may destroy the
        // target, so it is checked again before its components are fetched.
        if (!target) return;
        Button* button = o->get<Button>();
        EventTrigger* trigger = o->get<EventTrigger>();
        if (button && button->can_click()) button->set_pressed(true);
        if (trigger) trigger->deliver(EventTrigger::Kind::down);
        if (button) button->set_pressed(false);
        if (trigger && target) trigger->deliver(EventTrigger::Kind::up);
        // Only the click counts towards the result; what down and up return is ignored. The target
        // is tested again because a pointer handler may have destroyed it.
        if (button && target && button->click()) delivered = true;
        if (trigger && target && trigger->deliver(EventTrigger::Kind::click)) delivered = true;
    });
    engine_.step(kFrame);
    return delivered;
}

bool Harness::type(std::string_view ref, std::string_view text) {
    Ref<InputField> field(object(ref).require<InputField>());
    bool ok = false;
    engine_.post_input([&, field] {
        if (!field) return;
        input_focus(engine_).take(field.get());
        // Asks the focus which field it holds instead of assuming that take succeeded. If it is
        // not this one, type returns false without sending a character.
        ok = input_focus(engine_).field() == field.get();
    });
    engine_.step(kFrame);
    if (!ok) return false;
    for (const std::string& ch : utf8_chars(text)) {
        // Each character gets its own frame after the one that takes the focus, so "abc" runs four
        // frames. field and ch are captured by value, and characters due after the field is gone
        // are dropped.
        engine_.post_input([this, field, ch] {
            hardware_key(engine_);
            if (field) field->type(ch);
        });
        engine_.step(kFrame);
    }
    return true;
}

bool Harness::settext(std::string_view ref, std::string text) {
    Ref<InputField> field(object(ref).require<InputField>());
    bool ok = false;
    engine_.post_input([&, field] {
        if (field) input_focus(engine_).take(field.get());
        // Taking the focus may run handlers, so both the field and the focus are checked again
        // before the text is replaced. If the focus went elsewhere the text stays as it was and
        // the result is false.
        if (field && input_focus(engine_).field() == field.get()) {
            field->set_text(text);
            ok = true;
        }
    });
    engine_.step(kFrame);
    return ok;
}

bool Harness::endedit(std::string_view ref) {
    Ref<InputField> field(object(ref).require<InputField>());
    bool ok = false;
    engine_.post_input([&, field] {
        // The result is what end_edit reports, or false if the field no longer exists when the
        // input step runs.
        if (field) ok = field->end_edit();
    });
    engine_.step(kFrame);
    return ok;
}

bool Harness::drag(std::string_view ref, Vec3 world_target, int steps) {
    Ref<SceneObject> target(object(ref));
    const ScreenSize screen = engine_.screen();
    // Both ends of the path are worked out once, in screen pixels, so the finger follows a
    // straight line even if handlers move the object meanwhile.
    Vec3 from = Camera::world_to_screen(screen, target->transform().position());
    Vec3 to = Camera::world_to_screen(screen, world_target);
    bool began = false;
    // Looks up the object and its trigger again for every event, since a drag handler may destroy
    // either between frames. Captured by value, so each queued lambda has its own Ref.
    auto deliver = [target](EventTrigger::Kind kind) {
        SceneObject* o = target.get();
        if (!o) return false;
        EventTrigger* t = o->get<EventTrigger>();
        return t && t->deliver(kind);
    };
    engine_.post_input([&] {
        // The touch state is set before the event is delivered, because a begin-drag handler may
        // read the pointer.
        engine_.pointer().touch_count = 1;
        engine_.pointer().touch_position = {from.x, from.y};
        began = deliver(EventTrigger::Kind::begin_drag);
    });
    engine_.step(kFrame);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps from x 100 to 200 the touch moves to 120, 140, 160, 180 and 200. Begin and
        // end take a frame each, so a default drag runs 7 frames.
        float t = static_cast<float>(i) / steps;
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        engine_.post_input([this, p, deliver] {
            engine_.pointer().touch_position = p;
            deliver(EventTrigger::Kind::drag);
        });
        engine_.step(kFrame);
    }
    engine_.post_input([this, deliver] {
        // The end event is delivered while the touch is still counted; only then does the finger
        // lift.
        deliver(EventTrigger::Kind::end_drag);
        engine_.pointer().touch_count = 0;
    });
    engine_.step(kFrame);
    // Tells whether the begin event was accepted. The moves and the end are sent either way.
    return began;
}

// Sends a single event, where tap sends a whole press. It does not move the input focus or ask
// whether the object is active, and down stays in effect until a later up or exit.
bool Harness::pointer(EventTrigger::Kind kind, std::string_view ref) {
    Ref<SceneObject> target(object(ref));
    bool delivered = false;
    engine_.post_input([&, target, kind] {
        SceneObject* o = target.get();
        if (!o) return;
        // Mirrors the event on the button: down presses it only if it can be clicked, up and exit
        // both release it, and enter changes nothing. The click result is combined with the
        // trigger's, so either one makes the method return true.
        if (Button* b = o->get<Button>()) {
            if (kind == EventTrigger::Kind::down && b->can_click()) b->set_pressed(true);
            if (kind == EventTrigger::Kind::up || kind == EventTrigger::Kind::exit) b->set_pressed(false);
            if (kind == EventTrigger::Kind::click && b->click()) delivered = true;
        }
        if (EventTrigger* t = o->get<EventTrigger>())
            if (t->deliver(kind)) delivered = true;
    });
    engine_.step(kFrame);
    return delivered;
}

}  // namespace quorin
