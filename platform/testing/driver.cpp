// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/driver.h"

#include "platform/compat/charconv.h"
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/audio/file_microphone.h"
#include "platform/core/engine_error.h"
#include "platform/core/parse_int.h"
#include "platform/core/screen.h"
#include "platform/core/scene_lookup.h"
#include "platform/testing/inspect.h"
#include "platform/testing/screen_rect.h"
#include "platform/ui/canvas_fit.h"
#include "platform/ui/input_field.h"
#include "platform/ui/on_screen_keyboard.h"

namespace quorin {

using nlohmann::json;

// Turns text command lines into calls on the engine and answers each with a JSON object. run reads
// a line and handle splits it with parse, finds the first word in commands_, checks the argument
// count and calls the handler with the words that follow. Handlers report failure by throwing
// DriverError, which handle turns into an answer with ok false. The constructor fills the table,
// and handlers reach the harness and its engine through the Driver they are passed.
int to_int(const std::string& s, const char* what) {
    if (std::optional<int> v = parse_int<int>(s)) return *v;
    throw DriverError(std::string("not an integer ") + what + ": " + s);
}

// The end pointer must reach the end of the text, so "1.5x" is refused rather than read as 1.5.
// from_chars accepts "inf" and "nan", hence the isfinite test; callers can then check ranges with
// plain comparisons, which a NaN would slip through.
double to_number(const std::string& s, const char* what) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw DriverError(std::string("not a number ") + what + ": " + s);
    return v;
}

Driver::Driver(Harness& harness) : harness_(harness) {
    add_core_commands();
    add_state_commands();
    add_finger_commands();
    add_interfaces_command();
    // The engine keeps the modules' commands (and whatever state their handlers carry); the
    // driver only calls them.
    const std::vector<ModuleCommand>& extra = engine().module_commands();
    for (std::size_t i = 0; i < extra.size(); ++i)
        add(extra[i].name, extra[i].min_args, extra[i].max_args, [i](Driver& d, const Args& a) {
            // The handler keeps an index, not a reference, and looks the command up again at each
            // call. The module list must therefore keep its order as long as this driver answers
            // commands.
            const std::string answer = d.engine().module_commands()[i].run(d.engine(), a);
            // An empty string stands for "nothing to report" and becomes an empty object. Text
            // that is not valid JSON makes json::parse throw, which handle reports as an error
            // answer.
            return answer.empty() ? json::object() : json::parse(answer);
        });
}

void Driver::add(std::string name, int min_args, int max_args, Handler handler) {
    // The driver's own commands are added first, so a module command that reuses a name such as
    // "tap" fails here, while the driver is being constructed.
    if (commands_.count(name)) throw EngineError("driver command \"" + name + "\" is registered twice");
    commands_[std::move(name)] = {min_args, max_args, std::move(handler)};
}

// Turns a failed lookup into a DriverError carrying the reason resolve gave, so handlers can use
// the result without a null check.
SceneObject& Driver::object(const std::string& ref) {
    std::string error;
    if (SceneObject* o = harness_.resolve(ref, &error)) return *o;
    throw DriverError(error);
}

json Driver::handle(const std::string& line) {
    try {
        Args words = parse(line);
        if (words.empty()) throw DriverError("empty command");
        auto it = commands_.find(words[0]);
        if (it == commands_.end()) throw DriverError("unknown command: " + words[0]);
        Args args(words.begin() + 1, words.end());
        const Command& c = it->second;
        int n = static_cast<int>(args.size());
        // A negative max_args turns off the upper limit only. For example, "frame" takes 0 to 2
        // arguments, so "frame 1 2 3" gives n = 3 and is refused before its handler runs.
        if (n < c.min_args || (c.max_args >= 0 && n > c.max_args))
            throw DriverError("wrong number of arguments for " + words[0]);
        json answer = c.handler(*this, args);
        // The ok key needs an object to go into, so any other kind of answer is replaced by an
        // empty one. Setting ok last also overrides a key of that name from the handler.
        if (!answer.is_object()) answer = json::object();
        answer["ok"] = true;
        return answer;
    } catch (const DriverError& e) {
        // This catch must stay ahead of the general one: DriverError is itself a std::exception,
        // and there its text would be taken from what().
        return {{"ok", false}, {"error", e.message}};
    } catch (const std::exception& e) {
        return {{"ok", false}, {"error", e.what()}};
    }
}

void Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    // quit_ is tested before the read, so the answer to `quit` is still written and no line after
    // it is consumed.
    while (!quit_ && std::getline(in, line)) {
        json answer = handle(line);
        // Invalid UTF-8 from a bad line must not stop the driver.
        out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
}

namespace {
json ok() { return json::object(); }
}  // namespace

// These handlers capture nothing and get the Driver as a parameter, so the table holds no
// reference to a local of this method.
void Driver::add_core_commands() {
    add("scenes", 0, 0, [](Driver& d, const Args&) {
        json list = json::array();
        const auto& bl = d.engine().build_list();
        for (std::size_t i = 0; i < bl.size(); ++i) list.push_back({{"index", i}, {"name", bl[i].name}});
        return json{{"scenes", list}};
    });
    add("scene", 1, 1, [](Driver& d, const Args& a) {
        const std::optional<int> found = find_scene(d.engine(), a[0]);
        if (!found) throw DriverError("unknown scene: " + a[0]);
        const int index = *found;
        // The index is checked against the build list before loading, so a number outside it gets
        // an error of its own instead of the engine's load error.
        if (index < 0 || index >= static_cast<int>(d.engine().build_list().size()))
            throw DriverError("scene index out of range: " + a[0]);
        if (!d.engine().load_scene_now(index)) throw DriverError(d.engine().load_error());
        return json{{"scene", d.engine().scene()->name()}, {"index", index}};
    });
    add("frame", 0, 2, [](Driver& d, const Args& a) {
        int n = a.size() > 0 ? to_int(a[0], "frame count") : 1;
        double dt = a.size() > 1 ? to_number(a[1], "frame time") : Harness::kFrame;
        // Zero frames is allowed and just reports the clock. Both limits are checked before the
        // first step, so a refused command leaves the engine's time as it was.
        if (n < 0 || n > 1000000) throw DriverError("frame count out of range");
        if (dt < 0 || dt > 3600) throw DriverError("frame time out of range");
        d.harness().frame(n, dt);
        return json{{"time", d.engine().clock().time()}, {"frame", d.engine().clock().frame()}};
    });
    add("wait", 1, 1, [](Driver& d, const Args& a) {
        double s = to_number(a[0], "seconds");
        // The limit is one day, which at 1/60 s a frame is already 5,184,000 frames for this one
        // command.
        if (s < 0 || s > 86400) throw DriverError("seconds out of range");
        d.harness().wait(s);
        return json{{"time", d.engine().clock().time()}, {"frame", d.engine().clock().frame()}};
    });
    add("time", 0, 0, [](Driver& d, const Args&) {
        Scene* s = d.engine().scene();
        // The scene is null until one has been loaded, and the command still answers then, so a
        // client can use it to ask whether there is a scene.
        return json{{"time", d.engine().clock().time()},
                    {"frame", d.engine().clock().frame()},
                    {"scene", s ? json(s->name()) : json(nullptr)}};
    });
    add("screen", 2, 2, [](Driver& d, const Args& a) {
        int w = to_int(a[0], "width"), h = to_int(a[1], "height");
        // No real display is larger; a picture of a larger screen takes seconds and gigabytes.
        constexpr int kLargestSide = 8192;
        if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) throw DriverError("screen size out of range");
        // The canvas gets the part of the window it is shown in; the rest are bars.
        const PixelRect canvas = fit_canvas(w, h);
        d.engine().set_screen(canvas.w, canvas.h);
        // width and height repeat the window size that was asked for; canvas is the size the
        // engine was given, which can be smaller.
        return json{{"width", w}, {"height", h}, {"canvas", {canvas.w, canvas.h}}};
    });
    add("tap", 1, 1, [](Driver& d, const Args& a) {
        // Called only for its check: an unknown reference throws here, before the harness queues
        // any input or runs a frame.
        d.object(a[0]);
        return json{{"delivered", d.harness().tap(a[0])}};
    });
    add("type", 2, 2, [](Driver& d, const Args& a) {
        // Checked here so that the error names the reference as the client wrote it, before
        // Harness::type requires the component.
        if (!d.object(a[0]).get<InputField>()) throw DriverError("\"" + a[0] + "\" has no input field");
        return json{{"delivered", d.harness().type(a[0], a[1])}};
    });
    add("settext", 2, 2, [](Driver& d, const Args& a) {
        if (!d.object(a[0]).get<InputField>()) throw DriverError("\"" + a[0] + "\" has no input field");
        return json{{"delivered", d.harness().settext(a[0], a[1])}};
    });
    add("endedit", 1, 1, [](Driver& d, const Args& a) {
        if (!d.object(a[0]).get<InputField>()) throw DriverError("\"" + a[0] + "\" has no input field");
        return json{{"delivered", d.harness().endedit(a[0])}};
    });
    add("drag", 2, 3, [](Driver& d, const Args& a) {
        d.object(a[0]);
        Vec3 target;
        // Three arguments give a world point, so "drag a 2 -1" aims at (2, -1, 0). With two, the
        // second is an object reference and its position at this moment is the target; it is not
        // followed if it moves during the drag.
        if (a.size() == 3) {
            target = {static_cast<float>(to_number(a[1], "x")), static_cast<float>(to_number(a[2], "y")), 0};
        } else {
            target = d.object(a[1]).transform().position();
        }
        return json{{"delivered", d.harness().drag(a[0], target)}};
    });
    add("pointer", 2, 2, [](Driver& d, const Args& a) {
        EventTrigger::Kind kind;
        // kind has no value until parse_pointer_kind succeeds, so that call has to come first in
        // the condition. The drag kinds are refused here because they belong to the drag command.
        if (!parse_pointer_kind(a[0], kind) || (kind != EventTrigger::Kind::enter && kind != EventTrigger::Kind::exit &&
                                                kind != EventTrigger::Kind::down && kind != EventTrigger::Kind::up &&
                                                kind != EventTrigger::Kind::click))
            throw DriverError("pointer event must be enter, exit, down, up or click");
        d.object(a[1]);
        return json{{"delivered", d.harness().pointer(kind, a[1])}};
    });
    add("mic", 1, 1, [](Driver& d, const Args& a) {
        std::string error;
        std::shared_ptr<FileMicrophone> mic = use_file_microphone(d.engine(), a[0], error);
        if (!mic) throw DriverError("mic: " + error);
        return json{{"seconds", mic->length()}};
    });
    add("shot", 1, 1, [](Driver& d, const Args& a) {
        bool called = false, wrote = false;
        // The callback writes to locals that are read right after the call, so it has to run
        // before capture_screenshot returns. Two flags are needed to tell a screen that never
        // called back from one that failed to write the file.
        d.engine().services().get<Screen>().capture_screenshot(a[0], [&](bool ok, const std::filesystem::path&) {
            called = true;
            wrote = ok;
        });
        if (!called) throw DriverError("shot: this run draws no frames");
        if (!wrote) throw DriverError("shot: cannot write " + a[0]);
        return json{{"path", a[0]}};
    });
    add("get", 1, 1, [](Driver& d, const Args& a) {
        SceneObject& o = d.object(a[0]);
        json out = inspect(o);
        std::optional<ScreenRect> r = screen_rect(d.engine(), o);
        // An object without a rectangle still gets the key, with null, so clients can tell it from
        // an object with a rectangle of zero size.
        out["screen_rect"] = r ? json::array({r->x, r->y, r->w, r->h}) : json(nullptr);
        return out;
    });
    add("tree", 0, 1, [](Driver& d, const Args& a) {
        if (a.empty()) {
            Scene* s = d.engine().scene();
            return json{{"tree", s ? tree(s->roots()) : json::array()}};
        }
        // The single object is passed as a list of one, so both forms of the command answer with
        // the same shape.
        return json{{"tree", tree({&d.object(a[0])})}};
    });
    add("log", 0, 0, [](Driver& d, const Args&) { return json{{"lines", d.engine().log().take()}}; });
    add("sounds", 0, 0, [](Driver& d, const Args&) {
        json played = json::array();
        for (const auto& p : audio(d.engine()).take_played())
            played.push_back({{"object", p.object}, {"clip", p.clip}, {"time", p.time}});
        return json{{"played", played}};
    });
    add("call", 2, 2, [](Driver& d, const Args& a) {
        SceneObject& o = d.object(a[0]);
        std::string op = a[1];
        std::string comp;
        // Splits at the first dot: "Door.open" gives component "Door" and operation "open", while
        // plain "open" leaves comp empty and accepts any component.
        if (auto dot = op.find('.'); dot != std::string::npos) {
            comp = op.substr(0, dot);
            op = op.substr(dot + 1);
        }
        for (Component* c : o.components()) {
            if (!comp.empty() && c->type_name() != comp) continue;
            // The first component in order that has the operation wins, and the loop ends there.
            // The component prefix is the way to reach a later one with the same operation.
            if (c->members().has_operation(op)) {
                d.engine().guard(std::string(c->type_name()) + "." + op, [&] { c->members().call(op); });
                // This command runs no frame, so it flushes destroyed objects itself before
                // answering. The scene is fetched again here instead of being kept from before the
                // call, and o and c are not used after it.
                d.engine().scene()->flush_destroyed();
                return ok();
            }
        }
        throw DriverError("no operation " + a[1] + " on \"" + a[0] + "\"");
    });
    add("field", 2, 3, [](Driver& d, const Args& a) {
        SceneObject& o = d.object(a[0]);
        for (Component* c : o.components()) {
            Members& m = c->members();
            if (!m.has_field(a[1])) continue;
            // With a third argument the value is set first and then read back below, so the answer
            // shows what the field holds afterwards, not the text that was sent.
            if (a.size() == 3 && !m.set(a[1], a[2])) throw DriverError("value does not fit field " + a[1]);
            FieldValue v = *m.get(a[1]);
            // The visit converts whichever type the field holds, so the answer keeps that type in
            // JSON rather than turning everything into text.
            return json{{"value", std::visit([](const auto& x) { return json(x); }, v)}};
        }
        throw DriverError("no field " + a[1] + " on \"" + a[0] + "\"");
    });
    add("keyboard", 0, 0, [](Driver& d, const Args&) {
        const OnScreenKeyboard* k = OnScreenKeyboard::find(d.engine());
        // Without an on-screen keyboard the answer is shown false and capitals true; the null
        // tests come first so that k is not used then.
        return json{{"value", {{"shown", k && k->shown()}, {"capitals", !k || k->capitals()}}}};
    });
    add("quit", 0, 0, [](Driver& d, const Args&) {
        // Only sets the flag. run sees it after this answer has been written.
        d.quit_ = true;
        return ok();
    });
}

}  // namespace quorin
