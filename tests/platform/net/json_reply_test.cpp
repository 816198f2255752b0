// SPDX-License-Identifier: Apache-2.0
#include "platform/net/json_reply.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// Checks how a reply's JSON is turned into values. parse_object() accepts one whole object and
// nothing else, read_code() takes the code from it as a number or as text, and fill_record()
// copies named fields into a struct while leaving the defaults of those it cannot fill.
TEST(JsonReply, OnlyObjectsParse) {
    EXPECT_TRUE(parse_object(R"({"code":"100"})"));
    EXPECT_TRUE(parse_object("{}"));
    for (const char* body : {"", "<html><body>502 Bad Gateway</body></html>", R"({"code":"10)",
                             "[1,2]", "\"text\"", "100", "null", "{} trailing"})
        EXPECT_FALSE(parse_object(body)) << body;
}

TEST(JsonReply, CodeAsNumberOrDigits) {
    struct Case { const char* body; std::optional<std::int32_t> code; };
    // The limits are those of a signed 32-bit number: 2147483647 passes and 2147483648 does not.
    // 4294967396 is 2^32 + 100, so a careless cut to 32 bits would turn it into a believable 100.
    // Text must consist of the number alone, with no spaces or plus sign, and 100.0 is refused
    // although its value is whole.
    const Case cases[] = {
        {R"({"code":100})", 100},          {R"({"code":"100"})", 100},
        {R"({"code":"421"})", 421},        {R"({"code":0})", 0},
        {R"({"code":-1})", -1},            {R"({"code":"2147483647"})", 2147483647},
        {R"({"code":1.5})", std::nullopt}, {R"({"code":100.0})", std::nullopt},
        {R"({"code":"abc"})", std::nullopt}, {R"({"code":null})", std::nullopt},
        {R"({"token":"t"})", std::nullopt}, {R"({"code":""})", std::nullopt},
        {R"({"code":" 100"})", std::nullopt}, {R"({"code":"100 "})", std::nullopt},
        {R"({"code":"2147483648"})", std::nullopt}, {R"({"code":4294967396})", std::nullopt},
        {R"({"code":true})", std::nullopt}, {R"({"code":{"v":1}})", std::nullopt},
        {R"({"code":["100"]})", std::nullopt}, {R"({"code":"+100"})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto object = parse_object(c.body);
        ASSERT_TRUE(object) << c.body;
        EXPECT_EQ(read_code(*object), c.code) << c.body;
    }
}

struct Inner { std::string phone = "none"; };
// The default "keep" shows whether a field was left untouched.
struct Reply {
    std::string code;
    std::string token = "keep";
    std::string acc;
    Inner data;
};

TEST(JsonReply, FillsRecordsByKeyAndKeepsDefaults) {
    const auto object = parse_object(R"({"code":100,"acc":"小明","extra":1,"data":{"phone":"0912"}})");
    ASSERT_TRUE(object);
    Reply r;
    fill_record(*object, r, {{"code", &Reply::code}, {"token", &Reply::token}, {"acc", &Reply::acc}});
    if (const auto* data = child_object(*object, "data")) fill_record(*data, r.data, {{"phone", &Inner::phone}});
    // The code was sent as a number and still lands in a string field.
    EXPECT_EQ(r.code, "100");
    EXPECT_EQ(r.token, "keep");
    EXPECT_EQ(r.acc, "小明");
    EXPECT_EQ(r.data.phone, "0912");
}

TEST(JsonReply, NullAndStructuredValuesLeaveDefaults) {
    // Null and an array cannot fill a text field, and the text under "data" is no child object, so
    // child_object() gives null.
    const auto object = parse_object(R"({"token":null,"acc":[1],"data":"flat"})");
    ASSERT_TRUE(object);
    Reply r;
    fill_record(*object, r, {{"token", &Reply::token}, {"acc", &Reply::acc}});
    EXPECT_EQ(r.token, "keep");
    EXPECT_EQ(r.acc, "");
    EXPECT_EQ(child_object(*object, "data"), nullptr);
}

}  // namespace
}  // namespace quorin
