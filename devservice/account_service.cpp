// SPDX-License-Identifier: Apache-2.0
#include "devservice/account_service.h"

#include <nlohmann/json.hpp>

#include <map>

namespace quorin::devservice {
namespace {

// The first field of that name wins. A missing field and an empty one look the same to the caller.
std::string field(const Fields& form, const std::string& name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return {};
}

// Text from clients can end up in the body and need not be valid UTF-8. With the replace handler,
// dump() substitutes bad bytes where it would otherwise throw.
HttpServerReply reply(const nlohmann::json& body, int status = 200) {
    return {status, "application/json; charset=utf-8",
            body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: '+' is a space, %XX a byte; a '%' without two hex digits stays as it is.
std::string decode_form_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The input is walked once and decoded bytes are not looked at again: "%2B" becomes 2
            // * 16 + 11 = 43, a real '+', and "%2541" becomes "%41". In "100%" the length test
            // fails, so the sign is kept.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

using Route = std::function<HttpServerReply(const Fields&)>;

}  // namespace

// Splits at '&' and at the first '=' before decoding, so an encoded separator stays part of its
// value. Empty pairs are dropped and a name without '=' gets an empty value: "a=1&&b" gives a="1"
// and b="". Repeated names are all kept.
Fields parse_form(const std::string& body) {
    Fields form;
    std::size_t start = 0;
    // start may equal the size for an empty body or a trailing '&'; that pass sees an empty pair,
    // moves start past the end and stops.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string_view pair = std::string_view(body).substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            const std::string_view name = pair.substr(0, eq);
            const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
            form.emplace_back(decode_form_text(name), decode_form_text(value));
        }
        start = end + 1;
    }
    return form;
}

std::string printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the c < 0x20 test.
        // As unsigned they reach the last branch, so UTF-8 text stays readable.
        const auto c = static_cast<unsigned char>(ch);
        // Doubling the backslash keeps a typed "\n" apart from a real line break.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else out += ch;
    }
    return out;
}

HttpServer::Handler account_service_handler(AccountStore& store, ServiceOptions options) {
    // Holds its own copy of the sink and does nothing when none was given, so the routes can log
    // without checking.
    auto log = [sink = options.log](const std::string& line) {
        if (sink) sink(line);
    };
    std::map<std::string, Route> routes;
    routes["/api/login"] = [&store, log](const Fields& form) {
        const std::string acc = field(form, "acc");
        // Only the account name and the resulting code are logged, not the secret or the device.
        const auto r = store.login(acc, field(form, "secret"), field(form, "dudid"), field(form, "time"));
        log("POST /api/login acc=" + acc + " -> " + std::to_string(r.code));
        if (r.code == 100) return reply({{"code", "100"}, {"token", r.token}, {"data", {{"phone", r.phone}}}});
        return reply({{"code", std::to_string(r.code)}});
    };
    routes["/api/chkToken"] = [&store, log](const Fields& form) {
        // The device identifier alone selects the login; the client sends no token here but
        // receives a new one on success.
        const auto r = store.check_token(field(form, "dudid"));
        log("POST /api/chkToken -> " + std::to_string(r.code));
        if (r.code == 100) return reply({{"code", "100"}, {"token", r.token}, {"acc", r.account}});
        return reply({{"code", std::to_string(r.code)}});
    };
    routes["/api/logout"] = [&store, log](const Fields& form) {
        // The answer is 100 whether or not the token matched; the store records which it was.
        store.logout(field(form, "acc"), field(form, "token"));
        log("POST /api/logout acc=" + field(form, "acc") + " -> 100");
        return reply({{"code", "100"}});
    };
    routes["/index.php/api/regAcc"] = [&store, log](const Fields& form) {
        // As with logout, the reply does not show whether the token matched and the profile was
        // applied.
        store.register_profile(form);
        log("POST /index.php/api/regAcc acc=" + field(form, "acc") + " -> 100");
        return reply({{"code", "100"}});
    };

    return [&store, options, log, routes = std::move(routes)](const HttpServerRequest& req) {
        // With the journal off this test fails, and the path falls through to the 404 below like
        // an unknown one.
        if (req.method == "GET" && req.path == "/dev/requests" && options.journal) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& [path, form] : store.journal_entries()) {
                nlohmann::json fields = nlohmann::json::array();
                // Each field becomes a two-element array such as ["acc","demo"], not an object
                // member, which preserves order and repeated names.
                for (const auto& [k, v] : form) fields.push_back({k, v});
                list.push_back({{"path", path}, {"fields", fields}});
            }
            return reply({{"requests", list}});
        }
        const auto route = routes.find(req.path);
        if (req.method != "POST" || route == routes.end()) {
            log(req.method + " " + req.path + " -> 404");
            return HttpServerReply{404, "text/plain", "not found\n"};
        }
        const Fields form = parse_form(req.body);
        // Recorded before the identifier check, so refused forms show up in the journal too.
        if (options.journal) store.journal(req.path, form);
        // An empty client_id turns the check off. Logout and registration are not subject to it.
        // The refusal is a code in the body; the HTTP status stays 200.
        if (!options.client_id.empty() && field(form, "ls") != options.client_id &&
            (req.path == "/api/login" || req.path == "/api/chkToken")) {
            log("POST " + req.path + " -> 403 (unknown client identifier)");
            return reply({{"code", "403"}});
        }
        return route->second(form);
    };
}

}  // namespace quorin::devservice
