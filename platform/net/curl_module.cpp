// SPDX-License-Identifier: Apache-2.0
// The entry of libquorin_curl.so: libcurl behind the network backend interface.
#include "platform/net/curl_transport.h"

namespace {

class CurlBackend final : public quorin::NetBackend {
public:
    std::unique_ptr<quorin::HttpTransport> make_transport(const quorin::HttpClientOptions& options) override {
        return std::make_unique<quorin::CurlTransport>(options);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) quorin::NetBackend* quorin_curl_backend() {
    static CurlBackend backend;
    return &backend;
}
