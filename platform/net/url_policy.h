// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which URLs the HTTP client may request at all.
#include <string>
#include <string_view>

namespace quorin {

// True for "localhost", 127.0.0.0/8, ::1 and IPv4-mapped 127.x (brackets around IPv6 allowed).
// Names are not resolved: "127.0.0.1.example.org" is not loopback.
bool is_loopback_host(std::string_view host);

// Empty when a request with this scheme to this host is allowed, else the reason shown as the
// request's error. https is always allowed (certificates are verified); plain http only to
// loopback hosts, so nothing leaves the machine unencrypted.
std::string transport_refusal(std::string_view scheme, std::string_view host);

}  // namespace quorin
