#pragma once
// The menu's grown-ups' gate answered through the driver as a parent does: read the question
// and tap the digit it names; or the whole way, holding the button past its two seconds first.
#include <string>

#include "driver_process.h"

// Returns whether the grown-ups' panel shows afterwards.
inline bool answer_gate(DriverProcess& app) {
    const std::string prompt = app.send("get Prompt")["text"]["text"];
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int d = 0; d < 10; ++d) {
        if (prompt != std::string("Tap the number ") + words[d]) continue;
        for (int i = 1; i <= 4; ++i)
            if (app.cmd({"get", "Choice" + std::to_string(i)})["text"]["text"] == std::to_string(d))
                app.cmd({"tap", "Choice" + std::to_string(i)});
    }
    return app.send("get GrownUpsPanel").value("active", false);
}

inline bool open_grown_ups(DriverProcess& app) {
    if (!app.send("pointer down GrownUps").value("ok", false)) return false;
    app.send("wait 2.05");
    app.send("pointer up GrownUps");
    return answer_gate(app);
}
