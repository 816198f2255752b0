// SPDX-License-Identifier: Apache-2.0
#include "platform/net/form.h"

namespace quorin {

// Builds a percent-encoded form body: encoded() joins the fields as name=value pairs with '&',
// passing each part through url_encode().
std::string url_encode(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would index `digits` out of range below; the UTF-8 bytes
    // C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xf];
        }
    }
    return out;
}

Form& Form::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string Form::encoded() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Empty only before the first field, as each field adds at least '='.
        if (!out.empty()) out += '&';
        out += url_encode(name);
        out += '=';
        out += url_encode(value);
    }
    return out;
}

}  // namespace quorin
