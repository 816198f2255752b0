// SPDX-License-Identifier: Apache-2.0
#include "platform/device/digest.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// Compares the MD5 and SHA-256 hex digests with known values, for empty, short and multi-block
// input.
TEST(Digest, Md5KnownValues) {
    EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5_hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5_hex("小明"), md5_hex("\xe5\xb0\x8f\xe6\x98\x8e"));  // UTF-8 bytes as given
    // The explicit length keeps the zero byte and the b, which a plain C string would cut off.
    EXPECT_EQ(md5_hex(std::string("a\0b", 3)).size(), 32u);
    EXPECT_NE(md5_hex(std::string("a\0b", 3)), md5_hex("a"));
}

// The long text has 56 bytes. The marker byte and the 8-byte length make 65, one more than a
// 64-byte block holds.
TEST(Digest, Sha256KnownValues) {
    EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks: the padding goes into a block of its own.
    EXPECT_EQ(sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256_hex(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(Digest, Md5OfLongInput) {
    // 1000 bytes are 15 full blocks and 40 bytes more.
    EXPECT_EQ(md5_hex(std::string(1000, 'a')), "cabe45dcc9ae5b66ba86600cca6b8ba8");
}

}  // namespace
}  // namespace quorin
