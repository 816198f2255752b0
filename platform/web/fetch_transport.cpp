// SPDX-License-Identifier: Apache-2.0
// The network backend in the browser build: transfers are the browser's own (Emscripten's
// fetch, on XMLHttpRequest), started and finished on the main thread, so nothing is loaded and
// there is no TLS stack to bring: the browser verifies certificates.
//
// The same URL policy as the desktop's applies, except that the page's own origin is always
// allowed (the account service that serves the page answers the API too). Redirects are the
// browser's business; a reply longer than the body limit fails.
//
// A transfer is handed to the browser at the next perform() but one, a frame after it was
// started. Whoever waits for replies before that (the driver's lockstep frames settle every
// request within the frame) gets it made at once in wait(), as a synchronous request: the main
// thread never sees an asynchronous reply while it waits.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/net/http_transport.h"
#include "platform/net/url_policy.h"

namespace quorin {
namespace {

// The scheme and host of an absolute URL; false when it is not one.
bool split_url(const std::string& url, std::string& scheme, std::string& host) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    scheme = url.substr(0, colon);
    std::size_t start = colon + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return !host.empty();
}

// "STATUS\nBODY" of a synchronous request; status 0 when it could not be made.
EM_JS(char*, quorin_sync_request, (const char* method, const char* url, const char* body), {
    var status = 0;
    var text = "";
    try {
        var xhr = new XMLHttpRequest();
        xhr.open(UTF8ToString(method), UTF8ToString(url), false);
        if (body) xhr.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
        xhr.send(body ? UTF8ToString(body) : null);
        status = xhr.status;
        text = xhr.responseText || "";
    } catch (e) {
        status = 0;
    }
    var out = status + '\n' + text;
    var n = lengthBytesUTF8(out) + 1;
    var p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});

std::string page_origin() {
    const char* origin = emscripten_run_script_string("typeof location === 'object' ? location.origin : ''");
    return origin ? origin : "";
}

class FetchTransport final : public HttpTransport {
public:
    explicit FetchTransport(HttpClientOptions options) : options_(std::move(options)), origin_(page_origin()) {}
    ~FetchTransport() override {
        for (auto& [id, t] : transfers_)
            if (t->fetch) emscripten_fetch_close(t->fetch);
    }

    std::uint64_t start(const std::string& url, const std::string* form_body, std::string& error) override {
        std::string scheme, host;
        if (!split_url(url, scheme, host)) {
            error = "malformed URL";
            return 0;
        }
        const bool same_origin = !origin_.empty() && url.compare(0, origin_.size() + 1, origin_ + "/") == 0;
        if (!same_origin) {
            if (std::string why = transport_refusal(scheme, host); !why.empty()) {
                error = why;
                return 0;
            }
        }
        auto t = std::make_unique<Transfer>();
        t->owner = this;
        t->id = ++last_id_;
        t->url = url;
        t->post = form_body != nullptr;
        if (form_body) t->form = *form_body;
        const std::uint64_t id = t->id;
        transfers_[id] = std::move(t);
        return id;
    }

    void perform(std::vector<TransferEnd>& ended) override {
        std::vector<Transfer*> due;
        for (auto& [id, t] : transfers_) {
            if (t->fetch || t->launching) continue;
            if (t->seen) due.push_back(t.get());
            else t->seen = true;
        }
        for (Transfer* t : due) launch(*t);
        for (TransferEnd& e : ended_) ended.push_back(std::move(e));
        ended_.clear();
    }

    // The browser delivers replies between frames: what has not gone out yet is made now.
    void wait(std::chrono::milliseconds) override {
        std::vector<std::uint64_t> queued;
        for (auto& [id, t] : transfers_)
            if (!t->fetch) queued.push_back(id);
        for (std::uint64_t id : queued) {
            Transfer& t = *transfers_.at(id);
            char* raw = quorin_sync_request(t.post ? "POST" : "GET", t.url.c_str(), t.post ? t.form.c_str() : nullptr);
            const std::string reply(raw);
            std::free(raw);
            const auto newline = reply.find('\n');
            TransferEnd end;
            end.id = id;
            end.status = std::atol(reply.substr(0, newline).c_str());
            std::string body = newline == std::string::npos ? std::string() : reply.substr(newline + 1);
            if (end.status == 0) end.error = "cannot reach the server";
            else if (body.size() > options_.max_body_bytes) end.error = "reply body too long";
            else end.body = std::move(body);
            ended_.push_back(std::move(end));
            transfers_.erase(id);
        }
    }

    void cancel(std::uint64_t id) override {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        if (it->second->fetch) emscripten_fetch_close(it->second->fetch);
        transfers_.erase(it);
    }

private:
    struct Transfer {
        FetchTransport* owner = nullptr;
        std::uint64_t id = 0;
        std::string url;
        bool post = false;
        std::string form;
        bool seen = false;       // a perform() has passed since it started
        bool launching = false;  // handed to the browser, which may answer within the call
        emscripten_fetch_t* fetch = nullptr;
    };

    void launch(Transfer& t) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, t.post ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(options_.total_timeout.count());
        static const char* const form_headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
        if (t.post) {
            attr.requestHeaders = form_headers;
            attr.requestData = t.form.data();
            attr.requestDataSize = t.form.size();
        }
        attr.userData = &t;
        attr.onsuccess = &FetchTransport::on_end;
        attr.onerror = &FetchTransport::on_end;
        const std::uint64_t id = t.id;
        t.launching = true;
        emscripten_fetch_t* f = emscripten_fetch(&attr, t.url.c_str());
        // It may have ended (and been erased) within the call.
        if (auto it = transfers_.find(id); it != transfers_.end()) it->second->fetch = f;
    }

    static void on_end(emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        FetchTransport& self = *t->owner;
        TransferEnd end;
        end.id = t->id;
        end.status = fetch->status;
        if (fetch->status == 0) {
            end.error = "cannot reach the server";
        } else if (fetch->numBytes > self.options_.max_body_bytes) {
            end.error = "reply body too long";
        } else if (fetch->data) {
            end.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        t->fetch = nullptr;
        emscripten_fetch_close(fetch);
        self.ended_.push_back(std::move(end));
        self.transfers_.erase(t->id);
    }

    HttpClientOptions options_;
    std::string origin_;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<TransferEnd> ended_;
    std::uint64_t last_id_ = 0;
};

class FetchBackend final : public NetBackend {
public:
    std::unique_ptr<HttpTransport> make_transport(const HttpClientOptions& options) override {
        return std::make_unique<FetchTransport>(options);
    }
};

}  // namespace

std::string net_module_path() { return {}; }

NetBackend* load_net_backend(const std::string&, std::string& error) {
    error = "the browser build has no network module";
    return nullptr;
}

NetBackend* net_backend() {
    static FetchBackend backend;
    return &backend;
}
std::string net_backend_error() { return {}; }

}  // namespace quorin
