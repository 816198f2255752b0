// SPDX-License-Identifier: Apache-2.0
#include "platform/net/http_client.h"

#include "platform/net/json_reply.h"
#include "tests/platform/net/fake_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace quorin {
namespace {

using namespace std::chrono_literals;
using testing_net::After;
using testing_net::FakeServer;
using testing_net::http_reply;
using testing_net::send_all;

// Short enough to keep the test quick, long enough for a loaded machine to answer in time.
HttpClientOptions short_limits() {
    HttpClientOptions o;
    o.connect_timeout = 2000ms;
    o.total_timeout = 3000ms;
    return o;
}

// What a reader of the reply would conclude: one of these per request.
std::string outcome(const HttpRequest& r) {
    if (r.failed()) return "failed";
    const auto object = parse_object(r.body());
    if (!object) return "not an object";
    const auto code = read_code(*object);
    return code ? "code " + std::to_string(*code) : "no code";
}

// Waits for the request, then checks that further polling changes nothing.
void expect_one_result(HttpClient& client, const HttpRequest& r) {
    // On failure this ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(client.wait_until_done(r, 10s)) << "request never ended: " << r.url();
    const auto failed = r.failed();
    const auto status = r.status();
    const auto body = r.body();
    const auto error = r.error();
    // The result was copied above, so a late callback that changes a finished request during these
    // polls is caught below.
    for (int i = 0; i < 5; ++i) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.failed(), failed);
    EXPECT_EQ(r.status(), status);
    EXPECT_EQ(r.body(), body);
    EXPECT_EQ(r.error(), error);
    // Failure and error text go together: a failed request must give a reason, and a successful
    // one must have none.
    EXPECT_EQ(r.failed(), !r.error().empty());
}

// Builds a responder that ignores the request and sends fixed bytes. The text is captured by value
// because the responder runs later, on the server's thread.
FakeServer::Responder replying(std::string raw) {
    return [raw](int fd, const std::string&) {
        send_all(fd, raw);
        return After::close;
    };
}

std::string chunked(const std::string& body) {
    char size[32];
    // Chunk sizes are hexadecimal: 1000 bytes are announced as 3e8.
    std::snprintf(size, sizeof size, "%zx", body.size());
    // The whole body goes out as one chunk, followed by the closing zero chunk. The head is 17 +
    // 28 + 19 + 2 = 66 bytes long, so a test that cuts a reply at 70 keeps only the size line and
    // the first body byte. A longer head would move that cut.
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
           std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
}

// One row of the table below: expected is compared with what outcome() returns, and error_has is
// looked for inside the request's error text.
struct Misbehaviour {
    const char* name;
    FakeServer::Responder respond;
    const char* expected;
    const char* error_has = "";
};

// Runs many good, odd and broken replies through a single client, so a failed transfer that spoils
// the client for later requests is noticed too. Rows that end as "not an object" or "no code" are
// successful transfers; judging their content is left to the reader of the reply.
TEST(HttpClient, EveryMisbehavingServerGivesExactlyOneResult) {
    // Larger than the default body limit, which short_limits() leaves as it is.
    const std::string ten_mb(10 * 1024 * 1024, 'x');
    const Misbehaviour rows[] = {
        {"json code text", replying(http_reply(200, R"({"code":"100","token":"t"})")), "code 100"},
        {"json code number", replying(http_reply(200, R"({"code":421})")), "code 421"},
        {"html page", replying(http_reply(200, "<html><body>Welcome</body></html>", "text/html")), "not an object"},
        {"empty body", replying(http_reply(200, "")), "not an object"},
        {"code 1.5", replying(http_reply(200, R"({"code":1.5})")), "no code"},
        {"code abc", replying(http_reply(200, R"({"code":"abc"})")), "no code"},
        {"code null", replying(http_reply(200, R"({"code":null})")), "no code"},
        {"code missing", replying(http_reply(200, R"({"token":"t"})")), "no code"},
        // Only a 2xx reply is an answer; a redirect is not followed and not believed.
        {"status 201", replying(http_reply(201, R"({"code":"100"})")), "code 100"},
        {"status 299", replying(http_reply(299, R"({"code":"100"})")), "code 100"},
        {"status 300", replying(http_reply(300, R"({"code":"100"})")), "failed", "HTTP status 300"},
        {"status 302", replying(http_reply(302, R"({"code":"100"})")), "failed", "HTTP status 302"},
        {"status 399", replying(http_reply(399, R"({"code":"100"})")), "failed"},
        {"status 400", replying(http_reply(400, R"({"code":"100"})")), "failed"},
        {"status 404 html", replying(http_reply(404, "<html>Not Found</html>", "text/html")), "failed"},
        {"status 500", replying(http_reply(500, R"({"code":"100"})")), "failed"},
        {"truncated body",
         replying("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"code\":\"10"), "failed"},
        {"truncated chunked", replying(chunked(R"({"code":"100"})").substr(0, 70)), "failed"},
        {"10 MB with length", replying(http_reply(200, ten_mb)), "failed", "larger than"},
        {"10 MB chunked", replying(chunked(ten_mb)), "failed", "larger than"},
        {"not HTTP", replying("hello there\r\n"), "failed"},
        {"closes without reply", [](int, const std::string&) { return After::close; }, "failed"},
        {"reset before reply", [](int, const std::string&) { return After::reset; }, "failed"},
        {"reset mid-body",
         [](int fd, const std::string&) {
             // Promises 1000 bytes and sends only the start. The pause gives the client time to
             // read that part before the reset, so the failure comes in the middle of the body.
             send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"code\":\"100\",");
             std::this_thread::sleep_for(50ms);
             return After::reset;
         },
         "failed"},
        {"never answers", [](int, const std::string&) { return After::keep_open; }, "failed", "imed out"},
        {"headers then silence",
         [](int fd, const std::string&) {
             // One byte of the promised 50 arrives and the socket stays open, so only the total
             // time limit can end this request.
             send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{");
             return After::keep_open;
         },
         "failed", "imed out"},
    };
    HttpClient client(short_limits());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new server for each row, stopped at the end of the pass. This also closes the sockets
        // that a keep_open row left behind.
        FakeServer server(row.respond);
        const auto r = client.post_form(server.url("/api/login"), Form().add("acc", "a"));
        expect_one_result(client, *r);
        EXPECT_EQ(outcome(*r), row.expected) << r->error();
        // Fragments such as "imed out" omit the first letter, so the check holds whether or not
        // the message begins with a capital.
        EXPECT_NE(r->error().find(row.error_has), std::string::npos) << r->error();
    }
}

// Separates two kinds of failure. A complete 503 reply keeps its status and body for the caller to
// show, while a transfer that breaks off yields no body, so nobody can take half a reply for a
// whole one.
TEST(HttpClient, FailedStatusKeepsBodyButBrokenTransferDoesNot) {
    HttpClient client(short_limits());
    FakeServer error_page(replying(http_reply(503, "busy")));
    const auto r = client.get(error_page.url());
    expect_one_result(client, *r);
    EXPECT_EQ(r->status(), 503);
    EXPECT_EQ(r->body(), "busy");
    EXPECT_EQ(r->error(), "HTTP status 503");

    // Ten bytes are promised and three are sent before the close.
    FakeServer truncated(replying("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"));
    const auto t = client.get(truncated.url());
    expect_one_result(client, *t);
    EXPECT_TRUE(t->failed());
    EXPECT_EQ(t->body(), "");
}

// The limit is inclusive: 1000 bytes pass and 1001 fail. Both sizes are sent with a Content-Length
// and chunked, since a chunked reply does not announce its total and the client has to count what
// arrives.
TEST(HttpClient, BodyLimitOnBothSides) {
    HttpClientOptions o = short_limits();
    o.max_body_bytes = 1000;
    HttpClient client(o);
    struct Case { std::string raw; bool failed; };
    const Case cases[] = {
        {http_reply(200, std::string(1000, 'a')), false},
        {http_reply(200, std::string(1001, 'a')), true},
        {chunked(std::string(1000, 'a')), false},
        {chunked(std::string(1001, 'a')), true},
    };
    for (const auto& c : cases) {
        FakeServer server(replying(c.raw));
        const auto r = client.get(server.url());
        expect_one_result(client, *r);
        // Prints only the start of the reply, enough to tell the cases apart without the long
        // body.
        EXPECT_EQ(r->failed(), c.failed) << c.raw.substr(0, 60);
        if (c.failed) {
            EXPECT_NE(r->error().find("larger than 1000 bytes"), std::string::npos) << r->error();
        } else {
            EXPECT_EQ(r->body().size(), 1000u);
        }
    }
}

TEST(HttpClient, RefusedConnectionFails) {
    HttpClient client(short_limits());
    const auto r = client.post_form("http://127.0.0.1:" + std::to_string(testing_net::closed_port()) + "/api/login",
                                    Form().add("acc", "a"));
    expect_one_result(client, *r);
    EXPECT_TRUE(r->failed());
    // No reply arrived, so there is no HTTP status to report.
    EXPECT_EQ(r->status(), 0);
}

TEST(HttpClient, ConnectTimeOutWhenTheServerNeverAccepts) {
    // A listener that never accepts and whose queue is full leaves new connections unanswered.
    FakeServer server(nullptr, 0, false);
    std::vector<int> fillers;
    // Several connections, to fill the queue of a listener created with backlog 0. The sockets are
    // non-blocking because connect() would otherwise hang the test itself once the queue is full.
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(server.port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the request has ended; closing them earlier could make room in the
        // queue.
        fillers.push_back(fd);
    }
    HttpClientOptions o;
    // Far below the total limit, so that the connect limit is the one that ends the request.
    o.connect_timeout = 300ms;
    o.total_timeout = 5000ms;
    HttpClient client(o);
    const auto r = client.get(server.url());
    expect_one_result(client, *r);
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("onnect"), std::string::npos) << r->error();
    for (int fd : fillers) ::close(fd);
}

TEST(HttpClient, PlainHttpToOtherHostsFailsAtOnce) {
    HttpClient client;
    for (const char* url : {"http://example.org/api/login", "http://10.0.0.1/api/login",
                            "http://127.0.0.1.example.org/", "ftp://127.0.0.1/file", "not a url",
                            "file:///etc/passwd"}) {
        const auto r = client.post_form(url, Form().add("acc", "a"));
        EXPECT_TRUE(r->done()) << url;
        EXPECT_TRUE(r->failed()) << url;
        EXPECT_FALSE(r->error().empty()) << url;
    }
    EXPECT_EQ(client.active(), 0u);
    EXPECT_NE(client.post_form("http://example.org/", Form())->error().find("loopback"), std::string::npos);
}

TEST(HttpClient, LoopbackNamesMayUsePlainHttp) {
    HttpClient client(short_limits());
    // Nothing answers on this port, so a permitted attempt still fails. The error text is what
    // tells the two apart: a refusal by the URL rule mentions loopback, a failed connection must
    // not.
    const std::string port = std::to_string(testing_net::closed_port());
    for (const std::string& url : {"http://localhost:" + port + "/", "http://[::1]:" + port + "/",
                                  "http://127.0.0.2:" + port + "/", "HTTP://LOCALHOST:" + port + "/"}) {
        const auto r = client.get(url);
        expect_one_result(client, *r);
        EXPECT_TRUE(r->failed()) << url;  // nothing listens, but the attempt was made
        EXPECT_EQ(r->error().find("loopback"), std::string::npos) << url << ": " << r->error();
    }
    // User information that looks like a loopback address does not make the host one.
    EXPECT_NE(client.get("http://127.0.0.1:80@example.org/")->error().find("loopback"), std::string::npos);
}

TEST(HttpClient, FormArrivesExactlyAsAdded) {
    FakeServer server(replying(http_reply(200, R"({"code":"100"})")));
    HttpClient client(short_limits());
    Form form;
    form.add("school", "A&B=C+D \"E\" 'F'").add("acc", "小明").add("token", "");
    const auto r = client.post_form(server.url("/index.php/api/regAcc"), form);
    expect_one_result(client, *r);
    EXPECT_FALSE(r->failed()) << r->error();
    // Compares the raw bytes the server received, without decoding them. Reading them now is in
    // order because the server stores the body before it replies.
    EXPECT_EQ(server.last_body(), form.encoded());
}

// Starts 16 requests before waiting for any. The server handles one connection at a time, so the
// others have to wait for their turn, and some may be done before the loop reaches them. Each must
// still hold its own single result, and none may remain active.
TEST(HttpClient, ManyRequestsAtOnceEachEndOnce) {
    FakeServer server(replying(http_reply(200, R"({"code":"100"})")));
    HttpClient client(short_limits());
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 16; ++i) requests.push_back(client.post_form(server.url(), Form().add("n", std::to_string(i))));
    for (const auto& r : requests) {
        expect_one_result(client, *r);
        EXPECT_EQ(outcome(*r), "code 100");
    }
    EXPECT_EQ(client.active(), 0u);
}

TEST(HttpClient, PollNeverWaitsForTheServer) {
    FakeServer server([](int, const std::string&) { return After::keep_open; });
    HttpClient client(short_limits());
    const auto r = client.get(server.url());
    // The server never answers. Had poll() waited for it, the three-second limit would have ended
    // the request and done() below would be true.
    for (int i = 0; i < 10; ++i) client.poll();  // returns at once each time
    EXPECT_FALSE(r->done());
    EXPECT_EQ(client.active(), 1u);
}

// Checks that settle() drives the transfers to their end by itself, with no poll() from the test.
// One request is answered after a short delay and the other runs into its time limit, so returning
// after the first has ended would leave an active transfer.
TEST(HttpClient, SettleReturnsOnceEveryTransferHasEnded) {
    FakeServer slow([](int fd, const std::string&) {
        std::this_thread::sleep_for(30ms);
        send_all(fd, http_reply(200, R"({"code":"100"})"));
        return After::close;
    });
    FakeServer silent([](int, const std::string&) { return After::keep_open; });
    HttpClientOptions limits = short_limits();
    limits.total_timeout = 300ms;  // the silent server's request ends by this time-out
    HttpClient client(limits);
    const auto answered = client.post_form(slow.url(), Form{});
    const auto unanswered = client.get(silent.url());
    client.settle();
    EXPECT_EQ(client.active(), 0u);
    EXPECT_EQ(outcome(*answered), "code 100");
    EXPECT_TRUE(unanswered->done());
    EXPECT_TRUE(unanswered->failed());
}

TEST(HttpClient, ShutdownFinishesPendingRequestsAsFailed) {
    FakeServer server([](int, const std::string&) { return After::keep_open; });
    // Declared outside the block so that it outlives the client, whose destructor must finish the
    // request instead of leaving a holder waiting forever.
    std::shared_ptr<HttpRequest> r;
    {
        HttpClient client(short_limits());
        r = client.get(server.url());
        client.poll();
    }
    EXPECT_TRUE(r->done());
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("cancelled"), std::string::npos);
}

TEST(HttpClient, RequestNobodyHoldsIsDropped) {
    FakeServer server([](int, const std::string&) { return After::keep_open; });
    HttpClient client(short_limits());
    // The returned pointer is thrown away at once, so no caller can ever read the result.
    client.get(server.url());
    EXPECT_EQ(client.active(), 1u);
    // The request still counts as active until this call; dropping it is the work of poll().
    client.poll();
    EXPECT_EQ(client.active(), 0u);
}

}  // namespace
}  // namespace quorin
