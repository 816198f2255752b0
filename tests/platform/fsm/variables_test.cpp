// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/fsm/variables.h"

namespace quorin {
namespace {

// The first set() fixes the kind; later ones are converted to it or refused with false. Numbers
// convert just when nothing is lost: 2.0 fits an int, 2.5 does not.
TEST(FsmVariables, KeepTheKindTheyWereDeclaredWith) {
    struct Case {
        FsmValue declared;
        FsmValue assigned;
        std::optional<FsmValue> result;  // nullopt: refused, the old value stays
    };
    const Case cases[] = {
        {true, 0, false},
        {true, std::string("1"), true},
        {true, std::string("yes"), std::nullopt},
        {1, 2.0f, 2},
        {1, 2.5f, std::nullopt},
        {1, std::string("42"), 42},
        {1, std::string("4e10"), std::nullopt},
        {1, std::string(""), std::nullopt},
        {1.5f, 3, 3.0f},
        {1.5f, std::string("abc"), std::nullopt},
        {std::string("t"), 12, std::string("12")},
        {std::string("t"), true, std::string("true")},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, because x would otherwise keep the kind of the previous
        // one.
        Variables v;
        ASSERT_TRUE(v.set("x", c.declared));
        EXPECT_EQ(v.set("x", c.assigned), c.result.has_value());
        // After a refusal the declared value must still be there, not a default.
        EXPECT_EQ(*v.get("x"), c.result ? *c.result : c.declared);
    }
}

// Typed reads do not convert: a bool read as text gives the caller's fallback, and a text read as
// bool gives false.
TEST(FsmVariables, TypedReadsFallBackForAbsentOrOtherKinds) {
    Variables v;
    v.set("flag", true);
    v.set("name", FsmValue(std::string("demo")));
    EXPECT_TRUE(v.get_bool("flag"));
    EXPECT_EQ(v.get_text("name"), "demo");
    EXPECT_EQ(v.get_text("flag", "fallback"), "fallback");
    EXPECT_EQ(v.get_int("missing", 7), 7);
    EXPECT_FALSE(v.get_bool("name"));
}

TEST(FsmVariables, WordsForTheDriver) {
    EXPECT_EQ(infer_value("true"), FsmValue(true));
    EXPECT_EQ(infer_value("12"), FsmValue(12));
    EXPECT_EQ(infer_value("1.5"), FsmValue(1.5f));
    EXPECT_EQ(infer_value("abc"), FsmValue(std::string("abc")));
    // The existing value decides how the word is read, so "007" keeps its zeros for a text, and a
    // word that does not fit a number gives nullopt.
    const FsmValue text = std::string("x"), number = 1;
    EXPECT_EQ(parse_like("007", &text), FsmValue(std::string("007")));  // a text stays as typed
    EXPECT_EQ(parse_like("7", &number), FsmValue(7));
    EXPECT_EQ(parse_like("seven", &number), std::nullopt);
}

}  // namespace
}  // namespace quorin
