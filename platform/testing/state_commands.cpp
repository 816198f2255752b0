// SPDX-License-Identifier: Apache-2.0
// The driver commands that reach the state machines, the preferences and the device:
// var, fsm, events, prefs [set|delete], now and network.
#include "platform/device/device_clock.h"
#include "platform/device/device_services.h"
#include "platform/device/network.h"
#include "platform/fsm/event_log.h"
#include "platform/fsm/state_machine.h"
#include "platform/store/preferences.h"
#include "platform/store/store_services.h"
#include "platform/testing/driver.h"

namespace quorin {

namespace {

using nlohmann::json;
using Args = Driver::Args;

// Registers the commands, most of which follow one pattern: write if an argument asks for it, then
// answer with the value read back from the engine's service, so the reply shows the state after
// the write. var and fsm share variable_command and differ in the variable set and in where the
// name stands among the arguments. Arguments that can't be understood raise DriverError.
// value_json writes whichever alternative the variant holds as its natural JSON type.
json value_json(const FsmValue& v) {
    return std::visit([](const auto& x) { return json(x); }, v);
}

// Reads, or writes then reads, one variable.
json variable_command(Variables& vars, const std::string& what, const Args& a, std::size_t name_at) {
    // name_at is 0 for var and 1 for fsm, whose first argument is the object. A further argument
    // is the new value: "fsm Door count 3" has three arguments, 3 > 1 + 1, so a[2] is written.
    const std::string& name = a[name_at];
    if (a.size() > name_at + 1) {
        std::optional<FsmValue> current = vars.get(name);
        std::optional<FsmValue> v = parse_like(a[name_at + 1], current ? &*current : nullptr);
        if (!v || !vars.set(name, *v))
            throw DriverError("value does not fit the " + std::string(kind_name(*current)) + " variable " + name);
    }
    // Read again after a write, so the reply is the stored value and not an echo of the argument.
    // A plain read of an unknown name ends in the error below.
    std::optional<FsmValue> v = vars.get(name);
    if (!v) throw DriverError("no " + what + " variable " + name);
    return {{"value", value_json(*v)}};
}

json prefs_json(const Preferences& prefs) {
    // Starts as an object so that empty preferences give {} and not null.
    json out = json::object();
    for (const auto& [key, v] : prefs.entries()) out[key] = std::visit([](const auto& x) { return json(x); }, v);
    return {{"prefs", out}};
}

json prefs_command(Driver& d, const Args& a) {
    Preferences& prefs = preferences(d.engine());
    // A plain read returns before the save at the end, so it writes nothing to storage.
    if (a.empty()) return prefs_json(prefs);
    // The counts include the subcommand itself: "set level int 3" is four arguments, with the key
    // at 1, the kind at 2 and the value at 3.
    if (a[0] == "set" && a.size() == 4) {
        if (a[2] == "int") prefs.set_int(a[1], to_int(a[3], "preference value"));
        else if (a[2] == "text") prefs.set_text(a[1], a[3]);
        else throw DriverError("prefs set <key> <int|text> <value>");
    } else if (a[0] == "delete" && a.size() == 2) {
        prefs.delete_key(a[1]);
    } else {
        // Wrong words and wrong counts both land here, before anything is changed or saved.
        throw DriverError("prefs, prefs set <key> <int|text> <value> or prefs delete <key>");
    }
    // What the driver writes is stored as the app would store it.
    if (!prefs.save()) throw DriverError("the preferences could not be saved");
    return prefs_json(prefs);
}

}  // namespace

void Driver::add_state_commands() {
    add("var", 1, 2, [](Driver& d, const Args& a) {
        return variable_command(global_variables(d.engine()), "global", a, 0);
    });
    add("fsm", 2, 3, [](Driver& d, const Args& a) {
        StateMachine* m = d.object(a[0]).get<StateMachine>();
        if (!m) throw DriverError("\"" + a[0] + "\" has no state machine");
        return variable_command(m->variables(), "machine", a, 1);
    });
    add("events", 0, 0, [](Driver& d, const Args&) {
        // Made an array up front, so a log with no events answers [] and not null.
        json list = json::array();
        for (const FsmEvent& e : fsm_event_log(d.engine()).take())
            list.push_back({{"machine", e.machine}, {"event", e.event}});
        return json{{"events", list}};
    });
    // Four is the length of the longest form, set with key, kind and value; shorter malformed
    // forms are left to prefs_command, which answers with the usage.
    add("prefs", 0, 4, prefs_command);
    add("now", 0, 1, [](Driver& d, const Args& a) {
        DeviceClock& clock = device_clock(d.engine());
        if (!a.empty()) {
            // Parsed before the clock is touched, so a bad time leaves it as it was.
            std::optional<DateTime> t = parse_iso8601_utc(a[0]);
            if (!t) throw DriverError("not an ISO-8601 time: " + a[0]);
            clock.set_now(t->ticks);
        }
        return json{{"value", format_iso8601_utc(clock.now_utc())}};
    });
    add("network", 0, 1, [](Driver& d, const Args& a) {
        NetworkStatus& net = network_status(d.engine());
        if (!a.empty()) {
            // An unknown word throws before the override is set, so the previous reachability
            // stays in force.
            std::optional<NetworkReachability> r = parse_reachability(a[0]);
            if (!r) throw DriverError("network must be none, local or mobile");
            net.set_override(*r);
        }
        return json{{"value", std::string(to_string(net.reachability()))}};
    });
}

}  // namespace quorin
