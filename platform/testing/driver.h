#pragma once
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testing/harness.h"

namespace quorin {

// Thrown by a command handler for an error answer: {"ok":false,"error":...}.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The automation interface: one command a line in, one JSON line out. Subsystems that are
// linked into the program add their own commands (var, prefs, now, ...).
class Driver {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<nlohmann::json(Driver&, const Args&)>;

    explicit Driver(Harness& harness);
    Harness& harness() { return harness_; }
    Engine& engine() { return harness_.engine(); }

    // `min_args`..`max_args` arguments after the command word (-1: any number).
    void add(std::string name, int min_args, int max_args, Handler handler);

    // Answers one command line; never throws.
    nlohmann::json handle(const std::string& line);
    // Reads lines until end of input or `quit`, answering each on its own line.
    void run(std::istream& in, std::ostream& out);

    // Splits a command line: a JSON array of strings/numbers, or words where double quotes
    // group words. Throws DriverError on a malformed line.
    static Args parse(const std::string& line);

    SceneObject& object(const std::string& ref);

private:
    struct Command {
        int min_args;
        int max_args;
        Handler handler;
    };
    void add_core_commands();
    Harness& harness_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

// Numbers in arguments.
int to_int(const std::string& s, const char* what);
double to_number(const std::string& s, const char* what);

}  // namespace quorin
