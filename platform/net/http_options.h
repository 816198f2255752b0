// SPDX-License-Identifier: Apache-2.0
#pragma once
// The limits every request of an HttpClient runs under.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace quorin {

struct HttpClientOptions {
    std::chrono::milliseconds connect_timeout{15'000};
    std::chrono::milliseconds total_timeout{60'000};  // whole request, connect included
    std::size_t max_body_bytes = 16 << 10;             // a longer reply fails (replies are tiny)
    std::string ca_file;  // extra PEM trust anchors; empty: the system's store only
    // Where the client writes what belongs in the program's log (the network module missing);
    // unset: standard error.
    std::function<void(const std::string&)> log;
};

}  // namespace quorin
