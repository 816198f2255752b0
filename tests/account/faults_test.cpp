// SPDX-License-Identifier: Apache-2.0
// Every way a reply can go wrong, for every request: exactly one event, within the time-outs,
// and not one preference changed. The failed-request rule of the token check follows the
// remembered login ("SaveAccount" 1, 2 or absent).
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "account/json.h"
#include "account/json_acc.h"
#include "account/json_log_out.h"
#include "account/json_token.h"
#include "tests/account/account_world.h"
#include "tests/platform/net/fake_server.h"

// The spawn call in run_quietly takes the environment as an argument, and POSIX leaves declaring
// this variable to the program.
extern char** environ;

namespace quorin::testing_account {
namespace {

using testing_net::After;
using testing_net::FakeServer;
using testing_net::http_reply;
using testing_net::send_all;

// The text is captured by value, so the responder stays valid after the caller's temporary string
// is gone.
FakeServer::Responder replying(std::string raw) {
    return [raw](int fd, const std::string&) {
        send_all(fd, raw);
        return After::close;
    };
}

struct Fault {
    const char* name;
    FakeServer::Responder respond;  // null: nothing listens on the port
};

std::vector<Fault> faults() {
    const std::string ten_mb = R"({"code":"100","token":"T-secret","pad":")" + std::string(10 << 20, 'x') + "\"}";
    // Well-formed, and far longer than any reply of the service.
    const std::string hundred_kb = R"({"code":"100","token":"T-secret","acc":"kid","pad":")" +
                                   std::string(100 << 10, 'x') + "\"}";
    return {
        {"html page", replying(http_reply(200, "<html><body>Welcome</body></html>", "text/html"))},
        {"empty body", replying(http_reply(200, ""))},
        {"truncated json", replying(http_reply(200, R"({"code":"100","tok)"))},
        {"truncated transfer", replying("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"code\":\"10")},
        {"10 MB reply", replying(http_reply(200, ten_mb))},
        {"100 KB reply with code 100", replying(http_reply(200, hundred_kb))},
        {"500 KB of unclosed [", replying(http_reply(200, std::string(500 << 10, '[')))},
        {"status 302 with code 100",
         replying(http_reply(302, R"({"code":"100","token":"T-secret","acc":"kid"})"))},
        {"status 204", replying(http_reply(204, ""))},
        {"code 1.5", replying(http_reply(200, R"({"code":1.5,"token":"T-secret"})"))},
        {"code abc", replying(http_reply(200, R"({"code":"abc","token":"T-secret"})"))},
        {"code null", replying(http_reply(200, R"({"code":null,"token":"T-secret"})"))},
        {"code missing", replying(http_reply(200, R"({"token":"T-secret","acc":"kid"})"))},
        {"code too big", replying(http_reply(200, R"({"code":"2147483648"})"))},
        {"json array", replying(http_reply(200, R"([{"code":"100"}])"))},
        {"status 500 with code 100", replying(http_reply(500, R"({"code":"100","token":"T-secret"})"))},
        {"status 404", replying(http_reply(404, "<html>Not Found</html>", "text/html"))},
        {"refused", nullptr},
        {"reset mid-body",
         [](int fd, const std::string&) {
             send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"code\":\"100\",");
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             return After::reset;
         }},
        {"never answers", [](int, const std::string&) { return After::keep_open; }},
    };
}

// The expected event belongs to the request and not to the fault: however the reply goes wrong,
// the same request must end the same way.
struct Request {
    const char* name;
    std::optional<int> save_account;  // before the request
    const char* expected;
};

// The token check is the one request whose outcome depends on the store: with "SaveAccount" 1 a
// failed check still gives Correct, with 2 or no value it gives Quit.
const Request kRequests[] = {
    {"login", 1, "Network"},
    {"token check, remembered", 1, "Correct"},
    {"token check, forgotten", 2, "Quit"},
    {"token check, never logged in", std::nullopt, "Quit"},
    {"logout", 1, "Network"},
    {"registration", 1, "Network"},
};

void all_requests(Scene&, SceneObject& a, StateMachine& m) {
    a.add<account::json>().fsm = m;
    a.add<account::json_token>().fsm = m;
    a.add<account::json_logOut>().fsm = m;
    a.add<account::json_acc>().fsm = m;
}

// Sends the request at the URL base and checks the one event and the untouched store; returns
// the log lines.
std::vector<std::string> expect_one_event_and_nothing_stored(const std::string& base, const Request& r) {
    EnvGuard env;
    env.set("QUORIN_ACCOUNT_TW_URL", base);
    AccountWorld w(all_requests);
    if (r.save_account) {
        w.prefs().set_int("SaveAccount", *r.save_account);
        w.prefs().set_text("StartTime", "5250082658427387904");
        w.prefs().set_text("KeydateTimeText", "01/01/2024 08:00:00");
    }
    EXPECT_TRUE(w.prefs().save());
    const auto before = w.prefs().entries();
    EXPECT_TRUE(w.harness().load("test"));
    w.screen().variables().set("LogString", FsmValue(std::string("kept")));
    w.screen().globals().set("token", FsmValue(std::string("old token")));
    const std::string name = r.name;
    if (name == "login") {
        auto& j = w.get<account::json>();
        j.ownaccount = "demo";
        j.md5 = "0123456789abcdef0123456789abcdef";
        j.Enter();
    } else if (name.rfind("token", 0) == 0) {
        w.get<account::json_token>().Entertoken();
    } else if (name == "logout") {
        w.get<account::json_logOut>().Entertoken();
    } else {
        w.get<account::json_acc>().Information();
    }
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{r.expected});
    EXPECT_EQ(w.prefs().entries(), before);
    EXPECT_EQ(Preferences(w.data_dir()).entries(), before);  // the file too
    EXPECT_EQ(w.screen().variables().get_text("LogString"), "kept");
    EXPECT_EQ(w.screen().globals().get_text("token"), "old token");
    const std::vector<std::string> lines = w.log();
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("T-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
    }
    return lines;
}

std::vector<std::string> lines_starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Sixteen faults times six requests make 96 runs. The server is shared by the six runs of a fault,
// while each run gets a fresh world and data directory.
TEST(AccountFaults, EachRequestEndsWithOneEventAndStoresNothing) {
    for (const Fault& f : faults()) {
        std::unique_ptr<FakeServer> server;
        std::string base;
        if (f.respond) {
            server = std::make_unique<FakeServer>(f.respond);
            base = server->url("");
        } else {
            base = "http://127.0.0.1:" + std::to_string(testing_net::closed_port());
        }
        for (const Request& r : kRequests) {
            SCOPED_TRACE(std::string(f.name) + " / " + r.name);
            expect_one_event_and_nothing_stored(base, r);
        }
    }
}

TEST(AccountFaults, ALoginWithoutATextTokenIsNoLogin) {
    const char* bodies[] = {
        R"({"code":"100"})",
        R"({"code":"100","token":""})",
        R"({"code":"100","token":7})",
        R"({"code":100,"token":null})",
        R"({"code":"100","token":{"value":"T-secret"}})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        FakeServer server(replying(http_reply(200, body)));
        const auto lines = expect_one_event_and_nothing_stored(server.url(""), kRequests[0]);
        EXPECT_EQ(lines_starting(lines, "login"), std::vector<std::string>{"login reply \"100\" has no text \"token\""});
    }
}

TEST(AccountFaults, AServiceThatRefusesIsToldApartFromOneThatCannotBeReached) {
    FakeServer too_large(replying(http_reply(413, "<html>Request Entity Too Large</html>", "text/html")));
    EXPECT_EQ(lines_starting(expect_one_event_and_nothing_stored(too_large.url(""), kRequests[0]), "login"),
              std::vector<std::string>{"login request refused by the service: HTTP status 413"});
    const auto away = lines_starting(
        expect_one_event_and_nothing_stored("http://127.0.0.1:" + std::to_string(testing_net::closed_port()),
                                            kRequests[0]),
        "login");
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].rfind("login request failed: the service cannot be reached (", 0), 0u) << away[0];
}

// Finds the program through PATH and discards its output. True only if it started, exited by
// itself and returned 0.
bool run_quietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which outlive the spawn; the list must end with
    // a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order of the tests matters: the child is waited for only if it was started, and status
    // is read only once waitpid has filled it.
    return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// This server would answer each request with a success, so the events of a failed request can only
// come from a connection that was refused.
TEST(AccountFaults, SelfSignedServiceIsNotTrusted) {
    test_support::TempDir dir;
    const std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
    if (!run_quietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                      "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}))
        GTEST_SKIP() << "openssl command not available";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    int answered = 0;
    auto reply = [&answered](const httplib::Request&, httplib::Response& res) {
        ++answered;
        res.set_content(R"({"code":"100","token":"T-secret","acc":"kid"})", "application/json");
    };
    for (const char* path : {"/api/login", "/api/chkToken", "/api/logout", "/index.php/api/regAcc"})
        server.Post(path, reply);
    // Binding on this thread makes the chosen port known before the accept loop starts on the
    // other one.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    for (const Request& r : kRequests) {
        SCOPED_TRACE(r.name);
        expect_one_event_and_nothing_stored("https://127.0.0.1:" + std::to_string(port), r);
    }
    // Makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    thread.join();
    // Zero means that no request got through the handshake to a handler, so no account data was
    // handed over.
    EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace quorin::testing_account
