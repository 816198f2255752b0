// SPDX-License-Identifier: Apache-2.0
#include "platform/net/curl_transport.h"

#include "platform/net/url_policy.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace quorin {

// Runs HTTP transfers side by side on one libcurl multi handle without blocking the caller.
// start() checks the URL, sets up an easy handle and files the Transfer under a new id; perform()
// moves all transfers forward, reports each finished one as a TransferEnd and drops it. wait()
// sleeps between those steps. A Transfer owns its libcurl handles and collects the reply body and
// error text while it runs.
struct CurlTransport::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the URL handle and the header
        // list, which libcurl does not copy.
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* as_multi(void* p) { return static_cast<CURLM*>(p); }

void init_curl_once() {
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next CurlTransport tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the limit: with a limit of 1000 and
    // 900 bytes held, a piece of 100 fits and one of 101 ends the transfer. too_large tells
    // perform() the reason, since libcurl itself reports just a write error.
    if (t->body.size() + n > t->max_body) {
        t->too_large = true;
        return 0;  // makes libcurl abort the transfer
    }
    t->body.append(data, n);
    return n;
}

std::string too_large_text(std::size_t limit) {
    return "reply body larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

CurlTransport::CurlTransport(HttpClientOptions options) : options_(std::move(options)) {
    init_curl_once();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl multi handle could not be created");
}

CurlTransport::~CurlTransport() {
    // Easy handles have to leave the multi handle before clear() destroys them, and the multi
    // handle is cleaned up last.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(as_multi(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(as_multi(multi_));
}

// Returns the transfer's id, or 0 with `error` set; ids count from 1, so 0 is free to mean
// failure. An early return destroys `t` and with it the handles made so far.
std::uint64_t CurlTransport::start(const std::string& url, const std::string* form_body, std::string& error) {
    auto fail_now = [&](std::string why) {
        error = std::move(why);
        return std::uint64_t{0};
    };
    auto t = std::make_unique<Transfer>();
    t->max_body = options_.max_body_bytes;

    // One parsed URL serves both the policy check and libcurl, so they cannot disagree.
    t->url = curl_url();
    if (!t->url) return fail_now("out of memory");
    if (curl_url_set(t->url, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return fail_now("malformed URL: " + url);
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(t->url, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(t->url, CURLUPART_HOST, &host, 0);
    // A part that libcurl cannot give stays null, which std::string must not be built from. The
    // texts are copied because the originals go back through curl_free().
    const std::string scheme_text = scheme ? scheme : "";
    const std::string host_text = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (std::string why = transport_refusal(scheme_text, host_text); !why.empty())
        return fail_now(std::move(why));

    t->easy = curl_easy_init();
    if (!t->easy) return fail_now("out of memory");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_CURLU, t->url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.ca_file.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.ca_file.c_str());
    // Keeps libcurl from using signals for time-outs, which do not mix with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.total_timeout.count()));
    // Stops a reply whose announced length is too large before its body arrives; on_data() counts
    // the bytes for replies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.max_body_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_data);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Lets perform() get from the easy handle in a libcurl message back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // A proxy from the environment must not capture requests meant for this machine.
    if (is_loopback_host(host_text)) curl_easy_setopt(e, CURLOPT_PROXY, "");
    if (form_body) {
        // The size must be set before the next call, which copies that many bytes; without it the
        // copy would stop at the first zero byte. Thanks to the copy, form_body need not outlive
        // start().
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form_body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form_body->c_str());
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }

    if (curl_multi_add_handle(as_multi(multi_), e) != CURLM_OK) return fail_now("the transfer could not be started");
    t->id = next_id_++;
    const std::uint64_t id = t->id;
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to libcurl
    // above stay valid.
    transfers_.emplace(id, std::move(t));
    return id;
}

void CurlTransport::perform(std::vector<TransferEnd>& ended) {
    int running = 0;
    curl_multi_perform(as_multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(as_multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        if (!owner) continue;
        Transfer* t = reinterpret_cast<Transfer*>(owner);
        const CURLcode result = msg->data.result;
        TransferEnd end;
        end.id = t->id;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &end.status);
        // The size check comes first because an abort by on_data() also arrives as an error code,
        // whose text would hide the cause.
        if (t->too_large || result == CURLE_FILESIZE_EXCEEDED) end.error = too_large_text(options_.max_body_bytes);
        else if (result != CURLE_OK) end.error = t->error[0] ? t->error : curl_easy_strerror(result);
        else end.body = std::move(t->body);
        ended.push_back(std::move(end));
        // Destroys *t as well, so the result has to be in `ended` by now.
        remove(t->id);  // `msg` is not used past this point
    }
}

void CurlTransport::wait(std::chrono::milliseconds limit) {
    // Returns early on socket activity; with no transfers running it still sleeps for the whole
    // limit.
    if (limit.count() > 0) curl_multi_poll(as_multi(multi_), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

void CurlTransport::cancel(std::uint64_t id) { remove(id); }

// Unknown ids are ignored, so cancelling a transfer that perform() has already ended does nothing.
void CurlTransport::remove(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(as_multi(multi_), it->second->easy);
    transfers_.erase(it);
}

}  // namespace quorin
