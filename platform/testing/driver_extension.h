#pragma once
// How a module adds a command of its own to the driver without linking the testing library:
// its install function registers the command with the engine, and every driver made on that
// engine answers it. Header only, on purpose.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace quorin {

// Thrown by a command handler for an error answer: {"ok":false,"error":...}.
struct DriverError : std::runtime_error {
    explicit DriverError(const std::string& message) : std::runtime_error(message), message(message) {}
    std::string message;  // whole, where what() ends at a NUL byte
};

struct DriverCommand {
    using Args = std::vector<std::string>;
    std::string name;
    int min_args = 0;  // arguments after the command word
    int max_args = 0;  // -1: any number
    std::function<nlohmann::json(Engine&, const Args&)> handler;
};

// The commands modules registered with one engine.
struct DriverCommands {
    std::vector<DriverCommand> list;
};

inline void register_driver_command(Engine& engine, DriverCommand command) {
    engine.services().state<DriverCommands>().list.push_back(std::move(command));
}

}  // namespace quorin
