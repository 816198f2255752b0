// SPDX-License-Identifier: Apache-2.0
#pragma once
// The HTTP side of the local account service: the four form-post endpoints of the account
// protocol and, when enabled, a journal endpoint for tests ("GET /dev/requests").
#include "devservice/account_store.h"
#include "devservice/http_server.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorin::devservice {

struct ServiceOptions {
    std::string client_id;  // when set, forms with another "ls" get code 403
    std::function<void(const std::string&)> log;  // one line per request; no secrets in it
    bool journal = false;  // record forms and serve them at GET /dev/requests
};

// Parses an application/x-www-form-urlencoded body keeping the order of the fields.
Fields parse_form(const std::string& body);

// The text with control characters (and backslashes) escaped as \n, \xHH, ..., so one log line
// stays one line and a client cannot forge lines or terminal escapes.
std::string printable(std::string_view text);

// Answers the service's requests; store must outlive the handler. Lines given to options.log
// hold text clients sent: write them through printable().
HttpServer::Handler account_service_handler(AccountStore& store, ServiceOptions options);

}  // namespace quorin::devservice
