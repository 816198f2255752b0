// SPDX-License-Identifier: Apache-2.0
#pragma once
// A loopback HTTP server that misbehaves on purpose. Each connection's request is read whole,
// then the responder writes whatever it likes to the socket.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorin::testing_net {

enum class After { close, keep_open, reset };

class FakeServer {
public:
    // The responder gets the socket and the request's body; its result says what to do with
    // the connection afterwards.
    using Responder = std::function<After(int fd, const std::string& request_body)>;

    explicit FakeServer(Responder respond, int backlog = 16, bool accept_connections = true);
    ~FakeServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string last_body() const;

private:
    void run();
    Responder respond_;
    int listen_fd_ = -1;
    int stop_pipe_[2] = {-1, -1};
    int port_ = 0;
    std::vector<int> kept_;
    mutable std::mutex mutex_;
    std::string last_body_;
    std::thread thread_;
};

// Writes all bytes, ignoring a peer that went away.
void send_all(int fd, const std::string& data);
// "HTTP/1.1 <status> X\r\nContent-Length: n\r\n\r\n<body>"
std::string http_reply(int status, const std::string& body,
                       const std::string& content_type = "application/json");
// A port on which nothing listens.
int closed_port();

}  // namespace quorin::testing_net
