// SPDX-License-Identifier: Apache-2.0
#include "platform/net/json_reply.h"

#include "platform/core/parse_int.h"

namespace quorin {

// Turns a reply body into a JSON object and picks values out of it by key, reporting a mismatch
// through the return value. read_code goes through read_text, so a bare 7 and a quoted "7" reach
// the same integer parse.
std::optional<nlohmann::json> parse_object(std::string_view body) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches.
    nlohmann::json value = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

bool read_text(const nlohmann::json& object, std::string_view key, std::string& out) {
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (it->is_number() || it->is_boolean()) {
        out = it->dump();
        return true;
    }
    return false;
}

const nlohmann::json* child_object(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

std::optional<std::int32_t> read_code(const nlohmann::json& object) {
    std::string code;
    if (!read_text(object, "code", code)) return std::nullopt;
    return parse_int<std::int32_t>(code);
}

}  // namespace quorin
