// SPDX-License-Identifier: Apache-2.0
#pragma once
// Message digests (libmd, light enough to load at start), as lowercase hexadecimal text.
#include <string>
#include <string_view>

namespace quorin {

// MD5 (RFC 1321) of the bytes: 32 lowercase hex digits. md5_hex("") is
// "d41d8cd98f00b204e9800998ecf8427e".
std::string md5_hex(std::string_view bytes);
// SHA-256 of the bytes: 64 lowercase hex digits.
std::string sha256_hex(std::string_view bytes);
// Lowercase hex of raw bytes.
std::string to_hex(std::string_view bytes);

}  // namespace quorin
