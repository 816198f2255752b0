/*
 * Compares the MD5 and SHA-256 helpers with known digests and checks that they hash the input's
 * bytes as given.
 */
#include "platform/device/digest.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

TEST(Digest, Md5KnownValues) {
    EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5_hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5_hex("小明"), md5_hex("\xe5\xb0\x8f\xe6\x98\x8e"));  // UTF-8 bytes as given
    // The explicit length keeps the embedded NUL and "b" in the input; without it the string would
    // end at "a".
    EXPECT_EQ(md5_hex(std::string("a\0b", 3)).size(), 32u);
    EXPECT_NE(md5_hex(std::string("a\0b", 3)), md5_hex("a"));
}

TEST(Digest, Sha256KnownValue) {
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace quorin
