// SPDX-License-Identifier: Apache-2.0
#include "driver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/e2e/window_xserver.h"

// Starts the app with its standard input and output on two pipes: send writes a command line and
// reads until an answer line is whole, and finish or the destructor reaps the child.
DriverProcess::DriverProcess(std::vector<std::string> extra_args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args{QUORIN_APP, "--drive"};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // If the child kept the write end of its own input, it would never see end of file when finish
    // closes the parent's copy.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    window_test::AppEnvironment env;
    int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), env.get());
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start the app");
    to_child_ = in[1];
    from_child_ = out[0];
    // Writing to a child that has gone now fails with an error, which send turns into an
    // exception, instead of the signal ending the test process.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0) {
        if (to_child_ >= 0) close(to_child_);
        int status = 0;
        // Reached when finish was not called, as after a failed ASSERT; finish sets pid_ to -1.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, &status, 0);
        }
    }
    if (from_child_ >= 0) close(from_child_);
}

nlohmann::json DriverProcess::send(const std::string& line) {
    std::string msg = line + "\n";
    if (write(to_child_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size()))
        throw std::runtime_error("the app stopped reading");
    while (true) {
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            last_ = buffer_.substr(0, nl);
            // One read can bring more than a line; the rest stays for the next call.
            buffer_.erase(0, nl + 1);
            return nlohmann::json::parse(last_);
        }
        char chunk[65536];
        ssize_t n = read(from_child_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the app closed its output after: " + line);
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

// dump throws on text that is not UTF-8, so such bytes must go through send as plain words.
nlohmann::json DriverProcess::cmd(std::initializer_list<std::string> words) {
    return send(nlohmann::json(std::vector<std::string>(words)).dump());
}

int DriverProcess::finish() {
    close(to_child_);
    to_child_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string canvas_centre(DriverProcess& app, const std::string& ref) {
    const nlohmann::json r = app.cmd({"get", ref})["screen_rect"];
    if (!r.is_array()) throw std::runtime_error(ref + " is not on the screen: " + app.last_line());
    // The origin moves from the top left to the centre, y upwards: the rectangle 100, 200, 300,
    // 100 gives x = 100 + 150 - 960 = -710 and y = 540 - 250 = 290.
    const double x = r[0].get<double>() + r[2].get<double>() / 2 - 960;
    const double y = 540 - (r[1].get<double>() + r[3].get<double>() / 2);
    return std::to_string(x) + " " + std::to_string(y);
}
