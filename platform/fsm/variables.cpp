// SPDX-License-Identifier: Apache-2.0
#include "platform/fsm/variables.h"

#include "platform/compat/charconv.h"
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/parse_int.h"

namespace quorin {

// Gives variables a fixed kind while letting values arrive in other kinds or as typed words.
// infer_value guesses a word's kind, parse_like and Variables::set bring a value to an existing
// kind through convert_like, and an empty optional means it does not fit. The typed getters never
// convert: they return the fallback when the stored kind differs.
std::optional<FsmValue> convert_like(const FsmValue& value, const FsmValue& like) {
    if (std::holds_alternative<std::string>(like)) return FsmValue(field_text(value));
    if (value.index() == like.index()) return value;
    std::optional<double> n = field_number(value);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    // Any nonzero number is true, so 0.5 becomes true.
    if (std::holds_alternative<bool>(like)) return FsmValue(*n != 0);
    if (std::holds_alternative<int>(like)) {
        // Checked before the cast, since casting an out-of-range double to int is undefined. 2.0
        // becomes 2, while 2.5 is refused.
        if (*n != std::floor(*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            return std::nullopt;
        return FsmValue(static_cast<int>(*n));
    }
    // A finite double can still be too large for a float.
    if (std::fabs(*n) > std::numeric_limits<float>::max()) return std::nullopt;
    return FsmValue(static_cast<float>(*n));
}

FsmValue infer_value(const std::string& word) {
    if (word == "true") return true;
    if (word == "false") return false;
    if (std::optional<int> i = parse_int<int>(word)) return *i;
    const char* end = word.data() + word.size();
    float f = 0;
    auto [pf, ef] = std::from_chars(word.data(), end, f);
    // The number must use up the whole word: "1.5" is a float, "1.5x" stays text. "inf" and "nan"
    // parse but are not finite, so they stay text too.
    if (ef == std::errc() && pf == end && std::isfinite(f)) return f;
    return word;
}

std::optional<FsmValue> parse_like(const std::string& word, const FsmValue* like) {
    if (!like) return infer_value(word);
    // Skips inference so that a text variable keeps the exact spelling, such as "007".
    if (std::holds_alternative<std::string>(*like)) return FsmValue(word);
    return convert_like(infer_value(word), *like);
}

const char* kind_name(const FsmValue& value) {
    // Indexed by the variant's index, so the order here must follow the order of FieldValue's
    // alternatives.
    static constexpr const char* names[] = {"bool", "int", "float", "text"};
    return names[value.index()];
}

std::optional<FsmValue> Variables::get(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Variables::set(const std::string& name, const FsmValue& value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        values_.emplace(name, value);
        return true;
    }
    std::optional<FsmValue> converted = convert_like(value, it->second);
    // The old value is overwritten only after the conversion has succeeded.
    if (!converted) return false;
    it->second = std::move(*converted);
    return true;
}

void Variables::erase(std::string_view name) {
    auto it = values_.find(name);
    if (it != values_.end()) values_.erase(it);
}

namespace {
template <class T>
T typed(const std::map<std::string, FsmValue, std::less<>>& values, std::string_view name, T fallback) {
    auto it = values.find(name);
    if (it == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
}  // namespace

bool Variables::get_bool(std::string_view name, bool fallback) const { return typed(values_, name, fallback); }
int Variables::get_int(std::string_view name, int fallback) const { return typed(values_, name, fallback); }
float Variables::get_float(std::string_view name, float fallback) const { return typed(values_, name, fallback); }
std::string Variables::get_text(std::string_view name, std::string fallback) const {
    return typed(values_, name, std::move(fallback));
}

GlobalVariables& global_variables(Engine& engine) { return engine.services().state<GlobalVariables>(); }

}  // namespace quorin
