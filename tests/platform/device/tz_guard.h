// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quorin::testing_device {

// Sets TZ for the scope of a test and restores it afterwards. POSIX zone strings ("CST-8")
// need no zone database.
class TzGuard {
public:
    explicit TzGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TzGuard() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace quorin::testing_device
