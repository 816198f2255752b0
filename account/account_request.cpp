// SPDX-License-Identifier: Apache-2.0
#include "account/account_request.h"

#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/net/net_services.h"

namespace quorin::account {

std::string service_url(bool tw_edition, std::string_view path) {
    std::string base = setting(tw_edition ? "QUORIN_ACCOUNT_TW_URL" : "QUORIN_ACCOUNT_CN_URL");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Slashes at the end of the base are gone by now, so a base ending in "//" and the path
    // "/api/login" join with a single slash. The path must bring its own.
    return base + std::string(path);
}

std::string client_identifier() { return setting("QUORIN_CLIENT_ID"); }

namespace {
Reply read_reply(Engine& engine, const HttpRequest& request, const std::string& what) {
    Reply reply;
    if (request.failed()) {
        const long status = request.status();
        if (status == 0)
            engine.log().write(what + " request failed: the service cannot be reached (" + request.error() + ")");
        else if (status < 200 || status >= 300)
            engine.log().write(what + " request refused by the service: HTTP status " + std::to_string(status));
        else
            engine.log().write(what + " request failed: " + request.error());
        return reply;
    }
    std::optional<nlohmann::json> object = parse_object(request.body());
    if (!object) {
        reply.outcome = Reply::Outcome::unreadable;
        engine.log().write(what + " reply is not a JSON object (" + std::to_string(request.body().size()) + " bytes)");
        return reply;
    }
    std::optional<std::int32_t> code = read_code(*object);
    if (!code) {
        reply.outcome = Reply::Outcome::unreadable;
        engine.log().write(what + " reply has no integer \"code\"");
        return reply;
    }
    reply.outcome = Reply::Outcome::answered;
    reply.code = *code;
    reply.object = std::move(*object);
    return reply;
}
}  // namespace

Exchange::Exchange(Engine& engine, const std::string& url, const Form& form, std::string what)
    : engine_(&engine), what_(std::move(what)), wait_(http_client(engine).post_form(url, form)) {}

Reply Exchange::await_resume() { return read_reply(*engine_, *wait_.await_resume(), what_); }

}  // namespace quorin::account
