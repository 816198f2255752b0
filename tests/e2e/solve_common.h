// SPDX-License-Identifier: Apache-2.0
#pragma once
// What every exercise solver reads and does through the driver.
#include <stdexcept>
#include <string>

#include "driver_process.h"

namespace solve {

// The object's state; throws when there is no such object.
inline nlohmann::json get(DriverProcess& app, const std::string& ref) {
    nlohmann::json answer = app.cmd({"get", ref});
    if (!answer.value("ok", false)) throw std::runtime_error("cannot get " + ref + ": " + app.last_line());
    return answer;
}

inline std::string text_of(DriverProcess& app, const std::string& ref) {
    const nlohmann::json answer = get(app, ref);
    if (!answer.contains("text")) throw std::runtime_error("no text on " + ref);
    return answer["text"]["text"];
}

// A tap as a finger gives it; whether it reached the object's button.
inline bool tap(DriverProcess& app, const std::string& ref) { return app.cmd({"tap", ref}).value("delivered", false); }

inline std::string small_of(const std::string& capital) {
    return std::string(1, static_cast<char>(capital.at(0) + 32));
}

}  // namespace solve
