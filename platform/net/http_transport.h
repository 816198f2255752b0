// SPDX-License-Identifier: Apache-2.0
#pragma once
// The transfers under HttpClient, and the network module that makes them. The module
// (libquorin_curl.so beside the executable) holds libcurl and its TLS stack; HttpClient opens
// it on its first request, so the program starts without loading them.
//
// QUORIN_CURL_MODULE names another module file (tests, installs elsewhere).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_options.h"

namespace quorin {

// How one transfer ended. `error` is empty when a whole reply arrived, whatever its status.
struct TransferEnd {
    std::uint64_t id = 0;
    long status = 0;    // HTTP status, 0 when there was none
    std::string body;   // the reply body; empty when error is set
    std::string error;  // why the transfer broke off: unreachable, timed out, body too long...
};

// Runs transfers side by side without blocking; every call is made from one thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts a GET, or a POST of `form_body` (URL-encoded). Returns the transfer's id (never 0),
    // or 0 with `error` when it cannot start: a malformed URL or one the URL policy refuses.
    virtual std::uint64_t start(const std::string& url, const std::string* form_body, std::string& error) = 0;
    // Moves every transfer on as far as it can without waiting; appends those that ended.
    virtual void perform(std::vector<TransferEnd>& ended) = 0;
    // Waits at most `limit` for activity on any transfer.
    virtual void wait(std::chrono::milliseconds limit) = 0;
    // Stops a transfer that has not ended; it is never reported.
    virtual void cancel(std::uint64_t id) = 0;
};

// What the module hands out. One instance lives in the module for the life of the process.
class NetBackend {
public:
    virtual ~NetBackend() = default;
    // Throws std::runtime_error when the transfer library cannot be set up.
    virtual std::unique_ptr<HttpTransport> make_transport(const HttpClientOptions& options) = 0;
};

// The module's backend, loaded on the first call; null when it cannot be loaded, with the
// reason in net_backend_error(). Thread-safe; a failed load is not retried.
NetBackend* net_backend();
std::string net_backend_error();

// Loads the module at `path` (no caching; for tests and net_backend()). Null with `error`.
NetBackend* load_net_backend(const std::string& path, std::string& error);

// Where net_backend() looks: $QUORIN_CURL_MODULE, else module_path()'s places.
std::string net_module_path();

}  // namespace quorin

// The one symbol the module exports.
extern "C" quorin::NetBackend* quorin_curl_backend();
