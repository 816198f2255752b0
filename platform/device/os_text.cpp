// SPDX-License-Identifier: Apache-2.0
#include "platform/device/os_text.h"

#include <sys/utsname.h>

#include <fstream>

namespace quorin {

namespace {
// PRETTY_NAME of os-release, quotes removed; "" when there is none.
std::string pretty_name() {
    // The second file is read only when the first cannot be opened or has no PRETTY_NAME line.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            // 12 is the length of "PRETTY_NAME=".
            std::string v = line.substr(12);
            // The size test keeps a lone quote, which is both front and back, from being cut as a
            // pair.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return {};
}
}  // namespace

std::string format_operating_system(const std::string& pretty, const std::string& sysname,
                                    const std::string& release, const std::string& machine) {
    std::string kernel = sysname;
    // Empty parts add no space: "Linux", "" and "x86_64" give "Linux x86_64".
    for (const std::string* part : {&release, &machine})
        if (!part->empty()) kernel += (kernel.empty() ? "" : " ") + *part;
    if (pretty.empty()) return kernel;
    return kernel.empty() ? pretty : pretty + ", " + kernel;
}

std::string operating_system_text() {
    utsname u{};
    if (uname(&u) != 0) return format_operating_system(pretty_name(), "", "", "");
    return format_operating_system(pretty_name(), u.sysname, u.release, u.machine);
}

}  // namespace quorin
