// SPDX-License-Identifier: Apache-2.0
// The driver's command-line splitting, on its own so it can be fuzzed without an engine.
#include "platform/testing/driver.h"

namespace quorin {

using nlohmann::json;

// Splits one command line into words for Driver::handle. A line whose first non-blank character is
// [ is read as a JSON array; any other goes through a character loop where in_word and quoted
// carry the state. A blank line gives an empty list.
Driver::Args Driver::parse(const std::string& line) {
    Args out;
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] == '[') {
        json arr = json::parse(line, nullptr, false);
        if (arr.is_discarded() || !arr.is_array()) throw DriverError("malformed JSON array");
        for (const auto& v : arr) {
            // Other scalars become their JSON text, so 5 arrives as "5" and true as "true".
            if (v.is_string()) out.push_back(v.get<std::string>());
            else if (v.is_number() || v.is_boolean()) out.push_back(v.dump());
            else throw DriverError("JSON array entries must be strings or numbers");
        }
        return out;
    }
    std::string cur;
    bool in_word = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
        } else if (c == '"') {
            // Opening a quote already counts as a word, so a pair of quotes with nothing between
            // them gives an empty argument.
            quoted = in_word = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (in_word) out.push_back(cur);
            cur.clear();
            in_word = false;
        } else {
            cur += c;
            in_word = true;
        }
    }
    if (quoted) throw DriverError("unclosed quote");
    if (in_word) out.push_back(cur);
    return out;
}

}  // namespace quorin
