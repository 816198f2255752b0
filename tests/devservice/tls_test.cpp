// SPDX-License-Identifier: Apache-2.0
// quorin-account-service --listen and --tls-cert/--tls-key: HTTPS for tablets on the local
// network, checked on loopback with a certificate made for the test and thrown away after it.
#include "devservice/password_hash.h"
#include "devservice/service_launcher.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace quorin {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A fresh P-256 key and a self-signed certificate for 127.0.0.1, written as PEM files.
void make_certificate(const fs::path& cert_file, const fs::path& key_file) {
    // The owners hold OpenSSL's free functions, so a failed ASSERT, which returns from this
    // function at once, still releases the key and the certificate.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    ASSERT_TRUE(key);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    ASSERT_TRUE(cert);
    // The version field counts from zero: 2 means X.509 v3, the version that may carry the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago until an hour from now, so a start time rounded to whole seconds
    // can't lie in the future.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject is what makes the certificate self-signed. The name is copied, so
    // this has to follow the CN entry.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients match an IP address in the URL against the alternative name, and CA:TRUE lets the
    // certificate act as the root of its own chain when a client loads it as a CA file.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        ASSERT_NE(ext, nullptr);
        // The certificate stores its own copy, so the extension is freed here; -1 appends it after
        // those already present.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field and extension set above. It
    // returns the signature's length, or 0 on failure.
    ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
    FILE* out = std::fopen(cert_file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    PEM_write_X509(out, cert.get());
    std::fclose(out);
    out = std::fopen(key_file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    // No cipher and no passphrase: the key is written unencrypted, so it can be loaded without a
    // prompt.
    PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
}

// Each test gets its own directory with a new key pair and a one-page site, and starts its own
// service on them. Tests share no state through the fixture.
class ServiceTls : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and dir_ is taken from
        // it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "quorin-tls-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        cert_ = (dir_ / "cert.pem").string();
        key_ = (dir_ / "key.pem").string();
        make_certificate(cert_, key_);
        fs::create_directory(dir_ / "site");
        std::ofstream(dir_ / "site" / "index.html") << "<!doctype html><title>app</title>";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The login's code, or -1 when no answer came (the request failed).
    static int login(HttpClient& client, const std::string& base) {
        const auto r = client.post_form(base + "/api/login",
                                        Form().add("acc", "demo").add("time", "1704067200")
                                            .add("secret", devservice::login_digest("demo", "pw"))
                                            .add("dudid", "tablet").add("ls", "0123456789abc"));
        // This checks only that the request ended, well or badly, within 20 seconds. A refused
        // handshake must end too; its body then holds no object to parse, which gives -1.
        EXPECT_TRUE(client.wait_until_done(*r, 20s));
        const auto object = parse_object(r->body());
        return object ? read_code(*object).value_or(-1) : -1;
    }
    static std::string https(const AccountServiceProcess& s) { return "https://127.0.0.1:" + std::to_string(s.port()); }

    // A self-signed certificate has no other issuer, so the client is given the certificate itself
    // as its CA file.
    HttpClient trusting() {
        HttpClientOptions options;
        options.ca_file = cert_;
        return HttpClient(options);
    }

    fs::path dir_;
    std::string cert_, key_;
};

// As the packaged unit runs it: every option from its configuration file.
TEST_F(ServiceTls, AnswersLoginsAndTheSiteOverHttpsOnEveryInterfaceFromTheConfigFile) {
    const fs::path config = dir_ / "service.conf";
    std::ofstream(config) << "listen = 0.0.0.0\n"
                          << "tls-cert = \"" << cert_ << "\"\ntls-key = \"" << key_ << "\"\n"
                          << "site = \"" << (dir_ / "site").string() << "\"\ncross-origin-isolated = true\n"
                          << "account = \"demo:pw\"\n";
    AccountServiceProcess s({"--config", config.string()});
    HttpClient client = trusting();
    EXPECT_EQ(login(client, https(s)), 100);
    const auto page = client.get(https(s) + "/");
    ASSERT_TRUE(client.wait_until_done(*page, 20s));
    EXPECT_NE(page->body().find("<title>app</title>"), std::string::npos);
}

TEST_F(ServiceTls, AClientThatDoesNotTrustTheCertificateOrSpeaksPlainHttpGetsNoAnswer) {
    AccountServiceProcess s({"--tls-cert", cert_, "--tls-key", key_, "--account", "demo:pw"});
    // Default options leave out ca_file, so nothing vouches for the new certificate and the login
    // has to come back as -1.
    HttpClient system_store_only;
    EXPECT_EQ(login(system_store_only, https(s)), -1);
    HttpClient client = trusting();
    EXPECT_EQ(login(client, s.base_url()), -1);  // http:// to the TLS port
    EXPECT_EQ(login(client, https(s)), 100);     // and the service still serves
}

TEST_F(ServiceTls, AStalledHandshakeIsCutOffAtTheRequestDeadline) {
    AccountServiceProcess s({"--tls-cert", cert_, "--tls-key", key_, "--request-deadline-ms", "200"});
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(s.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This completes only the TCP connection; the service is now left waiting for the first TLS
    // message.
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Nothing sent: the service closes the connection (recv sees its end) long before the bound.
    pollfd p{fd, POLLIN, 0};
    // A closed connection counts as readable, so poll returns 1 soon after the 200 ms deadline; 0
    // would mean that 15 seconds passed with the connection still open.
    ASSERT_EQ(::poll(&p, 1, 15'000), 1);
    char byte;
    // Zero is an orderly close. A byte sent first would give 1, and a reset -1.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
    ::close(fd);
}

TEST_F(ServiceTls, RefusesToStartWithoutWhatItNeeds) {
    const fs::path other_cert = dir_ / "other-cert.pem", other_key = dir_ / "other-key.pem";
    // A second pair that is sound in itself, so the mixed case below can fail only because key and
    // certificate don't belong together.
    make_certificate(other_cert, other_key);
    const std::vector<std::vector<std::string>> cases = {
        {"--listen", "0.0.0.0"},  // plain HTTP beyond loopback
        {"--listen", "::"},
        {"--listen", "class-room"},
        {"--tls-cert", cert_},  // a certificate without its key
        {"--tls-key", key_},
        {"--tls-cert", cert_, "--tls-key", other_key.string()},  // a key of another certificate
        {"--tls-cert", (dir_ / "missing.pem").string(), "--tls-key", key_},
        {"--tls-cert", key_, "--tls-key", key_},  // a key where the certificate goes
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        // The braces matter: with parentheses the statement would declare a variable named args
        // instead of starting a service with these arguments.
        EXPECT_THROW(AccountServiceProcess{args}, std::runtime_error);
    }
}

TEST_F(ServiceTls, LoopbackNeedsNoTls) {
    for (const char* address : {"127.0.0.1", "127.0.0.2"}) {
        SCOPED_TRACE(address);
        AccountServiceProcess s({"--listen", address, "--account", "demo:pw"});
        HttpClient client;
        EXPECT_EQ(login(client, std::string("http://") + address + ":" + std::to_string(s.port())), 100);
    }
}

}  // namespace
}  // namespace quorin
