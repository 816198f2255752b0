#pragma once
// What the four account requests share: the editions' service addresses, the client
// identifier, posting a form, and reading the reply into its record.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/routine.h"
#include "platform/net/form.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"

namespace quorin {
class Engine;
}

namespace quorin::account {

// The TW or CN edition's service base (a setting) followed by the path.
std::string service_url(bool tw_edition, std::string_view path);
// The 13-character client identifier sent as "ls" (a setting).
std::string client_identifier();

std::shared_ptr<HttpRequest> post(Engine& engine, const std::string& url, const Form& form);

// The wait for the request, to be kept in a named local while the routine holds the request:
//   auto done = until_done(request); co_await done;
// (GCC 12 destroys a lambda's captures inside a co_await expression once too often, which
// frees a captured shared_ptr early.)
WaitCondition until_done(const std::shared_ptr<HttpRequest>& request);

struct Reply {
    enum class Outcome {
        failed,      // unreachable, broken off, timed out, HTTP status 400 or more
        unreadable,  // answered, but not a JSON object, or "code" missing or not an integer
        answered,
    };
    Outcome outcome = Outcome::failed;
    std::int32_t code = 0;
    nlohmann::json object;  // the reply when it was a JSON object

    bool answered() const { return outcome == Outcome::answered; }
};

// Classifies the finished request and, when it answered, fills the record's text fields by key
// (its `code` among them) and parses the code. A failed or unreadable reply gets one log line
// naming `what` and the reason; the body itself is never logged (it may hold a token).
template <class Record>
Reply read_reply(Engine& engine, const HttpRequest& request, std::string_view what, Record& record,
                 std::initializer_list<TextKey<Record>> keys);

// Not for callers: the parts of read_reply that need no record type.
Reply classify(Engine& engine, const HttpRequest& request, std::string_view what);
void parse_code(Engine& engine, Reply& reply, const std::string& code, std::string_view what);

template <class Record>
Reply read_reply(Engine& engine, const HttpRequest& request, std::string_view what, Record& record,
                 std::initializer_list<TextKey<Record>> keys) {
    Reply reply = classify(engine, request, what);
    if (reply.outcome != Reply::Outcome::answered) return reply;
    fill_record(reply.object, record, keys);
    parse_code(engine, reply, record.code, what);
    return reply;
}

}  // namespace quorin::account
