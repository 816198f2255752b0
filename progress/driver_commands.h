#pragma once
#include <nlohmann/json.hpp>

#include "progress/summary.h"

namespace quorin {
class Engine;
}

namespace quorin::progress {

// The summary as the driver's `progress` command answers it.
nlohmann::json to_json(const Summary& summary);
// Registers `progress`: {"ok":true,"value":{...}} with everything recorded so far.
void register_driver_commands(Engine& engine);

}  // namespace quorin::progress
