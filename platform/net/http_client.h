// SPDX-License-Identifier: Apache-2.0
#pragma once
// Non-blocking HTTP client for the frame loop.
//
// Usage: the frame loop calls HttpClient::poll() once per frame (http_module adds
// that); a routine starts a request and waits for it with
//   std::shared_ptr<HttpRequest> r = co_await until_done(client.post_form(url, form));
// Nothing here blocks except wait_until_done(), which is meant for tools, tests and benchmarks.
//
// A request has failed when the server could not be reached, the transfer broke off or timed
// out, the reply was larger than the body limit, or the HTTP status was not 2xx. A failed
// request with a status keeps the body it got; one that broke off has an empty body.
// Certificates are always verified; plain http:// is refused at once unless the host is loopback.
// Redirects are not followed (a 3xx reply is a failed request).
//
// The transfers run in the network module (http_transport.h), opened on the first request.
// Without it every request fails at once as unreachable, and the reason is logged once.
#include "platform/core/routine.h"
#include "platform/net/form.h"
#include "platform/net/http_options.h"
#include "platform/net/http_transport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorin {

class HttpRequest {
public:
    bool done() const { return done_; }
    // Meaningful once done(): true for every failure listed above.
    bool failed() const { return failed_; }
    // HTTP status of the reply, 0 when there was none.
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // Why it failed (empty when it did not), e.g. "HTTP status 500" or libcurl's message.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void finish(bool failed, long status, std::string body, std::string error);

    std::string url_;
    bool done_ = false;
    bool failed_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

class HttpClient {
public:
    HttpClient();
    explicit HttpClient(HttpClientOptions options);
    // Runs on the given transport instead of the module's (benchmarks, tests).
    HttpClient(HttpClientOptions options, std::unique_ptr<HttpTransport> transport);
    // Requests still running are finished as failed ("cancelled"), so no waiter hangs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Posts the form URL-encoded. Never throws for bad input: a refused or malformed URL gives
    // a request that is already done and failed.
    std::shared_ptr<HttpRequest> post_form(const std::string& url, const Form& form);
    std::shared_ptr<HttpRequest> get(const std::string& url);

    // Moves every transfer on as far as it can without waiting and finishes completed ones.
    // A request that nobody holds any more is dropped.
    void poll();

    // Blocks until every transfer started so far has finished or failed; each one's own
    // time-outs bound the wait. For drive mode, where frames run on a virtual clock and a
    // reply must be seen in the frame after its request; the window app only polls.
    void settle();

    // Number of transfers not yet finished.
    std::size_t active() const { return requests_.size(); }

    // Blocks (polling) until the request is done or the limit passes; true when done.
    // Not for the frame loop.
    bool wait_until_done(const HttpRequest& request, std::chrono::milliseconds limit);

    const HttpClientOptions& options() const { return options_; }

private:
    std::shared_ptr<HttpRequest> start(const std::string& url, const std::string* post_body);
    // The module's transport, made on the first call; null (logged once) without it.
    HttpTransport* transport();
    static void finish(HttpRequest& request, TransferEnd end);
    // Waits for activity (at most 50 ms, never past `end`), then polls.
    void wait_a_little(std::chrono::steady_clock::time_point end);

    HttpClientOptions options_;
    bool opened_ = false;
    std::unique_ptr<HttpTransport> transport_;
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> requests_;
    std::vector<TransferEnd> ended_;
};

// A routine's wait for one request. It owns the request for as long as the wait lasts and
// gives it back when done, so nothing owning is captured in the co_await expression.
class HttpWait {
public:
    explicit HttpWait(std::shared_ptr<HttpRequest> request);
    bool await_ready() const noexcept { return false; }  // at least to the next frame
    void await_suspend(Routine::Handle h) { wait_.await_suspend(h); }
    std::shared_ptr<HttpRequest> await_resume() { return request_; }

private:
    std::shared_ptr<HttpRequest> request_;
    WaitCondition wait_;
};

inline HttpWait until_done(std::shared_ptr<HttpRequest> request) { return HttpWait(std::move(request)); }

}  // namespace quorin
