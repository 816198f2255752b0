// SPDX-License-Identifier: Apache-2.0
#include "platform/net/url_policy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/ascii.h"

namespace quorin {
// Decides from the scheme and host text alone whether a request may go out; transport_refusal asks
// is_loopback_host only for plain http.
bool is_loopback_host(std::string_view host) {
    std::string h = ascii_lower(host);
    // inet_pton takes no brackets, so "[::1]" becomes "::1".
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h == "localhost") return true;

    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;

    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        // A mapped address keeps its IPv4 part in bytes 12 to 15.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

std::string transport_refusal(std::string_view scheme, std::string_view host) {
    const std::string s = ascii_lower(scheme);
    if (s == "https") return {};
    if (s == "http") {
        if (is_loopback_host(host)) return {};
        return "plain http is allowed only to this machine (loopback); use https for " +
               std::string(host);
    }
    return "unsupported URL scheme \"" + std::string(scheme) + "\"";
}

}  // namespace quorin
