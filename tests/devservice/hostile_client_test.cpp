// SPDX-License-Identifier: Apache-2.0
// quorin-account-service against clients that drip, flood, pry or forge, over raw sockets.
#include "devservice/account_service.h"
#include "devservice/account_store.h"
#include "devservice/http_server.h"
#include "devservice/service_launcher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorin {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Plain TCP connections send the service what a normal HTTP client would not: requests that never
// finish, a thousand at once, oversized headers and bodies, and HTTP/1.0 keep-alive. Socket wraps
// one connection, post() builds the raw request text, and the replies are read as text up to the
// point where the service closes the connection or the expected words appear. Most tests talk to a
// separate service process, while the overload test runs an HttpServer in its own thread to
// control how long the work takes, and the log test calls printable() directly. The waiting loops
// have time limits, so a stuck service makes a test fail rather than hang.
class Socket {
public:
    // Doesn't throw: a failed socket or connect is only remembered, and callers ask connected().
    // SOCK_CLOEXEC keeps the descriptor out of programs started later, which could otherwise hold
    // the connection open after it is closed here.
    explicit Socket(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Lets a vector of sockets grow. The source gives up its descriptor by taking -1; otherwise
    // its destructor would close a connection the new object still uses.
    Socket(Socket&& o) noexcept : fd_(o.fd_), connected_(o.connected_) { o.fd_ = -1; }
    Socket(const Socket&) = delete;

    bool connected() const { return connected_; }
    // MSG_NOSIGNAL makes a write to a closed connection return an error, where SIGPIPE would end
    // the whole test program. A partly sent text also counts as failure.
    bool send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }
    // Reads what has arrived without waiting; false once the service has closed the connection.
    bool poll_read(std::string& into) {
        char buf[4096];
        while (true) {
            // Loops until nothing is left. A result of 0 is an orderly close; an error other than
            // "nothing yet", such as a reset, counts as closed too. Bytes that came before the
            // close are already in the output, so a call that returns false may still have
            // delivered the end of a reply.
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) into.append(buf, std::size_t(n));
            else return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    // Reads until the service closes the connection or the limit passes.
    std::string read_all(std::chrono::seconds limit = 20s) {
        std::string out;
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            // Sleeps until data comes, for at most 50 ms, so the loop neither spins nor overruns
            // its limit by much. When the limit passes, the caller gets what has arrived so far.
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, 50);
            if (!poll_read(out)) break;
        }
        return out;
    }

private:
    int fd_;
    bool connected_ = false;
};

// Each extra header must bring its own line ending, as it is placed straight before Content-Type.
// "Connection: close" makes the service end the connection after its reply, which read_all()
// relies on. The length is taken from the body: "dudid=a&ls=b" gives Content-Length: 12.
std::string post(const std::string& path, const std::string& body, const std::string& extra_headers = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra_headers +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A reply without a line ending is returned whole, and an empty one stays empty.
std::string status_line(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

TEST(HostileClients, DrippingClientsStarveNobodyAndAreCutOffAtTheDeadline) {
    AccountServiceProcess s({"--account", "demo:pw", "--request-deadline-ms", "3000"});
    // More drippers than any fixed pool of threads would have.
    std::vector<Socket> drippers;
    for (int i = 0; i < 40; ++i) {
        // Each socket sends the first byte of "POST" and then keeps its connection, so 40
        // unfinished requests exist before the real one is sent.
        drippers.emplace_back(s.port());
        ASSERT_TRUE(drippers.back().connected());
        ASSERT_TRUE(drippers.back().send("P"));
    }
    const std::string request = post("/api/chkToken", "dudid=phone&ls=0123456789abc");
    std::vector<bool> open(drippers.size(), true);
    std::size_t still_open = drippers.size();
    bool answered = false;
    Socket asker(s.port());
    ASSERT_TRUE(asker.connected());
    ASSERT_TRUE(asker.send(request));
    std::string reply;
    // Index of the next byte to drip. It starts at 1 because the "P" has already gone out, and all
    // drippers share it since they send the same text in step.
    std::size_t dripped = 1;
    int round = 0;
    const auto end = Clock::now() + 60s;
    while ((still_open > 0 || !answered) && Clock::now() < end) {
        if (!answered) {
            asker.poll_read(reply);
            // Looks for the code in the body and doesn't wait for the close, so the asker counts
            // as answered as soon as its result is there.
            answered = reply.find("\"code\"") != std::string::npos;
        }
        // Each dripper sends one more byte of a valid request every second, never finishing it;
        // a read timeout alone would never cut it off.
        const bool drip = ++round % 20 == 0;
        for (std::size_t i = 0; i < drippers.size(); ++i) {
            std::string ignored;
            // Reading is how the test notices that the service has hung up; the bytes themselves
            // don't matter.
            if (open[i] && !drippers[i].poll_read(ignored)) {
                open[i] = false;
                --still_open;
            }
            // Stops one byte short of the full request, so it can never be completed. With a 3000
            // ms deadline a dripper gets only a few bytes out before it is cut off.
            if (drip && open[i] && dripped < request.size() - 1) drippers[i].send(request.substr(dripped, 1));
        }
        dripped += drip ? 1 : 0;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(answered) << "a request waited behind dripping clients: " << reply;
    EXPECT_EQ(still_open, 0u) << "dripping clients kept their connections past the deadline";
}

TEST(HostileClients, ABurstOfConnectionsIsAnsweredWhole) {
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    // Raising the soft limit up to the hard one needs no privilege. It is done before the service
    // starts because a child process inherits the limits, and the service needs a descriptor for
    // each connection as well.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    // Uses at most half of the allowed descriptors, less 64 for everything else. A limit of 1024
    // gives 1024 / 2 - 64 = 448 connections; from 2128 upwards it is the full 1000.
    const int count = static_cast<int>(std::min<rlim_t>(1000, files.rlim_cur / 2 - 64));
    AccountServiceProcess s;
    std::vector<Socket> burst;
    for (int i = 0; i < count; ++i) {
        burst.emplace_back(s.port());
        ASSERT_TRUE(burst.back().connected()) << i;
    }
    const std::string request = post("/api/chkToken", "dudid=nobody&ls=0123456789abc");
    // Requests go out only after every connection is open, so the service faces all of them
    // together.
    for (auto& c : burst) ASSERT_TRUE(c.send(request));
    std::vector<std::string> replies(burst.size());
    std::vector<bool> done(burst.size(), false);
    // Every connection gets a whole reply: its answer, or, where the queue would keep it waiting
    // too long on a busy machine, "busy" with the time to come back.
    int answered = 0, busy = 0, closed = 0;
    const auto end = Clock::now() + 60s;
    while (answered + busy + closed < count && Clock::now() < end) {
        for (std::size_t i = 0; i < burst.size(); ++i)
            if (!done[i] && !burst[i].poll_read(replies[i])) {
                // A reply is judged once its connection has closed, when all its bytes are in.
                // "422" is the normal answer for a device that never logged in, and a 503 counts
                // only with its Retry-After header.
                done[i] = true;
                if (replies[i].find("\"422\"") != std::string::npos)
                    ++answered;
                else if (status_line(replies[i]).rfind("HTTP/1.1 503", 0) == 0 &&
                         replies[i].find("Retry-After: ") != std::string::npos)
                    ++busy;
                else
                    ++closed;
            }
        std::this_thread::sleep_for(10ms);
    }
    // Fails for connections closed without a usable reply and equally for those still open when
    // the 60 seconds ran out, since neither is in the sum.
    EXPECT_EQ(answered + busy, count) << busy << " told to come back, " << closed << " closed without a whole reply";
    EXPECT_GT(answered, count / 2) << "most of a burst is answered, not turned away";
}

TEST(HostileClients, JournalIsOffUnlessAskedAndNeverShowsIdentifiers) {
    {
        // Without --journal the path answers 404, as if it did not exist.
        AccountServiceProcess s({"--account", "demo:pw"});
        Socket c(s.port());
        c.send("GET /dev/requests HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(status_line(c.read_all()), "HTTP/1.1 404 Not Found");
    }
    AccountServiceProcess s({"--journal"});
    // Sends five requests more than the journal holds, so the oldest must have been dropped.
    // Waiting for each reply before the next request fixes their order.
    for (int i = 0; i < devservice::AccountStore::journal_limit + 5; ++i) {
        Socket c(s.port());
        c.send(post("/api/chkToken", "dudid=device-" + std::to_string(i) + "&ls=client-13chr"));
        ASSERT_NE(c.read_all().find("\"422\""), std::string::npos);
    }
    Socket c(s.port());
    c.send("GET /dev/requests HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string reply = c.read_all();
    // The JSON starts after the blank line that ends the headers, hence the 4 bytes skipped. With
    // exceptions off, broken JSON gives a value that is not an object, and the next check prints
    // the reply.
    const auto json = nlohmann::json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
    ASSERT_TRUE(json.is_object()) << reply;
    const auto& requests = json["requests"];
    ASSERT_EQ(requests.size(), std::size_t(devservice::AccountStore::journal_limit));
    // The last index sent is journal_limit + 4, which is device-1004 for a limit of 1000. Both
    // values appear as digests, and the request that reads the journal is not listed after them.
    EXPECT_EQ(requests.back()["fields"], nlohmann::json::parse(R"([["dudid", ")" +
                                                              devservice::journal_digest("device-1004") +
                                                              R"("], ["ls", ")" + devservice::journal_digest("client-13chr") + "\"]]"));
    EXPECT_EQ(reply.find("device-"), std::string::npos);
    EXPECT_EQ(reply.find("client-13chr"), std::string::npos);
}

TEST(HostileClients, OverlongHeadersAndBodiesAreRefused) {
    AccountServiceProcess s;
    std::string many;
    // 200 short lines come to only about 3 KB, so this case tries many small headers, while the
    // next one tries a single header of 20,000 bytes.
    for (int i = 0; i < 200; ++i) many += "X-Field-" + std::to_string(i) + ": 1\r\n";
    const std::string form = "dudid=a&ls=b";
    struct Case { std::string request; std::string status; };
    const Case cases[] = {
        {post("/api/chkToken", form, many), "HTTP/1.1 431"},
        {post("/api/chkToken", form, "X-Big: " + std::string(20'000, 'a') + "\r\n"), "HTTP/1.1 431"},
        {post("/api/chkToken", std::string(70'000, 'a')), "HTTP/1.1 413"},
        {"NONSENSE\r\n\r\n", "HTTP/1.1 400"},
        {post("/api/chkToken", form), "HTTP/1.1 200"},
    };
    for (const Case& c : cases) {
        // Each case has its own connection but shares the service. The ordinary request at the end
        // must still get 200 after all the refusals.
        Socket sock(s.port());
        // The result is ignored on purpose: the service may refuse and close before it has taken
        // the whole text.
        sock.send(c.request);
        EXPECT_EQ(status_line(sock.read_all()).substr(0, c.status.size()), c.status) << c.request.substr(0, 60);
    }
}

TEST(HostileClients, LoggedTextCannotForgeLinesOrEscapes) {
    // The line break becomes a backslash and an "n", so text sent by a client stays on one log
    // line and can't pass for a second entry.
    EXPECT_EQ(devservice::printable("demo\n1.2.3.4 POST /api/login acc=admin -> 100"),
              "demo\\n1.2.3.4 POST /api/login acc=admin -> 100");
    // Control characters turn into visible escapes. The backslash is doubled as well, so a client
    // that types \x1b can't be confused with a real escape character.
    EXPECT_EQ(devservice::printable("\x1b[2J\r\t\x7f\\x"), "\\x1b[2J\\r\\t\\x7f\\\\x");
    // Multi-byte UTF-8 and quotes pass unchanged, so names stay readable.
    EXPECT_EQ(devservice::printable("小明 & \"Q\""), "小明 & \"Q\"");
}


// More requests than the pool can start within its wait: those beyond it are answered 503 with
// Retry-After while the work before them still runs; the others are served once it ends.
TEST(HostileClients, OverloadIsRefusedAtOnceWithRetryAfter) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Atomic because the server's thread counts while the test reads.
    std::atomic<int> started{0};
    devservice::HttpServerLimits limits;
    limits.workers = 1;
    limits.max_queue_wait = 1000ms;
    limits.first_work_estimate = 500ms;  // so one runs and two wait; the rest would wait too long
    devservice::HttpServer server(
        [&](const devservice::HttpServerRequest&) {
            ++started;
            std::unique_lock lock(m);
            // The predicate covers a release that came before the wait and wakeups without cause.
            // The 30 second cap keeps the worker from blocking for good if nobody releases it.
            cv.wait_for(lock, 30s, [&] { return release; });
            return devservice::HttpServerReply{200, "text/plain", "done\n"};
        },
        limits);
    std::string error;
    // Port 0 lets the system pick a free one, and bind() returns the port the clients then use.
    const int port = server.bind("127.0.0.1", 0, error);
    ASSERT_GT(port, 0) << error;
    // run() doesn't return until stop() is called, so it needs a thread of its own.
    std::thread runner([&] { server.run(); });
    std::vector<Socket> clients;
    // One request runs and 1000 / 500 = 2 may wait, so 3 of the 6 are taken and 3 refused.
    for (int i = 0; i < 6; ++i) {
        clients.emplace_back(port);
        ASSERT_TRUE(clients.back().send(post("/api/login", "acc=a")));
    }
    std::vector<std::string> replies(clients.size());
    std::vector<bool> closed(clients.size(), false);
    auto count = [&](const char* status) {
        int n = 0;
        for (const std::string& r : replies) n += status_line(r).rfind(status, 0) == 0;
        return n;
    };
    // Ends as soon as three refusals are in. The handler is still held at that point, so they
    // can't have waited for the work to finish.
    for (const auto end = Clock::now() + 20s; count("HTTP/1.1 503") < 3 && Clock::now() < end;) {
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (!closed[i]) closed[i] = !clients[i].poll_read(replies[i]);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(count("HTTP/1.1 503"), 3) << "answered while the work still runs";
    // One worker means one handler call, although three requests were accepted.
    EXPECT_EQ(started, 1);
    for (const std::string& r : replies) {
        if (status_line(r).rfind("HTTP/1.1 503", 0) == 0) {
            EXPECT_NE(r.find("Retry-After: "), std::string::npos) << r;
        }
    }
    {
        // Set under the mutex, so the change can't slip in between the handler's test of the flag
        // and its going to sleep, which would lose the wakeup.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Only the three accepted clients have no reply yet. The two that waited find the flag already
    // set, so their handlers return at once.
    for (std::size_t i = 0; i < clients.size(); ++i)
        if (replies[i].empty()) replies[i] = clients[i].read_all();
    EXPECT_EQ(count("HTTP/1.1 200"), 3);
    // Must come before the join, which would otherwise wait forever. The join in turn keeps the
    // handler from outliving the local variables it refers to.
    server.stop();
    runner.join();
}

// An HTTP/1.0 client that asks to keep the connection hears so, and may send the next request.
TEST(HostileClients, AnHttp10KeepAliveRequestIsKeptAliveAndSaysSo) {
    AccountServiceProcess s;
    Socket c(s.port());
    const std::string body = "dudid=nobody&ls=0123456789abc";
    // Content-Length tells the service where the request ends, since the client doesn't close its
    // side. HTTP/1.0 requires no Host header.
    const std::string request = "POST /api/chkToken HTTP/1.0\r\nConnection: keep-alive\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(c.send(request));
        std::string reply;
        bool open = true;
        // Waits for the code in the body and not for a close, because the connection is meant to
        // stay open. Once the code is there, the headers before it have arrived too.
        for (const auto end = Clock::now() + 20s; open && reply.find("\"422\"") == std::string::npos && Clock::now() < end;) {
            open = c.poll_read(reply);
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(status_line(reply), "HTTP/1.0 200 OK");
        EXPECT_NE(reply.find("Connection: keep-alive\r\n"), std::string::npos) << reply;
        ASSERT_TRUE(open) << "the connection stays open";
    }
}

}  // namespace
}  // namespace quorin
