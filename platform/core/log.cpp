// SPDX-License-Identifier: Apache-2.0
#include "platform/core/log.h"

namespace quorin {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    // Bounded so a scene that logs every frame cannot grow memory without limit.
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.push_back(std::move(line));
}

std::vector<std::string> Log::take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

}  // namespace quorin
