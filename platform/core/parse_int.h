// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace quorin {

// The whole text as a decimal integer of type T: an optional '-' then digits, nothing
// before or after, in T's range. Anything else is no number.
template <std::integral T>
std::optional<T> parse_int(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace quorin
