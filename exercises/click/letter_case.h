#pragma once
#include <string>

// Case conversion of letter texts as the click exercises compare them: only A-Z and a-z
// change, everything else is kept as it is.
namespace quorin::click {

inline std::string to_lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

inline std::string to_upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

}  // namespace quorin::click
