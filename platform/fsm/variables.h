// SPDX-License-Identifier: Apache-2.0
#pragma once
// Named variables of a state machine, and the engine-wide global ones. A variable has the kind
// of the value it was first given (bool, int, float or text) and keeps it: later values are
// converted to that kind, or refused when they do not fit.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/members.h"

namespace quorin {

class Engine;

using FsmValue = FieldValue;

// value converted to the kind of `like`: numbers and bools between each other, texts that read
// whole as a number to numbers, anything to text; nullopt when it does not fit (a fraction or an
// out-of-range number into an int, "abc" into a number).
std::optional<FsmValue> convert_like(const FsmValue& value, const FsmValue& like);
// A typed word: "true"/"false", a whole number, a decimal number, else the text itself.
FsmValue infer_value(const std::string& word);
const char* kind_name(const FsmValue& value);
// A typed word for a variable of like's kind (any kind when like is null): a text variable
// takes the word as it is, others take infer_value(word) converted; nullopt when it does not fit.
std::optional<FsmValue> parse_like(const std::string& word, const FsmValue* like);

class Variables {
public:
    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
    std::optional<FsmValue> get(std::string_view name) const;
    // Declares the variable with this value's kind when new; otherwise converts to its kind.
    // False (and nothing changed) when the value does not fit.
    bool set(const std::string& name, const FsmValue& value);
    void erase(std::string_view name);

    // Typed reads: the fallback when absent or of another kind.
    bool get_bool(std::string_view name, bool fallback = false) const;
    int get_int(std::string_view name, int fallback = 0) const;
    float get_float(std::string_view name, float fallback = 0) const;
    std::string get_text(std::string_view name, std::string fallback = {}) const;

    const std::map<std::string, FsmValue, std::less<>>& all() const { return values_; }

private:
    std::map<std::string, FsmValue, std::less<>> values_;
};

// The global variables every state machine of the run shares ("APPLanguageTW", "token", ...);
// an engine service, so they outlive scene loads.
class GlobalVariables : public Variables {};

GlobalVariables& global_variables(Engine& engine);

}  // namespace quorin
