// SPDX-License-Identifier: Apache-2.0
// quorin-account-service: a local account service for development and tests.
// Listens on 127.0.0.1 unless told otherwise (beyond loopback only over TLS); the first line on
// standard output is "listening on ADDRESS:PORT".
#include "devservice/account_service.h"
#include "devservice/account_store.h"
#include "devservice/config_file.h"
#include "devservice/static_site.h"

#include <CLI/CLI.hpp>
#include <boost/asio/ip/address.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    CLI::App app{"Local account service for development and tests (listens on 127.0.0.1 unless told otherwise)"};
    int port = 8765;
    std::string db = ":memory:";
    std::vector<std::string> accounts;
    std::string client_id;
    app.add_option("--port", port, "TCP port; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--db", db, "SQLite database file (default: in memory)");
    app.add_option("--account", accounts, "NAME:PASSWORD, created or reset at start (repeatable)")
        ->allow_extra_args(false);
    app.add_option("--client-id", client_id, "only accept logins and token checks with this \"ls\"");
    int request_deadline_ms = 10'000;
    app.add_option("--request-deadline-ms", request_deadline_ms,
                   "a request must arrive whole within this time, or its connection is closed")
        ->check(CLI::Range(1, 3'600'000));
    bool journal = false;
    app.add_flag("--journal", journal,
                 "record the forms received (device and client ids as digests) for GET /dev/requests");
    std::string site_dir;
    app.add_option("--site", site_dir, "also serve the files of this folder (the browser build) at /");
    bool isolated = false;
    app.add_flag("--cross-origin-isolated", isolated,
                 "send the site with the headers a build with threads needs (COOP/COEP)");
    std::string listen = "127.0.0.1";
    app.add_option("--listen", listen, "IP address to listen on; 0.0.0.0 or :: is every interface, and an address "
                                       "beyond loopback needs --tls-cert and --tls-key");
    std::string tls_cert, tls_key;
    auto* cert_option = app.add_option("--tls-cert", tls_cert, "speak HTTPS with this PEM certificate (chain)");
    auto* key_option = app.add_option("--tls-key", tls_key, "the PEM private key of --tls-cert");
    cert_option->needs(key_option);
    key_option->needs(cert_option);
    bool with_parent = false;
    app.add_flag("--exit-with-parent", with_parent, "stop when the process that started it ends");
    // The same options as `key = value` lines (account repeated); the command line wins.
    app.set_config("--config", "", "read options from this file");
    app.allow_config_extras(CLI::config_extras_mode::error);  // a misspelt key is an error
    // The config file is checked here and read by the parser through this very descriptor, so
    // the file checked is the file read.
    std::vector<std::string> args(argv, argv + argc);
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string* path = nullptr;
        std::string prefix;
        if (args[i] == "--config" && i + 1 < args.size()) {
            path = &args[++i];
        } else if (args[i].rfind("--config=", 0) == 0) {
            path = &args[i];
            prefix = "--config=";
        }
        if (!path) continue;
        const std::string file = path->substr(prefix.size());
        std::string why;
        const int fd = quorin::devservice::open_config_file(file, why);
        if (fd < 0) {
            std::cerr << "--config " << quorin::devservice::printable(file) << ": " << why << "\n";
            return 2;
        }
        *path = prefix + "/proc/self/fd/" + std::to_string(fd);
    }
    std::vector<char*> checked;
    for (std::string& a : args) checked.push_back(a.data());
    CLI11_PARSE(app, static_cast<int>(checked.size()), checked.data());
    if (with_parent) {
        // A test that crashes must not leave its service behind holding the test's output.
        const pid_t parent = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) return 0;
    }

    // Every connection is a descriptor: allow as many as the hard limit permits.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    // Stop cleanly on SIGINT/SIGTERM: a helper thread waits for them, the rest never sees them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        quorin::devservice::AccountStore store(db);
        for (const std::string& entry : accounts) {
            const auto colon = entry.find(':');
            if (colon == std::string::npos || colon == 0) {
                std::cerr << "--account wants NAME:PASSWORD, got \""
                          << quorin::devservice::printable(entry.substr(0, colon)) << "...\"\n";
                return 2;
            }
            store.put_account(entry.substr(0, colon), entry.substr(colon + 1));
        }

        // Lines hold what clients sent: escaped, so one line stays one line.
        auto log = [](const std::string& line) { std::cerr << quorin::devservice::printable(line) << "\n"; };
        quorin::devservice::HttpServerLimits limits;
        limits.request_deadline = std::chrono::milliseconds(request_deadline_ms);
        auto handler = quorin::devservice::account_service_handler(store, {client_id, log, journal});
        if (!site_dir.empty()) {
            auto site = std::make_shared<quorin::devservice::StaticSite>(
                site_dir, quorin::devservice::StaticSiteOptions{isolated});
            handler = [site, api = std::move(handler)](const quorin::devservice::HttpServerRequest& request) {
                if (auto reply = site->serve(request)) return *reply;
                return api(request);
            };
        }
        // Logins cross the network in the clear over plain HTTP: beyond this machine, TLS only.
        boost::system::error_code bad_address;
        const auto address = boost::asio::ip::make_address(listen, bad_address);
        if (bad_address) {
            std::cerr << "--listen wants an IP address, got \"" << quorin::devservice::printable(listen) << "\"\n";
            return 2;
        }
        if (!address.is_loopback() && tls_cert.empty()) {
            std::cerr << "--listen " << listen << " reaches beyond this machine: it needs --tls-cert and --tls-key\n";
            return 2;
        }
        quorin::devservice::HttpServer server(std::move(handler), limits, log);
        std::string error;
        if (!tls_cert.empty() && !server.use_tls(tls_cert, tls_key, error)) {
            std::cerr << "quorin-account-service: " << quorin::devservice::printable(error) << "\n";
            return 2;
        }
        port = server.bind(listen, port, error);
        if (port <= 0) {
            std::cerr << "cannot listen on " << listen << ": " << error << "\n";
            return 1;
        }
        const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();

        std::thread([&server, stop_signals] {
            int sig = 0;
            sigwait(&stop_signals, &sig);
            server.stop();
        }).detach();

        // The socket is listening now; connections queue until the loop below accepts them.
        std::printf("listening on %s:%d\n", host.c_str(), port);
        std::fflush(stdout);
        server.run();
    } catch (const std::exception& e) {
        std::cerr << "quorin-account-service: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
