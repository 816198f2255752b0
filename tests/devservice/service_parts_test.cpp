// SPDX-License-Identifier: Apache-2.0
#include "devservice/account_service.h"
#include "devservice/password_hash.h"

#include <gtest/gtest.h>

namespace quorin::devservice {
namespace {

// Checks form decoding and secret hashing by calling the functions directly, without a running
// service.
TEST(ServiceParts, FormKeepsOrderAndDecodes) {
    // An encoded %2B stays a plus sign, while a bare + becomes a space like %20. A name without
    // "=" gets an empty value.
    const Fields form = parse_form("school=A%26B%3DC%2BD+E%20F&acc=%E5%B0%8F%E6%98%8E&uname=&bdate&phone=1&token=t");
    const Fields expected = {{"school", "A&B=C+D E F"}, {"acc", "小明"}, {"uname", ""},
                             {"bdate", ""}, {"phone", "1"}, {"token", "t"}};
    EXPECT_EQ(form, expected);
    EXPECT_TRUE(parse_form("").empty());
    // Empty pieces between separators are dropped.
    EXPECT_EQ(parse_form("&&a=1&").size(), 1u);
}

TEST(ServiceParts, SecretHashesAreSaltedAndVerify) {
    const std::string digest = login_digest("demo", "pw");
    EXPECT_EQ(digest.size(), 32u);
    const SecretHash a = hash_secret(digest, 1000), b = hash_secret(digest, 1000);
    // The same digest gets a new salt each time, so equal secrets can't be spotted by equal
    // hashes.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(verify_secret(digest, a));
    EXPECT_TRUE(verify_secret(digest, b));
    EXPECT_FALSE(verify_secret(login_digest("demo", "pW"), a));
    EXPECT_FALSE(verify_secret("", a));
    EXPECT_NE(login_digest("demo", "pw"), login_digest("other", "pw"));
}

}  // namespace
}  // namespace quorin::devservice
