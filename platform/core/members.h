// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quorin {

using FieldValue = std::variant<bool, int, float, std::string>;

// The conversions Members::set applies: a value as a number (bools 0/1, texts that read whole
// as a decimal number) or as text ("true", "12", "1.500000").
std::optional<double> field_number(const FieldValue& value);
std::string field_text(const FieldValue& value);

// A component's public operations and fields by name, so that a state machine (or the driver)
// can call `Enter` or fill `ownaccount` without knowing the class.
class Members {
public:
    using Field = std::variant<bool*, int*, float*, std::string*>;

    void operation(std::string name, std::function<void()> fn) { ops_[std::move(name)] = std::move(fn); }
    template <class T>
    void field(std::string name, T* p) { fields_[std::move(name)] = Field(p); }

    bool has_operation(const std::string& name) const { return ops_.count(name) != 0; }
    bool has_field(const std::string& name) const { return fields_.count(name) != 0; }
    // Calls the operation; false when there is none of that name.
    bool call(const std::string& name) const;
    std::optional<FieldValue> get(const std::string& name) const;
    // Sets the field, converting between numbers and texts where it is meaningful; false when
    // there is no such field or the value does not fit.
    bool set(const std::string& name, const FieldValue& value) const;

private:
    std::map<std::string, std::function<void()>> ops_;
    std::map<std::string, Field> fields_;
};

}  // namespace quorin
