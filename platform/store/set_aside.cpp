// SPDX-License-Identifier: Apache-2.0
#include "platform/store/set_aside.h"

#include <ctime>
#include <string>

namespace quorin {

// Stamps the name with the current UTC second and, while that name exists, tries suffixes from 2
// up. Nothing is created or reserved here; the caller does the rename.
std::filesystem::path aside_name(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = file.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

}  // namespace quorin
