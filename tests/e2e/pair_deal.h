// SPDX-License-Identifier: Apache-2.0
#pragma once
// The deal of the capital-to-small pairing exercise, read from the screen through the driver.
#include <map>
#include <string>

#include "driver_process.h"

// Capital button -> the small-letter button that matches it ("Upper1" -> "Lower7").
inline std::map<std::string, std::string> read_pairs(DriverProcess& app) {
    std::map<std::string, std::string> small_of;
    std::map<std::string, std::string> by_letter;
    for (int n = 1; n <= 9; ++n) {
        std::string name = "Lower" + std::to_string(n);
        by_letter[app.cmd({"get", name})["text"]["text"]] = name;
    }
    for (int i = 1; i <= 4; ++i) {
        std::string name = "Upper" + std::to_string(i);
        std::string cap = app.cmd({"get", name})["text"]["text"];
        std::string small(1, static_cast<char>(cap.at(0) + 32));
        small_of[name] = by_letter.at(small);
    }
    return small_of;
}
