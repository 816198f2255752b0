// SPDX-License-Identifier: Apache-2.0
// The account service under load on two cores: N clients, each on a connection it keeps open,
// log in again as soon as they are answered (a refused one comes back after its Retry-After).
// Counters: logins a second, the p50 and p99 of answered logins, how many were refused and how
// long the slowest refusal took. QUORIN_BENCH_SERVICE names another build of the service.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devservice/password_hash.h"
#include "devservice/service_launcher.h"

using namespace quorin;
using Steady = std::chrono::steady_clock;

namespace {

// Measures login throughput and latency by driving a real service process over loopback sockets.
// The benchmark pins the service to two cores, starts one thread per client and gives them all the
// same end time. Each client times whole request and reply pairs into a private Result and merges
// it under a mutex when it finishes. The counters are computed after all threads have joined, so
// they read the merged Result without a lock.
constexpr auto kRun = std::chrono::seconds(15);

struct Result {
    std::vector<double> answered_ms, refused_ms;
    int failed = 0;
};

// One client: a connection kept open, logins one after the other until the end.
void client(int port, Steady::time_point end, Result& out, std::mutex& m) {
    // The account and password must match the `demo:pw` the service is started with below. The
    // request is built once and sent unchanged each time.
    const std::string body = "acc=demo&secret=" + devservice::login_digest("demo", "pw") +
                             "&dudid=bench&time=1704067200&ls=0123456789abc";
    const std::string request = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    Result mine;
    int fd = -1;
    // Replaces the socket, closing the old one first. The 30 second receive limit turns a silent
    // service into a failed login; without it the thread might never be joined.
    auto connect_again = [&] {
        if (fd >= 0) ::close(fd);
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval limit{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    };
    bool connected = connect_again();
    while (Steady::now() < end) {
        if (!connected) {
            ++mine.failed;
            // Keeps a client that cannot connect from spinning; each such round counts as one
            // failure.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            connected = connect_again();
            continue;
        }
        const auto sent = Steady::now();
        std::string reply;
        // MSG_NOSIGNAL makes a connection closed by the service an error here instead of a SIGPIPE
        // that would end the benchmark. A partial send counts as failed too.
        bool ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
        std::size_t header_end = std::string::npos, length = 0;
        char buf[4096];
        while (ok) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Zero means the service closed the connection; a negative value is an error or the
            // receive limit running out.
            if (n <= 0) {
                ok = false;
                break;
            }
            reply.append(buf, static_cast<std::size_t>(n));
            if (header_end == std::string::npos && (header_end = reply.find("\r\n\r\n")) != std::string::npos) {
                const auto at = reply.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". If the header is absent, `at` is npos,
                // which is not below header_end, so the body length is taken as 0.
                length = at < header_end ? std::strtoul(reply.c_str() + at + 16, nullptr, 10) : 0;
            }
            // A kept-open connection has no end of stream to wait for, so the size decides:
            // headers ending at 120 with a length of 30 are complete at 154 bytes.
            if (header_end != std::string::npos && reply.size() >= header_end + 4 + length) break;
        }
        const double ms = std::chrono::duration<double, std::milli>(Steady::now() - sent).count();
        if (!ok) {
            ++mine.failed;
            // Part of a reply may still be on its way, and on the same connection it would be read
            // as the answer to the next login.
            connected = connect_again();
            continue;
        }
        if (reply.rfind("HTTP/1.1 503", 0) == 0) {
            mine.refused_ms.push_back(ms);
            const auto at = reply.find("Retry-After: ");
            // 13 is the length of "Retry-After: ". A missing, zero or unreadable value still waits
            // one second.
            const int seconds = at < header_end ? std::atoi(reply.c_str() + at + 13) : 1;
            std::this_thread::sleep_for(std::chrono::seconds(std::max(1, seconds)));
        } else if (reply.find("\"100\"") != std::string::npos) {
            mine.answered_ms.push_back(ms);
        } else {
            ++mine.failed;
        }
        // Reconnecting now keeps the announced close from being counted as a failure of the next
        // login.
        if (reply.find("Connection: close") != std::string::npos) connected = connect_again();
    }
    if (fd >= 0) ::close(fd);
    std::lock_guard lock(m);
    out.answered_ms.insert(out.answered_ms.end(), mine.answered_ms.begin(), mine.answered_ms.end());
    out.refused_ms.insert(out.refused_ms.end(), mine.refused_ms.begin(), mine.refused_ms.end());
    out.failed += mine.failed;
}

// Sorts its own copy and picks by rank. With 10 values, 0.5 takes index 5, and 1.0 gives 10, held
// to 9, the largest. An empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_LoginsUnderLoad(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Every client holds a socket, up to 1000 at once, so the soft limit on open files is raised
    // to the hard one.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    // The service on two cores; the clients on the others.
    cpu_set_t all, two;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&two);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
        if (CPU_ISSET(c, &all)) CPU_SET(c, &two), ++n;
    // Set before the service starts because a child process inherits the mask. With CPUs 0 to 7
    // allowed, the service gets 0 and 1 and the clients 2 to 7.
    sched_setaffinity(0, sizeof two, &two);
    const char* other = std::getenv("QUORIN_BENCH_SERVICE");
    AccountServiceProcess service({"--account", "demo:pw"}, other ? other : built_account_service_program());
    cpu_set_t rest = all;
    // With two CPUs or fewer nothing is removed, as the clients would be left with an empty mask.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &two) && CPU_COUNT(&all) > 2) CPU_CLR(c, &rest);
    sched_setaffinity(0, sizeof rest, &rest);
    Result result;
    double seconds = 0;
    for (auto _ : state) {
        std::mutex m;
        const auto start = Steady::now();
        const auto end = Steady::now() + kRun;
        std::vector<std::thread> threads;
        // std::thread copies its arguments, so the shared result and mutex go in as std::ref; both
        // outlive the joins below.
        for (int i = 0; i < clients; ++i) threads.emplace_back(client, service.port(), end, std::ref(result), std::ref(m));
        for (std::thread& t : threads) t.join();
        // Until the last answer: logins still waiting at the end are answered and counted.
        seconds += std::chrono::duration<double>(Steady::now() - start).count();
    }
    // The next run reads its allowed CPUs from this thread's mask, so the full set has to be put
    // back.
    sched_setaffinity(0, sizeof all, &all);
    state.counters["logins_per_s"] = static_cast<double>(result.answered_ms.size()) / seconds;
    state.counters["p50_ms"] = percentile(result.answered_ms, 0.5);
    state.counters["p99_ms"] = percentile(result.answered_ms, 0.99);
    state.counters["refused"] = static_cast<double>(result.refused_ms.size());
    state.counters["refusal_max_ms"] = result.refused_ms.empty() ? 0 : percentile(result.refused_ms, 1.0);
    state.counters["failed"] = result.failed;
}
// One iteration is already a full timed run. Real time is used because the work happens in other
// threads and another process.
BENCHMARK(BM_LoginsUnderLoad)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
