// SPDX-License-Identifier: Apache-2.0
#include "devservice/http_server.h"

#include "devservice/work_pool.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/ssl.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace quorin::devservice {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

struct Shared {
    HttpServer::Handler handler;
    HttpServerLimits limits;
    std::function<void(const std::string&)> log;
    std::atomic<std::size_t> connections{0};
    WorkPool* pool = nullptr;
};

// One connection, plain (beast::tcp_stream) or TLS (TlsStream): reads a request under the
// deadline, answers it, and reads the next while keep-alive allows. Over TLS the handshake
// comes first, under the same deadline.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(Stream stream, Shared& shared) : stream_(std::move(stream)), shared_(shared) { ++shared_.connections; }
    ~Session() { --shared_.connections; }

    void start() { begin(stream_); }

private:
    beast::tcp_stream& tcp_layer() { return beast::get_lowest_layer(stream_); }

    void begin(beast::tcp_stream&) { read_request(); }
    void begin(TlsStream& tls) {
        tcp_layer().expires_after(shared_.limits.request_deadline);
        tls.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
            if (!ec) return self->read_request();
            if (ec == beast::error::timeout) self->log("TLS handshake not complete within its deadline; connection closed");
            else self->log("TLS handshake failed (" + ec.message() + "); connection closed");
            self->tcp_layer().close();
        });
    }

    void read_request() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.max_header_bytes));
        parser_->body_limit(shared_.limits.max_body_bytes);
        tcp_layer().expires_after(shared_.limits.request_deadline);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
    }

    void on_read(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted ||
            ec == ssl::error::stream_truncated)
            return close();
        if (ec == beast::error::timeout) {
            log("request not complete within its deadline; connection closed");
            return close();
        }
        if (ec == http::error::body_limit) return refuse(413, "request body too large");
        if (ec == http::error::header_limit) return refuse(431, "request header too large");
        if (ec) return refuse(400, "malformed request (" + ec.message() + ")");

        const auto& req = parser_->get();
        const auto fields = static_cast<std::size_t>(std::distance(req.begin(), req.end()));
        if (fields > shared_.limits.max_header_fields) return refuse(431, "too many header fields");

        HttpServerRequest request;
        request.method = std::string(req.method_string());
        const std::string target(req.target());
        request.path = target.substr(0, target.find('?'));
        request.body = req.body();
        request.accept_encoding = std::string(req[http::field::accept_encoding]);
        request.if_none_match = std::string(req[http::field::if_none_match]);
        ++served_;
        const bool again = req.keep_alive() && served_ < shared_.limits.max_requests_per_connection;
        version_ = req.version();
        const int retry_after = shared_.pool->submit([self = this->shared_from_this(), request = std::move(request), again] {
            HttpServerReply reply = self->answer(request);
            asio::post(self->stream_.get_executor(),
                       [self, reply = std::move(reply), again] { self->send(reply, again); });
        });
        if (retry_after > 0) {
            HttpServerReply busy{503, "text/plain", "busy, try again shortly\n"};
            busy.retry_after = retry_after;
            send(busy, again);
        }
    }

    // On the work pool.
    HttpServerReply answer(const HttpServerRequest& request) {
        try {
            return shared_.handler(request);
        } catch (const std::exception& e) {
            log("request to " + request.path + " failed: " + e.what());
            return {500, "text/plain", "internal error\n"};
        }
    }

    // After a parse error the start of the next request cannot be found in the stream, so the
    // connection ends with this reply.
    void refuse(int status, const std::string& why) {
        log(why + "; answered " + std::to_string(status));
        send({status, "text/plain", why + "\n"}, false);
    }

    void send(const HttpServerReply& reply, bool keep_alive) {
        // In the request's version: an HTTP/1.0 client kept alive hears "Connection: keep-alive".
        auto res = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), version_);
        res->set(http::field::content_type, reply.content_type);
        if (reply.retry_after > 0) res->set(http::field::retry_after, std::to_string(reply.retry_after));
        for (const auto& [name, value] : reply.headers) res->set(name, value);
        res->body() = reply.body;
        res->keep_alive(keep_alive);
        res->prepare_payload();
        tcp_layer().expires_after(shared_.limits.reply_deadline);
        http::async_write(stream_, *res, [self = this->shared_from_this(), res](beast::error_code ec, std::size_t) {
            if (ec || !res->keep_alive()) return self->close();
            self->read_request();
        });
    }

    // Over TLS without the close_notify exchange: the replies carry their lengths, so a cut
    // cannot pass for a whole one.
    void close() {
        beast::error_code ignored;
        tcp_layer().socket().shutdown(tcp::socket::shutdown_send, ignored);
        tcp_layer().close();
    }

    void log(const std::string& line) const {
        if (shared_.log) shared_.log(line);
    }

    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Shared& shared_;
    int served_ = 0;
    unsigned version_ = 11;
};

// The cores this process may run on (a service pinned to two has two), not all the machine has.
int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

struct HttpServer::State {
    Shared shared;  // outlives the io context, whose pending handlers hold the sessions
    asio::io_context io;
    std::unique_ptr<WorkPool> pool;  // goes before the io context its tasks post to
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::optional<ssl::context> tls;  // set: every connection speaks TLS

    void accept() {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (ec) {
                // Out of descriptors, say: try again shortly instead of spinning.
                retry.expires_after(std::chrono::milliseconds(100));
                retry.async_wait([this](beast::error_code wait_ec) {
                    if (!wait_ec) accept();
                });
                return;
            }
            if (shared.connections.load() >= shared.limits.max_connections) {
                if (shared.log) shared.log("too many connections; one closed at once");
                beast::error_code ignored;
                socket.close(ignored);
            } else if (tls) {
                std::make_shared<Session<TlsStream>>(TlsStream(std::move(socket), *tls), shared)->start();
            } else {
                std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), shared)->start();
            }
            accept();
        });
    }
};

HttpServer::HttpServer(Handler handler, HttpServerLimits limits, std::function<void(const std::string&)> log)
    : state_(std::make_unique<State>()) {
    state_->shared.handler = std::move(handler);
    state_->shared.limits = limits;
    state_->shared.log = std::move(log);
    const int workers = limits.workers > 0 ? limits.workers : usable_cores();
    state_->pool = std::make_unique<WorkPool>(workers, limits.max_queue_wait, limits.first_work_estimate);
    state_->shared.pool = state_->pool.get();
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(const std::string& host, int port, std::string& error) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    tcp::acceptor& a = state_->acceptor;
    // Each step runs only while ec is clear, so error names the first failure.
    if (!ec) a.open(address.is_v4() ? tcp::v4() : tcp::v6(), ec);
    if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) a.bind({address, static_cast<unsigned short>(port)}, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return 0;
    }
    return a.local_endpoint().port();
}

bool HttpServer::use_tls(const std::string& certificate_file, const std::string& key_file, std::string& error) {
    ssl::context context(ssl::context::tls_server);
    // TLS 1.2 at least; OpenSSL's default ciphers for it.
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    beast::error_code ec;
    context.use_certificate_chain_file(certificate_file, ec);
    if (ec) {
        error = "cannot use the certificate " + certificate_file + " (" + ec.message() + ")";
        return false;
    }
    context.use_private_key_file(key_file, ssl::context::pem, ec);
    if (ec) {
        error = "cannot use the key " + key_file + " (" + ec.message() + ")";
        return false;
    }
    if (::SSL_CTX_check_private_key(context.native_handle()) != 1) {
        error = "the key " + key_file + " does not belong to the certificate " + certificate_file;
        return false;
    }
    state_->tls.emplace(std::move(context));
    return true;
}

void HttpServer::run() {
    state_->accept();
    std::vector<std::thread> extra;
    // The calling thread counts as one of the pool: threads = 4 starts three more.
    for (int i = 1; i < state_->shared.limits.threads; ++i) extra.emplace_back([this] { state_->io.run(); });
    state_->io.run();
    for (auto& t : extra) t.join();
}

// The io context's destruction (with the server) closes the listener and every connection.
void HttpServer::stop() { state_->io.stop(); }

}  // namespace quorin::devservice
