// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <string_view>

// Case conversion that changes only A-Z and a-z and keeps every other byte, whatever the
// locale (letter texts, URL schemes, hex digests, device names).
namespace quorin {

std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);

}  // namespace quorin
