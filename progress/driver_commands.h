#pragma once
#include <nlohmann/json.hpp>

#include "progress/summary.h"

namespace quorin {
class Driver;
}

namespace quorin::progress {

// The summary as the driver's `progress` command answers it.
nlohmann::json to_json(const Summary& summary);
// `progress`: {"ok":true,"value":{...}} with everything recorded so far.
void add_driver_commands(Driver& driver);

}  // namespace quorin::progress
