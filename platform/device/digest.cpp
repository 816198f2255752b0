/*
 * Hashes a block of bytes in one OpenSSL call and writes the raw digest as lowercase hex.
 */
#include "platform/device/digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace quorin {
namespace {

std::string digest_hex(const EVP_MD* md, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // len receives the real digest size, 16 for MD5 and 32 for SHA-256, so the unused rest of out
    // is left out of the text.
    if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1)
        throw std::runtime_error("OpenSSL digest failed");
    return to_hex(std::string_view(reinterpret_cast<const char*>(out), len));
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

std::string md5_hex(std::string_view bytes) { return digest_hex(EVP_md5(), bytes); }
std::string sha256_hex(std::string_view bytes) { return digest_hex(EVP_sha256(), bytes); }

}  // namespace quorin
