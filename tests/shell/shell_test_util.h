// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"

namespace shell_test {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    EnvGuard(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ~EnvGuard() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A harness with one scene built by `build`.
inline quorin::Harness one_scene(std::function<void(quorin::Scene&)> build,
                                 const quorin::ModuleList& modules = quorin::headless_modules()) {
    return quorin::Harness(modules, {{"test", std::move(build)}});
}

}  // namespace shell_test
