// SPDX-License-Identifier: Apache-2.0
// TLS against a loopback server with a freshly made self-signed certificate.
#include "platform/net/http_client.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

// Runs HttpClient against a real TLS server whose certificate no authority has signed. The fixture
// makes a key and certificate with the openssl command, serves one login path from a second thread
// on a loopback port, and stops that thread after the test. The two tests send the same request
// and differ in one option: without ca_file the handshake must fail, and with the certificate
// itself as ca_file the body must arrive.
extern char** environ;

namespace quorin {
namespace {

using namespace std::chrono_literals;

// The arguments are taken by value because argv needs writable char pointers, which must stay
// valid until the spawn. The list ends in a null pointer, as exec requires.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed spawn pid is still 0, and waitpid(0) would wait for some
    // other child. A child ended by a signal counts as failure too.
    return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SelfSignedServer : public ::testing::Test {
protected:
    void SetUp() override {
        cert_ = dir_.file("cert.pem");
        key_ = dir_.file("key.pem");
        // The address must be in subjectAltName since url() names the host by IP, and -nodes
        // leaves the key without a passphrase. Skipping returns from SetUp with server_ still
        // null, so TearDown checks it.
        if (!run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key_, "-out", cert_,
                  "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}))
            GTEST_SKIP() << "openssl command not available";
        server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
        ASSERT_TRUE(server_->is_valid());
        server_->Post("/api/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":"100"})", "application/json");
        });
        // Binding before the thread starts means port_ is known by the time url() is built.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    void TearDown() override {
        if (server_) server_->stop();
        // A std::thread destroyed while joinable ends the process, so the join must happen, and it
        // returns once stop() has ended the listening loop.
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/api/login"; }

    test_support::TempDir dir_{"quorin-tls"};
    std::string cert_, key_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(SelfSignedServer, UntrustedCertificateFails) {
    HttpClientOptions o;
    o.total_timeout = 5000ms;
    HttpClient client(o);
    const auto r = client.post_form(url(), Form().add("acc", "a"));
    // The wait is longer than the client's own 5 s limit, so a stalled request ends as a failed
    // response first.
    ASSERT_TRUE(client.wait_until_done(*r, 10s));
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->status(), 0);
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

TEST_F(SelfSignedServer, SucceedsOnceTheCertificateIsTrusted) {
    HttpClientOptions o;
    o.total_timeout = 5000ms;
    o.ca_file = cert_;
    HttpClient client(o);
    const auto r = client.post_form(url(), Form().add("acc", "a"));
    ASSERT_TRUE(client.wait_until_done(*r, 10s));
    EXPECT_FALSE(r->failed()) << r->error();
    EXPECT_EQ(r->body(), R"({"code":"100"})");
}

}  // namespace
}  // namespace quorin
