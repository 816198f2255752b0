// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs quorin-account-service as a child process on a free loopback port.
//   AccountServiceProcess service({"--account", "demo:secret"});
//   client.post_form(service.base_url() + "/api/login", form);
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorin {

// The program built with this tree.
std::string built_account_service_program();

class AccountServiceProcess {
public:
    // Starts program with "--port 0" and args, and waits for its "listening on" line.
    // Throws std::runtime_error when it exits or stays silent past startup_limit.
    explicit AccountServiceProcess(std::vector<std::string> args = {},
                                   std::string program = built_account_service_program(),
                                   std::chrono::milliseconds startup_limit = std::chrono::seconds(10));
    ~AccountServiceProcess();  // stop()
    AccountServiceProcess(const AccountServiceProcess&) = delete;
    AccountServiceProcess& operator=(const AccountServiceProcess&) = delete;

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    pid_t pid() const { return pid_; }

    // SIGTERM, then SIGKILL if it has not exited within two seconds. Idempotent.
    void stop();

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;
    int port_ = 0;
};

}  // namespace quorin
