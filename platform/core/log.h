// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace quorin {

// The platform log. Lines are kept until taken (the driver's `log` command) and, when a sink is
// set, also written there as they arrive.
class Log {
public:
    void write(std::string line);
    std::vector<std::string> take();
    const std::vector<std::string>& lines() const { return lines_; }
    void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace quorin
