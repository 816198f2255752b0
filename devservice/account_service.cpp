#include "devservice/account_service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace quorin::devservice {
namespace {

std::string field(const Fields& form, const std::string& name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return {};
}

void reply(httplib::Response& res, const nlohmann::json& body) {
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

}  // namespace

Fields parse_form(const std::string& body) {
    Fields form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            const std::string name = pair.substr(0, eq);
            const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
            form.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
        }
        start = end + 1;
    }
    return form;
}

void mount_account_service(httplib::Server& server, AccountStore& store, ServiceOptions options) {
    auto log = [options](const std::string& line) {
        if (options.log) options.log(line);
    };
    // Wraps a handler: parses and journals the form and checks the client identifier.
    auto route = [&server, &store, options, log](const std::string& path, auto handler) {
        server.Post(path, [&store, options, log, path, handler](const httplib::Request& req, httplib::Response& res) {
            const Fields form = parse_form(req.body);
            store.journal(path, form);
            if (!options.client_id.empty() && field(form, "ls") != options.client_id &&
                (path == "/api/login" || path == "/api/chkToken")) {
                log("POST " + path + " -> 403 (unknown client identifier)");
                reply(res, {{"code", "403"}});
                return;
            }
            handler(form, res);
        });
    };

    route("/api/login", [&store, log](const Fields& form, httplib::Response& res) {
        const std::string acc = field(form, "acc");
        const auto r = store.login(acc, field(form, "secret"), field(form, "dudid"), field(form, "time"));
        log("POST /api/login acc=" + acc + " -> " + std::to_string(r.code));
        if (r.code == 100)
            reply(res, {{"code", "100"}, {"token", r.token}, {"data", {{"phone", r.phone}}}});
        else
            reply(res, {{"code", std::to_string(r.code)}});
    });

    route("/api/chkToken", [&store, log](const Fields& form, httplib::Response& res) {
        const auto r = store.check_token(field(form, "dudid"));
        log("POST /api/chkToken -> " + std::to_string(r.code));
        if (r.code == 100)
            reply(res, {{"code", "100"}, {"token", r.token}, {"acc", r.account}});
        else
            reply(res, {{"code", std::to_string(r.code)}});
    });

    route("/api/logout", [&store, log](const Fields& form, httplib::Response& res) {
        store.logout(field(form, "acc"), field(form, "token"));
        log("POST /api/logout acc=" + field(form, "acc") + " -> 100");
        reply(res, {{"code", "100"}});
    });

    route("/index.php/api/regAcc", [&store, log](const Fields& form, httplib::Response& res) {
        store.register_profile(form);
        log("POST /index.php/api/regAcc acc=" + field(form, "acc") + " -> 100");
        reply(res, {{"code", "100"}});
    });

    server.Get("/dev/requests", [&store](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [path, form] : store.journal_entries()) {
            nlohmann::json fields = nlohmann::json::array();
            for (const auto& [k, v] : form) fields.push_back({k, v});
            list.push_back({{"path", path}, {"fields", fields}});
        }
        reply(res, {{"requests", list}});
    });
}

}  // namespace quorin::devservice
