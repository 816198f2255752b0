// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs `quorin-abc --drive` as a child process and talks to it one line at a time.
class DriverProcess {
public:
    explicit DriverProcess(std::vector<std::string> extra_args = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one command line and returns the parsed answer (throws when the app went away).
    nlohmann::json send(const std::string& line);
    // Sends a command as a JSON array of words.
    nlohmann::json cmd(std::initializer_list<std::string> words);
    // The raw answer line of the last command.
    const std::string& last_line() const { return last_; }
    pid_t pid() const { return pid_; }
    // Closes the input and waits for the exit status.
    int finish();

private:
    pid_t pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::string buffer_;
    std::string last_;
};

// The canvas point at the middle of an object's screen rectangle (default screen 1920x1080), as
// "x y" for the driver's `touch`; throws when the object is not on the screen.
std::string canvas_centre(DriverProcess& app, const std::string& ref);
