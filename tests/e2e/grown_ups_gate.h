// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grown-ups' gate answered through the driver as a parent does: read the question and tap
// the digits it names, in order; or the menu's corner the whole way, holding the button past
// its two seconds first.
#include <sstream>
#include <vector>
#include <string>

#include "driver_process.h"

// The digits a question ("Tap seven, then two, then nine") names, in order.
inline std::vector<int> gate_digits(const std::string& prompt) {
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> digits;
    std::istringstream in(prompt);
    for (std::string w; in >> w;) {
        while (!w.empty() && (w.back() == ',' || w.back() == '.')) w.pop_back();
        for (int d = 0; d < 10; ++d)
            if (w == words[d]) digits.push_back(d);
    }
    return digits;
}

// Taps the digits the open question names; returns whether the question closed.
inline bool answer_question(DriverProcess& app) {
    const std::string prompt = app.send("get Prompt")["text"]["text"];
    for (int d : gate_digits(prompt)) app.cmd({"tap", "Digit" + std::to_string(d)});
    return !app.send("get GateQuestion").value("active", true);
}

// Returns whether the grown-ups' panel shows afterwards.
inline bool answer_gate(DriverProcess& app) {
    answer_question(app);
    return app.send("get GrownUpsPanel").value("active", false);
}

inline bool open_grown_ups(DriverProcess& app) {
    if (!app.send("pointer down GrownUps").value("ok", false)) return false;
    app.send("wait 2.05");
    app.send("pointer up GrownUps");
    return answer_gate(app);
}
