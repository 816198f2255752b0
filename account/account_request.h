// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the four account requests share: the editions' service addresses, the client
// identifier, and the exchange itself (post the form, wait, judge the reply).
#include <cstdint>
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

struct Reply {
    enum class Outcome {
        failed,      // unreachable, broken off, timed out, too long, an HTTP status other than 2xx
        unreadable,  // answered, but not a JSON object, or "code" missing or not an integer
        answered,
    };
    Outcome outcome = Outcome::failed;
    std::int32_t code = 0;
    nlohmann::json object;  // the reply when it was a JSON object

    bool answered() const { return outcome == Outcome::answered; }
};

// One request of the account protocol, awaited by the routine that makes it:
//   Reply reply = co_await exchange(engine(), url, form, "login");
// A failed or unreadable reply gets one log line naming `what` and the reason (a service that
// refused the request is told apart from one that cannot be reached); the body itself is never
// logged (it may hold a token).
class Exchange {
public:
    Exchange(Engine& engine, const std::string& url, const Form& form, std::string what);
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { wait_.await_suspend(h); }
    Reply await_resume();

private:
    Engine* engine_;
    std::string what_;
    HttpWait wait_;
};

inline Exchange exchange(Engine& engine, const std::string& url, const Form& form, std::string what) {
    return Exchange(engine, url, form, std::move(what));
}

}  // namespace quorin::account
