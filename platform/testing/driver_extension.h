// SPDX-License-Identifier: Apache-2.0
#pragma once
// How a module answers driver commands of its own without linking the testing library: its
// entry of the module list names them (ModuleCommand), made here from a handler that answers
// with JSON. The driver registers them at start beside its own. Header only, on purpose.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/module.h"

namespace quorin {

class Engine;

// Thrown by a command handler for an error answer: {"ok":false,"error":...}.
struct DriverError : std::runtime_error {
    explicit DriverError(const std::string& message) : std::runtime_error(message), message(message) {}
    std::string message;  // whole, where what() ends at a NUL byte
};

using DriverArgs = ModuleCommand::Args;

// A module's driver command; `min_args`..`max_args` arguments after the command word (-1: any).
inline ModuleCommand driver_command(std::string name, int min_args, int max_args,
                                    std::function<nlohmann::json(Engine&, const DriverArgs&)> handler) {
    return {std::move(name), min_args, max_args, [handler = std::move(handler)](Engine& e, const DriverArgs& a) {
                const nlohmann::json answer = handler(e, a);
                return answer.is_object() ? answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                          : std::string();
            }};
}

}  // namespace quorin
