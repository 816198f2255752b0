// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading JSON replies into plain records by key name.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quorin {

// The body parsed as JSON, or nullopt when it is not valid JSON or not an object
// (HTML error pages, empty or truncated bodies, arrays, bare values).
std::optional<nlohmann::json> parse_object(std::string_view body);

// Reads object[key] as text into out: a string as it is, a number or bool as its JSON text
// (100 -> "100", 1.5 -> "1.5"). Absent, null, object or array values leave out unchanged.
// Returns true when out was set.
bool read_text(const nlohmann::json& object, std::string_view key, std::string& out);

// object[key] when it is an object, else nullptr (for nested records).
const nlohmann::json* child_object(const nlohmann::json& object, std::string_view key);

// The reply's "code", given as a number or a string of digits; nullopt when it is missing,
// null, fractional, out of range or not digits.
std::optional<std::int32_t> read_code(const nlohmann::json& object);

// Fills text fields of a record by key name; keys the reply lacks leave the defaults.
//   fill_record(obj, a, {{"code", &A::code}, {"token", &A::token}});
template <class Record>
struct TextKey {
    std::string_view key;
    std::string Record::*field;
};

template <class Record>
void fill_record(const nlohmann::json& object, Record& record,
                 std::initializer_list<TextKey<Record>> keys) {
    for (const auto& k : keys) read_text(object, k.key, record.*(k.field));
}

}  // namespace quorin
