// SPDX-License-Identifier: Apache-2.0
#pragma once
// Salted, slow hashes of login digests, and random tokens.
#include <string>
#include <string_view>

namespace quorin::devservice {

struct SecretHash {
    std::string salt;  // hex
    std::string hash;  // hex, PBKDF2-HMAC-SHA256
    int iterations = 0;
};

inline constexpr int default_hash_iterations = 100'000;

// The digest the login screen sends as "secret" for an account and password:
// MD5 hex of the UTF-8 text  account + ":" + password.
std::string login_digest(std::string_view account, std::string_view password);

SecretHash hash_secret(std::string_view secret, int iterations = default_hash_iterations);
// Constant-time comparison of the recomputed hash.
bool verify_secret(std::string_view secret, const SecretHash& stored);

// 32 random bytes as 64 hex digits.
std::string random_token();

}  // namespace quorin::devservice
