// SPDX-License-Identifier: Apache-2.0
#pragma once
// The --config file is read only when it is a regular file of at most 1 MiB: a device would
// never end (/dev/zero) and a FIFO would block the start.
#include <string>

namespace quorin::devservice {

inline constexpr long long kMaxConfigBytes = 1024 * 1024;

// Opens the file for reading: its descriptor, or -1 with the reason in `why`.
int open_config_file(const std::string& path, std::string& why);

}  // namespace quorin::devservice
