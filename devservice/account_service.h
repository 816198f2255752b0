#pragma once
// The HTTP side of the local account service: the four form-post endpoints of the account
// protocol and a journal endpoint for tests ("GET /dev/requests").
#include "devservice/account_store.h"

#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace quorin::devservice {

struct ServiceOptions {
    std::string client_id;  // when set, forms with another "ls" get code 403
    std::function<void(const std::string&)> log;  // one line per request; no secrets in it
};

// Parses an application/x-www-form-urlencoded body keeping the order of the fields.
Fields parse_form(const std::string& body);

// Adds the routes to the server; store must outlive it.
void mount_account_service(httplib::Server& server, AccountStore& store, ServiceOptions options);

}  // namespace quorin::devservice
