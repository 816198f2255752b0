// SPDX-License-Identifier: Apache-2.0
#include "platform/core/members.h"

#include "platform/compat/charconv.h"
#include <cmath>

namespace quorin {

// Finds operations and fields by name and converts values between the four field types. The table
// holds pointers, so get copies out of the component's own variable and set writes straight into
// it; the variable must outlive the table. set picks the conversion by the target's type:
// field_text for strings, field_number for the rest. An exception thrown by an operation passes
// through call to the caller.
bool Members::call(const std::string& name) const {
    auto it = ops_.find(name);
    if (it == ops_.end()) return false;
    it->second();
    return true;
}

std::optional<FieldValue> Members::get(const std::string& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return std::visit([](auto* p) { return FieldValue(*p); }, it->second);
}

std::optional<double> field_number(const FieldValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    const auto& s = std::get<std::string>(v);
    double d = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The number must fill the whole text: "1.5" is accepted, while "1.5 m", " 1.5" and an empty
    // text give no value.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return d;
}

std::string field_text(const FieldValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return std::to_string(std::get<float>(v));
}

bool Members::set(const std::string& name, const FieldValue& value) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    if (auto* s = std::get_if<std::string*>(&it->second)) {
        **s = field_text(value);
        return true;
    }
    auto n = field_number(value);
    if (!n) return false;
    if (auto* b = std::get_if<bool*>(&it->second)) **b = *n != 0;
    else if (auto* i = std::get_if<int*>(&it->second)) {
        // Fractions are refused rather than rounded, leaving the field untouched: "12.0" stores
        // 12, 12.5 returns false.
        if (*n != std::floor(*n)) return false;
        **i = static_cast<int>(*n);
    } else *std::get<float*>(it->second) = static_cast<float>(*n);
    return true;
}

}  // namespace quorin
