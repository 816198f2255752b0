// SPDX-License-Identifier: Apache-2.0
#pragma once
// The operating-system description shown on the information screen.
#include <optional>
#include <string>

namespace quorin {

// "<distribution>, <kernel name> <release> <machine>", e.g. "Debian GNU/Linux 12 (bookworm),
// Linux 6.1.0-18-amd64 x86_64"; the distribution part only when os-release names one.
std::string operating_system_text();

// Builds the text from its parts (kept apart so the format can be checked).
std::string format_operating_system(const std::string& pretty_name, const std::string& sysname,
                                    const std::string& release, const std::string& machine);

// The description as a service, so that tests can fix it.
class OperatingSystem {
public:
    std::string text() const { return override_ ? *override_ : operating_system_text(); }
    void set_override(std::optional<std::string> text) { override_ = std::move(text); }

private:
    std::optional<std::string> override_;
};

}  // namespace quorin
