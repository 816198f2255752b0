/*
 * Builds the service addresses and form requests, and turns a finished request into a Reply. A
 * Reply starts as failed and becomes unreadable or answered once the body has been parsed;
 * parse_code can still turn an answered one back into unreadable.
 */
#include "account/account_request.h"

#include "account/account_services.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/core/settings.h"

namespace quorin::account {

std::string service_url(bool tw_edition, std::string_view path) {
    std::string base = setting(tw_edition ? "QUORIN_ACCOUNT_TW_URL" : "QUORIN_ACCOUNT_CN_URL");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Slashes at the end of the base are gone by now, so a base ending in "//" and the path
    // "/api/login" join with a single slash. The path must bring its own.
    return base + std::string(path);
}

std::string client_identifier() { return setting("QUORIN_CLIENT_ID"); }

std::shared_ptr<HttpRequest> post(Engine& engine, const std::string& url, const Form& form) {
    return http_client(engine).post_form(url, form);
}

WaitCondition until_done(const std::shared_ptr<HttpRequest>& request) {
    // The condition holds a bare pointer, so the shared_ptr must stay alive elsewhere until the
    // wait is over.
    return wait_until([r = request.get()] { return r->done(); });
}

Reply classify(Engine& engine, const HttpRequest& request, std::string_view what) {
    Reply reply;
    if (request.failed()) {
        engine.log().write(std::string(what) + " request failed: " + request.error());
        return reply;
    }
    std::optional<nlohmann::json> object = parse_object(request.body());
    if (!object) {
        reply.outcome = Reply::Outcome::unreadable;
        engine.log().write(std::string(what) + " reply is not a JSON object (" + std::to_string(request.body().size()) +
                           " bytes)");
        return reply;
    }
    // The code is still 0 here; it has a meaning only after parse_code has succeeded.
    reply.outcome = Reply::Outcome::answered;
    reply.object = std::move(*object);
    return reply;
}

void parse_code(Engine& engine, Reply& reply, const std::string& code, std::string_view what) {
    if (std::optional<std::int32_t> c = parse_int<std::int32_t>(code)) {
        reply.code = *c;
        return;
    }
    reply.outcome = Reply::Outcome::unreadable;
    engine.log().write(std::string(what) + " reply has no integer \"code\"");
}

}  // namespace quorin::account
