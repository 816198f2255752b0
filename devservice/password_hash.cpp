// SPDX-License-Identifier: Apache-2.0
#include "devservice/password_hash.h"

#include "platform/device/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace quorin::devservice {
namespace {

std::string random_bytes(std::size_t n) {
    std::string out(n, '\0');
    // out is still all zeros here, so a failure must throw rather than return a predictable salt
    // or token.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("no random bytes from OpenSSL");
    return out;
}

std::string from_hex(const std::string& hex) {
    std::string out;
    // Two digits make one byte, "0a" giving 10; an odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string pbkdf2(std::string_view secret, const std::string& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

}  // namespace

std::string login_digest(std::string_view account, std::string_view password) {
    std::string text(account);
    text += ':';
    text += password;
    return md5_hex(text);
}

SecretHash hash_secret(std::string_view secret, int iterations) {
    const std::string salt = random_bytes(16);
    return {to_hex(salt), to_hex(pbkdf2(secret, salt, iterations)), iterations};
}

bool verify_secret(std::string_view secret, const SecretHash& stored) {
    // A default-constructed SecretHash has zero iterations and so matches no secret.
    if (stored.iterations <= 0) return false;
    const std::string expected = from_hex(stored.hash);
    const std::string actual = pbkdf2(secret, from_hex(stored.salt), stored.iterations);
    // The sizes are compared first because CRYPTO_memcmp reads actual.size() bytes, 32 here, from
    // both strings.
    return expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

std::string random_token() { return to_hex(random_bytes(32)); }

}  // namespace quorin::devservice
