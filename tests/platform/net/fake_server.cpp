// SPDX-License-Identifier: Apache-2.0
#include "tests/platform/net/fake_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace quorin::testing_net {
namespace {

// Runs a small HTTP server on one thread, so that tests can script how a connection goes wrong.
// The constructor binds a loopback port picked by the kernel and starts run(), which takes one
// connection at a time: read the request, store its body, call the responder, then close, keep or
// reset the socket as told. The body is shared with the test's thread under a mutex. The
// destructor wakes the thread through a pipe and joins it before closing the descriptors.
int listen_loopback(int backlog, int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so bind() picks a free one and getsockname() writes it back.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, backlog) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("fake server cannot listen");
    port = ntohs(addr.sin_port);
    return fd;
}

// Reads the request head and a Content-Length body; false when the client gave up first.
bool read_request(int fd, std::string& body) {
    std::string data;
    char buf[4096];
    std::size_t head_end = std::string::npos;
    std::size_t need = 0;
    while (true) {
        if (head_end == std::string::npos) {
            head_end = data.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                const std::size_t at = data.find("Content-Length:");
                // 15 is the length of "Content-Length:". Without that header need stays 0 and the
                // request ends at the blank line.
                if (at != std::string::npos && at < head_end) need = std::strtoul(data.c_str() + at + 15, nullptr, 10);
            }
        }
        if (head_end != std::string::npos && data.size() >= head_end + 4 + need) {
            body = data.substr(head_end + 4, need);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        // The five seconds apply to each wait for data, not to the whole request.
        if (::poll(&p, 1, 5000) <= 0) return false;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

void send_all(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        // send() may take only part of the data. MSG_NOSIGNAL turns a vanished peer into an error
        // return instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<std::size_t>(n);
    }
}

std::string http_reply(int status, const std::string& body, const std::string& content_type) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + content_type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int closed_port() {
    int port = 0;
    const int fd = listen_loopback(1, port);
    ::close(fd);
    return port;
}

FakeServer::FakeServer(Responder respond, int backlog, bool accept_connections) : respond_(std::move(respond)) {
    listen_fd_ = listen_loopback(backlog, port_);
    if (::pipe(stop_pipe_) != 0) throw std::runtime_error("pipe failed");
    // Started last, because run() uses the listening socket and the pipe. Without the thread,
    // connections stay in the kernel's queue.
    if (accept_connections) thread_ = std::thread([this] { run(); });
}

FakeServer::~FakeServer() {
    if (::write(stop_pipe_[1], "x", 1) < 0) {}
    // kept_ has no lock, so it may be read only after the thread has ended.
    if (thread_.joinable()) thread_.join();
    for (int fd : kept_) ::close(fd);
    ::close(listen_fd_);
    ::close(stop_pipe_[0]);
    ::close(stop_pipe_[1]);
}

std::string FakeServer::last_body() const {
    std::lock_guard lock(mutex_);
    return last_body_;
}

void FakeServer::run() {
    while (true) {
        pollfd p[2] = {{listen_fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 || (p[1].revents & POLLIN)) return;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::string body;
        if (!read_request(fd, body)) {
            ::close(fd);
            continue;
        }
        {
            // Stored before the responder runs, so a client that has its reply finds its own
            // request in last_body().
            std::lock_guard lock(mutex_);
            last_body_ = body;
        }
        switch (respond_(fd, body)) {
            case After::close: ::close(fd); break;
            case After::keep_open: kept_.push_back(fd); break;
            case After::reset: {
                linger l{1, 0};  // close with RST instead of FIN
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(fd);
                break;
            }
        }
    }
}

}  // namespace quorin::testing_net
