// SPDX-License-Identifier: Apache-2.0
#pragma once
// A small HTTP/1.1 server for the local account service, on Boost.Beast, plain or over TLS
// (OpenSSL): every connection is served asynchronously (a slow client holds no thread), and each
// request (over TLS, the handshake too) must arrive whole within a deadline, so a client that
// drips bytes is cut off instead of holding a slot. The requests' work runs on a pool sized to
// the cores with a bounded wait (work_pool.h).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorin::devservice {

struct HttpServerRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // the target without its query
    std::string body;
    std::string accept_encoding = {};  // the Accept-Encoding header, empty when absent
    std::string if_none_match = {};    // the If-None-Match header, empty when absent
};

struct HttpServerReply {
    int status = 200;
    std::string content_type = "application/json; charset=utf-8";
    std::string body;
    int retry_after = 0;  // seconds, sent as Retry-After when set
    std::vector<std::pair<std::string, std::string>> headers = {};  // more header fields
};

struct HttpServerLimits {
    // From the connection's start, or the end of the previous reply on it, to a whole request.
    std::chrono::milliseconds request_deadline{10'000};
    std::chrono::milliseconds reply_deadline{10'000};
    std::size_t max_header_bytes = 16 * 1024;
    std::size_t max_header_fields = 64;
    std::size_t max_body_bytes = 64 * 1024;
    int max_requests_per_connection = 100;  // keep-alive ends after this many
    std::size_t max_connections = 4096;     // more are closed at once
    int threads = 4;  // for the connections' reading and writing
    // The handler runs on a pool of its own, one thread per core when 0. A request that would
    // wait there longer than max_queue_wait is answered 503 at once, with Retry-After.
    int workers = 0;
    std::chrono::milliseconds max_queue_wait{1'500};
    std::chrono::milliseconds first_work_estimate{50};  // a request's work, until some have run
};

class HttpServer {
public:
    using Handler = std::function<HttpServerReply(const HttpServerRequest&)>;
    // Malformed or over-limit requests get a plain 4xx reply and are logged through log.
    HttpServer(Handler handler, HttpServerLimits limits = {},
               std::function<void(const std::string&)> log = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host:port with the system's largest backlog (port 0 picks a free one). Returns
    // the port, or 0 with the reason in error.
    int bind(const std::string& host, int port, std::string& error);
    // Every connection from now on speaks TLS with this PEM certificate (chain) and key. Returns
    // false with the reason in error when they cannot be read or do not belong together.
    bool use_tls(const std::string& certificate_file, const std::string& key_file, std::string& error);
    // Serves until stop(); connections queue in the backlog until then.
    void run();
    // Ends run(); callable from any thread. The listener and connections close with the server.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quorin::devservice
