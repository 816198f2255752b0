// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <nlohmann/json.hpp>

#include <vector>

#include "platform/core/module.h"
#include "progress/summary.h"

namespace quorin {
class Engine;
}

namespace quorin::progress {

// The summary as the driver's `progress` command answers it.
nlohmann::json to_json(const Summary& summary);
// `progress`: {"ok":true,"value":{...}} with everything recorded so far.
std::vector<ModuleCommand> driver_commands();

}  // namespace quorin::progress
