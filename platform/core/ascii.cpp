// SPDX-License-Identifier: Apache-2.0
#include "platform/core/ascii.h"

namespace quorin {

// Both conversions work on a copy and shift only the letters of one case, so other bytes, those of
// UTF-8 sequences included, stay as they are.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace quorin
