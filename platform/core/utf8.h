// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Stepping through UTF-8 texts by code point. Texts are taken as they come: a stray
// continuation byte is counted with the code point before it.
namespace quorin {

// The index just past the code point that starts at `i`.
std::size_t utf8_next(std::string_view text, std::size_t i);

// The index where the code point that ends just before `i` starts (0 at the front).
std::size_t utf8_previous(std::string_view text, std::size_t i);

// The code point that starts at `i` (its bytes up to utf8_next); a malformed one is U+FFFD.
char32_t utf8_code_point(std::string_view text, std::size_t i);

// Number of code points in a UTF-8 text.
std::size_t utf8_length(std::string_view text);

// The code points of a text, each with all of its bytes.
std::vector<std::string> utf8_chars(std::string_view text);

}  // namespace quorin
