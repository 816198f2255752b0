// SPDX-License-Identifier: Apache-2.0
#pragma once
// HttpTransport on libcurl's multi interface. Built only into the network module (and the
// tests), so that nothing else links libcurl.
//
// Certificates are always verified; plain http:// is refused at once unless the host is
// loopback; redirects are not followed; a reply longer than the body limit breaks off.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/net/http_transport.h"

namespace quorin {

class CurlTransport final : public HttpTransport {
public:
    // Throws std::runtime_error when libcurl cannot be set up.
    explicit CurlTransport(HttpClientOptions options);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    std::uint64_t start(const std::string& url, const std::string* form_body, std::string& error) override;
    void perform(std::vector<TransferEnd>& ended) override;
    void wait(std::chrono::milliseconds limit) override;
    void cancel(std::uint64_t id) override;

    struct Transfer;  // one running transfer; defined in the source

private:
    void remove(std::uint64_t id);

    HttpClientOptions options_;
    void* multi_ = nullptr;
    std::uint64_t next_id_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace quorin
