// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testing/driver_extension.h"
#include "platform/testing/harness.h"
#include "platform/ui/pointer_router.h"

namespace quorin {

// The automation interface: one command a line in, one JSON line out. Besides its own, it
// answers the commands the engine's modules registered (driver_extension.h).
class Driver {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<nlohmann::json(Driver&, const Args&)>;

    explicit Driver(Harness& harness);
    Harness& harness() { return harness_; }
    Engine& engine() { return harness_.engine(); }

    // Answers one command line; never throws.
    nlohmann::json handle(const std::string& line);
    // Reads lines until end of input or `quit`, answering each on its own line.
    void run(std::istream& in, std::ostream& out);

    // Splits a command line: a JSON array of strings/numbers, or words where double quotes
    // group words. Throws DriverError on a malformed line.
    static Args parse(const std::string& line);

    SceneObject& object(const std::string& ref);

private:
    // The one way a command is registered: its own and the modules' (registered at start; a
    // name registered twice is an EngineError). `min_args`..`max_args` arguments after the
    // command word (-1: any number).
    void add(std::string name, int min_args, int max_args, Handler handler);
    struct Command {
        int min_args;
        int max_args;
        Handler handler;
    };
    void add_core_commands();
    void add_state_commands();  // var, fsm, events, prefs, now, network
    void add_finger_commands();  // touch, slide
    void add_interfaces_command();
    // Runs one frame whose input step hands the finger to `act`.
    void finger(const std::function<void(PointerRouter&)>& act);
    Harness& harness_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
    std::unique_ptr<PointerRouter> finger_;  // made on first use
};

// Numbers in arguments.
int to_int(const std::string& s, const char* what);
double to_number(const std::string& s, const char* what);

}  // namespace quorin
