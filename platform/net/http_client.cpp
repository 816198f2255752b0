// SPDX-License-Identifier: Apache-2.0
#include "platform/net/http_client.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace quorin {
namespace {

// A request's error when there is no transport; the log has the reason.
constexpr char no_transport[] = "the network module is not loaded";

}  // namespace

// Turns transport results into request objects that callers can check or wait on. start() passes a
// request to the transport, which is opened on first use, and keeps it in requests_ under the
// transfer's id. poll() runs the transport and matches ended transfers to their requests; settle()
// and wait_until_done() repeat it until the work is done or a deadline passes. Failures before
// sending also end up in the request, so callers get an object either way.
void HttpRequest::finish(bool failed, long status, std::string body, std::string error) {
    if (done_) return;  // one result per request
    done_ = true;
    failed_ = failed;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

// The lambda holds a raw pointer, and request_ keeps its target alive. That reference also stops
// poll() from cancelling the request as abandoned.
HttpWait::HttpWait(std::shared_ptr<HttpRequest> request)
    : request_(std::move(request)), wait_(wait_until([r = request_.get()] { return r->done(); })) {}

HttpClient::HttpClient() : HttpClient(HttpClientOptions{}) {}

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {}

HttpClient::HttpClient(HttpClientOptions options, std::unique_ptr<HttpTransport> transport)
    : options_(std::move(options)), opened_(true), transport_(std::move(transport)) {}

HttpClient::~HttpClient() {
    // Callers may still hold these requests, so each gets a result instead of staying pending for
    // good.
    for (auto& [id, request] : requests_) {
        transport_->cancel(id);
        request->finish(true, 0, {}, "cancelled: the HTTP client was shut down");
    }
    requests_.clear();
}

HttpTransport* HttpClient::transport() {
    if (opened_) return transport_.get();
    // Set before the attempt, so a failure is logged once and later requests fail without another
    // try.
    opened_ = true;
    std::string why;
    if (NetBackend* backend = net_backend()) {
        try {
            transport_ = backend->make_transport(options_);
        } catch (const std::exception& e) {
            why = e.what();
        }
    } else {
        why = net_backend_error();
    }
    if (!transport_) {
        const std::string line = "network: " + why;
        if (options_.log) options_.log(line);
        else std::cerr << line << "\n";
    }
    return transport_.get();
}

std::shared_ptr<HttpRequest> HttpClient::post_form(const std::string& url, const Form& form) {
    const std::string body = form.encoded();
    return start(url, &body);
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) { return start(url, nullptr); }

std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, const std::string* post_body) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    HttpTransport* t = transport();
    if (!t) {
        request->finish(true, 0, {}, no_transport);
        return request;
    }
    std::string why;
    const std::uint64_t id = t->start(url, post_body, why);
    // An id of 0 means the transport refused; the request is then returned already done and never
    // enters requests_.
    if (id == 0) request->finish(true, 0, {}, std::move(why));
    else requests_.emplace(id, request);
    return request;
}

// A transport error drops the body, while a status outside 200 to 299 fails but keeps it, so the
// text of a 404 reply can still be read.
void HttpClient::finish(HttpRequest& request, TransferEnd end) {
    if (!end.error.empty()) request.finish(true, end.status, {}, std::move(end.error));
    else if (end.status < 200 || end.status >= 300)
        request.finish(true, end.status, std::move(end.body), "HTTP status " + std::to_string(end.status));
    else request.finish(false, end.status, std::move(end.body), {});
}

void HttpClient::poll() {
    if (!transport_) return;
    ended_.clear();
    transport_->perform(ended_);
    for (TransferEnd& end : ended_) {
        auto it = requests_.find(end.id);
        if (it == requests_.end()) continue;
        finish(*it->second, std::move(end));
        requests_.erase(it);
    }
    for (auto it = requests_.begin(); it != requests_.end();) {
        // A count of 1 means only this map holds the request and nobody can read its result.
        // Dropping the last outside reference is therefore how a caller cancels.
        if (it->second.use_count() == 1) {
            transport_->cancel(it->first);
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::settle() {
    // The transport enforces each transfer's total time-out, so this ends; the deadline is a
    // backstop should a transfer never report back.
    const auto end = std::chrono::steady_clock::now() + options_.total_timeout + std::chrono::seconds(1);
    poll();
    while (!requests_.empty() && std::chrono::steady_clock::now() < end) wait_a_little(end);
}

void HttpClient::wait_a_little(std::chrono::steady_clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Sleeps 50 ms at most, or less near the deadline: with 30 ms left, 30. Under 1 ms rounds down
    // to 0 and goes straight to poll().
    if (transport_ && left.count() > 0)
        transport_->wait(std::chrono::milliseconds(std::min<long long>(left.count(), 50)));
    poll();
}

bool HttpClient::wait_until_done(const HttpRequest& request, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Polling before the deadline check lets a limit of 0 still pick up a finished result. On
    // false the request keeps running.
    poll();
    while (!request.done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        wait_a_little(end);
    }
    return true;
}

}  // namespace quorin
