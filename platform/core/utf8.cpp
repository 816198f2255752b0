// SPDX-License-Identifier: Apache-2.0
#include "platform/core/utf8.h"

namespace quorin {

namespace {
// Finds code point borders by skipping continuation bytes, those of the form 10xxxxxx. Stepping,
// decoding and splitting share utf8_next, so they agree on where a code point ends.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t utf8_next(std::string_view text, std::size_t i) {
    ++i;
    while (i < text.size() && continuation(text[i])) ++i;
    return i;
}

std::size_t utf8_previous(std::string_view text, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(text[i])) --i;
    return i;
}

// The index must lie inside the text, as its byte is read unchecked.
char32_t utf8_code_point(std::string_view text, std::size_t i) {
    const std::size_t end = utf8_next(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = end - i;
    const std::size_t want = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A stray continuation byte, or a sequence shorter or longer than its lead byte announces, is
    // malformed.
    if (want == 0 || n != want) return 0xFFFD;
    if (n == 1) return lead;
    // The mask drops the length bits of the lead byte. E2 82 AC starts as 2, then becomes 0x82 and
    // 0x20AC.
    char32_t c = lead & (0x7F >> n);
    for (std::size_t k = i + 1; k < end; ++k) c = c << 6 | (static_cast<unsigned char>(text[k]) & 0x3F);
    return c;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!continuation(c)) ++n;
    return n;
}

std::vector<std::string> utf8_chars(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t j = utf8_next(text, i);
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace quorin
