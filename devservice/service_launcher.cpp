// SPDX-License-Identifier: Apache-2.0
#include "devservice/service_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/core/parse_int.h"

extern char** environ;

namespace quorin {

std::string built_account_service_program() { return QUORIN_BUILT_ACCOUNT_SERVICE; }

AccountServiceProcess::AccountServiceProcess(std::vector<std::string> args, std::string program,
                                             std::chrono::milliseconds startup_limit) {
    std::vector<std::string> argv_text = {program, "--port", "0", "--exit-with-parent"};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_fd_ = fds[0];
    if (rc != 0) {
        ::close(out_fd_);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }

    std::string line;
    const auto end = std::chrono::steady_clock::now() + startup_limit;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{out_fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            stop();
            throw std::runtime_error(program + " did not report its port in time");
        }
        char buf[256];
        const ssize_t n = ::read(out_fd_, buf, sizeof buf);
        if (n <= 0) {
            stop();
            throw std::runtime_error(program + " exited before listening");
        }
        line.append(buf, static_cast<std::size_t>(n));
    }
    // "listening on ADDRESS:PORT"; the address may be IPv6 ("[::]"), the port follows the last colon.
    const std::string prefix = "listening on ";
    const std::string first = line.substr(0, line.find('\n'));
    const std::size_t colon = first.rfind(':');
    const std::optional<int> port = first.rfind(prefix, 0) == 0 && colon != std::string::npos
                                        ? parse_int<int>(first.substr(colon + 1))
                                        : std::nullopt;
    if (!port) {
        stop();
        throw std::runtime_error(program + " printed an unexpected first line: " + line.substr(0, 80));
    }
    port_ = *port;
}

AccountServiceProcess::~AccountServiceProcess() { stop(); }

void AccountServiceProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        bool exited = false;
        // 200 rounds of 10 ms make the two seconds. ECHILD means there is no such child left to
        // wait for, so it counts as exited.
        for (int i = 0; i < 200 && !exited; ++i) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            exited = r == pid_ || (r < 0 && errno == ECHILD);
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        // A second stop() then skips the kill, which could otherwise hit a new process with the
        // same number.
        pid_ = -1;
    }
    if (out_fd_ >= 0) {
        ::close(out_fd_);
        out_fd_ = -1;
    }
}

}  // namespace quorin
