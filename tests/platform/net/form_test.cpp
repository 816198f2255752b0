// SPDX-License-Identifier: Apache-2.0
#include "platform/net/form.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// Pins down the form encoding: fields keep the order they were added in, and reserved bytes in
// names and values become capital percent codes.
TEST(Form, KeepsFieldOrderAndEncodesSpecialCharacters) {
    Form form;
    form.add("school", "a&b=c+d e").add("acc", "\"q'uote\"").add("uname", "小明").add("empty", "");
    EXPECT_EQ(form.encoded(),
              "school=a%26b%3Dc%2Bd%20e&acc=%22q%27uote%22&uname=%E5%B0%8F%E6%98%8E&empty=");
}

TEST(Form, EncodesNamesAndLeavesUnreservedAlone) {
    Form form;
    form.add("a b", "AZaz09-._~").add("x", "%/?#");
    EXPECT_EQ(form.encoded(), "a%20b=AZaz09-._~&x=%25%2F%3F%23");
}

TEST(Form, EveryByteOutsideTheUnreservedSetIsEncodedInCapitals) {
    // The explicit length of 8 keeps the leading zero byte, which would otherwise end the string
    // at once.
    EXPECT_EQ(url_encode(std::string("\0\x01\x7f\x80\xff \n+", 8)), "%00%01%7F%80%FF%20%0A%2B");
}

TEST(Form, EmptyFormIsEmptyBody) { EXPECT_EQ(Form().encoded(), ""); }

}  // namespace
}  // namespace quorin
