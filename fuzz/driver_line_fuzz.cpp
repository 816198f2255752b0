// SPDX-License-Identifier: Apache-2.0
// The driver's command lines: any line splits into words or is refused with a DriverError,
// never anything else; word lines without quotes split exactly at the blanks.
#include "platform/testing/driver.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    quorin::Driver::Args words;
    try {
        words = quorin::Driver::parse(line);
    } catch (const quorin::DriverError&) {
        return 0;
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '[' || line.find('"') != std::string::npos) return 0;
    std::string joined;
    for (const std::string& w : words) {
        if (w.empty() || w.find_first_of(" \t\r") != std::string::npos) std::abort();
        joined += w;
    }
    std::string letters;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') letters += c;
    if (joined != letters) std::abort();
    return 0;
}
