// SPDX-License-Identifier: Apache-2.0
#pragma once
// <charconv>, with std::from_chars and std::to_chars for double and float where the standard
// library lacks them (libc++ 13, the browser build's). The stand-ins read and write the same
// texts for what this code parses and prints: no leading space or '+', no hex, "C" locale.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool digit_or_dot = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    const bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if ((!digit_or_dot && !word) || hex) return {first, errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double d = 0;
    from_chars_result r = from_chars(first, last, d);
    if (r.ec != errc{}) return r;
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) return {r.ptr, errc::result_out_of_range};
    value = static_cast<float>(d);
    return r;
}

// The shortest text that reads back as the same value.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char buf[32];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value || !std::isfinite(value)) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc{}};
}

}  // namespace std
#endif
