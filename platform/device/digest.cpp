// SPDX-License-Identifier: Apache-2.0
#include "platform/device/digest.h"

#include <md5.h>
#include <sha2.h>

#include <cstdint>

namespace quorin {
namespace {

const std::uint8_t* bytes_of(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

template <std::size_t N>
std::string hex_of(const std::uint8_t (&digest)[N]) {
    return to_hex(std::string_view(reinterpret_cast<const char*>(digest), N));
}

}  // namespace

std::string to_hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // unsigned char keeps bytes from 0x80 up from becoming negative indexes. 0xaf gives 'a' from
    // the high half, then 'f'.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xf];
    }
    return hex;
}

std::string md5_hex(std::string_view bytes) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, bytes_of(bytes), bytes.size());
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    return hex_of(digest);
}

std::string sha256_hex(std::string_view bytes) {
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, bytes_of(bytes), bytes.size());
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &context);
    return hex_of(digest);
}

}  // namespace quorin
