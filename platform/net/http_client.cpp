/*
 * Runs HTTP transfers on one libcurl multi handle without holding up the frame loop. start()
 * checks the URL, configures an easy handle and files a Transfer under it; poll() lets libcurl
 * move the data, which arrives through on_data(), and complete() turns a finished transfer into
 * the result on the shared HttpRequest. A Transfer stays in transfers_ while its easy handle is
 * attached to the multi handle, and remove() ends both. The waiting functions are loops around
 * poll(). No lock guards transfers_, so calls on one client must not overlap.
 */
#include "platform/net/http_client.h"

#include "platform/net/url_policy.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace quorin {

// libcurl keeps raw pointers to this object and to its error buffer while the transfer runs, so it
// lives on the heap behind a unique_ptr and must not move.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the URL handle and the header list,
    // which libcurl does not copy. By now it must have left the multi handle.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* as_multi(void* p) { return static_cast<CURLM*>(p); }

void init_curl_once() {
    static std::once_flag once;
    // Clients built at the same time wait here for one initialisation. If it throws, the flag
    // stays unset and the next client tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

// libcurl's write callback, run from within curl_multi_perform(). The limit is inclusive: with
// 16384 allowed and 16000 bytes held, a piece of 384 is kept and one of 385 aborts the transfer.
size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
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

void HttpRequest::finish(bool failed, long status, std::string body, std::string error) {
    if (done_) return;  // one result per request
    done_ = true;
    failed_ = failed;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

// request_ is declared before wait_ and so is initialised first, which lets the condition take its
// raw pointer from the member. Holding the request here also keeps poll() from dropping it as
// abandoned.
HttpWait::HttpWait(std::shared_ptr<HttpRequest> request)
    : request_(std::move(request)), wait_(wait_until([r = request_.get()] { return r->done(); })) {}

HttpClient::HttpClient() : HttpClient(HttpClientOptions{}) {}

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
    init_curl_once();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl multi handle could not be created");
}

HttpClient::~HttpClient() {
    // The order matters: each easy handle leaves the multi handle, clear() then frees it, and the
    // multi handle itself goes last.
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(as_multi(multi_), static_cast<CURL*>(easy));
        t->request->finish(true, 0, {}, "cancelled: the HTTP client was shut down");
    }
    transfers_.clear();
    curl_multi_cleanup(as_multi(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::post_form(const std::string& url, const Form& form) {
    const std::string body = form.encoded();
    return start(url, &body);
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) { return start(url, nullptr); }

// A null post_body makes a GET; any other, even an empty one, makes a POST. Each early return
// hands back a finished request, and t frees whatever was created up to then.
std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, const std::string* post_body) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    auto fail_now = [&](std::string why) {
        request->finish(true, 0, {}, std::move(why));
        return request;
    };

    auto t = std::make_unique<Transfer>();
    t->request = request;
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
    // A part that could not be read becomes empty text; an empty scheme is then turned down by
    // transport_refusal().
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
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.total_timeout.count()));
    // Stops a reply whose announced length is already over the limit; on_data() counts the bytes
    // for replies that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.max_body_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_data);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // A proxy from the environment must not capture requests meant for this machine.
    if (is_loopback_host(host_text)) curl_easy_setopt(e, CURLOPT_PROXY, "");
    if (post_body) {
        // The size must be set first, because COPYPOSTFIELDS copies that many bytes at once. The
        // copy is needed since the body is a local of post_form(), while the transfer runs on
        // after it returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, post_body->c_str());
        // No "Expect: 100-continue" round trip before larger bodies.
        t->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }

    if (curl_multi_add_handle(as_multi(multi_), e) != CURLM_OK)
        return fail_now("the transfer could not be started");
    // Filed only once the multi handle has accepted it. No data moves until the next poll().
    transfers_.emplace(e, std::move(t));
    return request;
}

void HttpClient::poll() {
    int running = 0;
    curl_multi_perform(as_multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(as_multi(multi_), &queued)) {
        // complete() detaches the handle, which invalidates msg, so both values are passed on as
        // arguments and msg is not used afterwards.
        if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
    }
    // A use count of 1 means only the Transfer still holds the request. The handles are gathered
    // first because remove() erases from the map being walked here.
    std::vector<void*> abandoned;
    for (auto& [easy, t] : transfers_)
        if (t->request.use_count() == 1) abandoned.push_back(easy);
    for (void* easy : abandoned) remove(easy);
}

void HttpClient::complete(void* easy, int result_code) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    const auto result = static_cast<CURLcode>(result_code);
    long status = 0;
    // Read before the outcome is judged: a transfer that broke off after its headers still has a
    // status, and one without a reply leaves 0.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);

    // Tested first because an abort by on_data() reaches this point as a general write error,
    // which would hide the real reason.
    if (t.too_large || result == CURLE_FILESIZE_EXCEEDED) {
        t.request->finish(true, status, {}, too_large_text(options_.max_body_bytes));
    } else if (result != CURLE_OK) {
        // The error buffer, when libcurl filled it, is more specific than the fixed text for the
        // code.
        std::string why = t.error[0] ? t.error : curl_easy_strerror(result);
        t.request->finish(true, status, {}, std::move(why));
    } else if (status < 200 || status >= 300) {
        t.request->finish(true, status, std::move(t.body), "HTTP status " + std::to_string(status));
    } else {
        t.request->finish(false, status, std::move(t.body), {});
    }
    // Destroys the Transfer, so t must not be used after this.
    remove(easy);
}

void HttpClient::remove(void* easy) {
    // Detaching comes before erasing, since erase() destroys the Transfer and with it the easy
    // handle.
    curl_multi_remove_handle(as_multi(multi_), static_cast<CURL*>(easy));
    transfers_.erase(easy);
}

void HttpClient::settle() {
    // libcurl enforces each transfer's total time-out, so this ends; the deadline is a
    // backstop should a transfer never report back.
    const auto end = std::chrono::steady_clock::now() + options_.total_timeout + std::chrono::seconds(1);
    poll();
    while (!transfers_.empty() && std::chrono::steady_clock::now() < end) wait_a_little(end);
}

void HttpClient::wait_a_little(std::chrono::steady_clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // With 120 ms left this waits at most 50, with 30 left at most 30. Less than one millisecond
    // rounds down to 0 and goes straight to the poll.
    if (left.count() > 0)
        curl_multi_poll(as_multi(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 50)),
                        nullptr);
    poll();
}

// The caller must keep its shared_ptr during the call: this reference does not count as a holder,
// and poll() would drop the request. Completion is tested before the deadline, so even a limit of
// 0 gets one poll.
bool HttpClient::wait_until_done(const HttpRequest& request, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    poll();
    while (!request.done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        wait_a_little(end);
    }
    return true;
}

}  // namespace quorin
