// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/ascii.h"
#include "platform/core/parse_int.h"
#include "platform/core/utf8.h"

using namespace quorin;

// Checks the small text helpers: walking and decoding UTF-8 by byte offset, changing the case of
// ASCII letters, and reading whole strings as integers. Malformed input has a defined result in
// each: broken UTF-8 still splits into pieces or decodes to U+FFFD, non-ASCII bytes pass through
// the case functions, and a bad number gives an empty result.
TEST(Utf8, StepsOverWholeCodePoints) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e-acute, euro, emoji
    // The characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 3 and 6 and the text ends at
    // 10.
    EXPECT_EQ(utf8_next(text, 0), 1u);
    EXPECT_EQ(utf8_next(text, 1), 3u);
    EXPECT_EQ(utf8_next(text, 3), 6u);
    EXPECT_EQ(utf8_next(text, 6), 10u);
    EXPECT_EQ(utf8_previous(text, 10), 6u);
    EXPECT_EQ(utf8_previous(text, 3), 1u);
    EXPECT_EQ(utf8_previous(text, 1), 0u);
    EXPECT_EQ(utf8_previous(text, 0), 0u);
    EXPECT_EQ(utf8_length(text), 4u);
    EXPECT_EQ(utf8_chars(text), (std::vector<std::string>{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}));
}

TEST(Utf8, DecodesCodePointsAndMarksMalformedOnes) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a, e-acute, zhong, emoji
    EXPECT_EQ(utf8_code_point(text, 0), U'a');
    EXPECT_EQ(utf8_code_point(text, 1), U'\u00E9');
    EXPECT_EQ(utf8_code_point(text, 3), U'\u4E2D');
    EXPECT_EQ(utf8_code_point(text, 6), U'\U0001F600');
    // A stray continuation byte, a lead byte cut short and one with an extra byte after it.
    for (const std::string bad : {"\x80", "\xE4\xB8", "a\x80"})
        EXPECT_EQ(utf8_code_point(bad, 0), U'\uFFFD') << bad;
}

TEST(Utf8, StrayContinuationBytesStayWithTheCodePointBefore) {
    // Two literals, because a hex escape would take the following a as another digit.
    const std::string text = "\x80" "a\x80";
    EXPECT_EQ(utf8_chars(text), (std::vector<std::string>{"\x80", "a\x80"}));
    // The leading stray byte forms a piece of its own but is not counted as a character.
    EXPECT_EQ(utf8_length(text), 1u);
    EXPECT_TRUE(utf8_chars("").empty());
}

// The signs @ [ ` { are the direct neighbours of the letter ranges and catch an off-by-one bound.
TEST(Ascii, ChangesOnlyLatinLetters) {
    EXPECT_EQ(ascii_lower("AbZ@[`{09\xC3\x89"), "abz@[`{09\xC3\x89");
    EXPECT_EQ(ascii_upper("aBz@[`{09\xC3\xA9"), "ABZ@[`{09\xC3\xA9");
}

TEST(ParseInt, WholeTextInRange) {
    EXPECT_EQ(parse_int<std::int64_t>("5250082658427387904"), 5250082658427387904);
    EXPECT_EQ(parse_int<std::int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parse_int<std::int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(parse_int<int>("007"), 7);
    for (const char* bad : {"", "-", "abc", "1.5", " 1", "1 ", "+1", "9223372036854775808", "0x10"})
        EXPECT_FALSE(parse_int<std::int64_t>(bad)) << bad;
    EXPECT_FALSE(parse_int<std::int32_t>("2147483648"));
    // A minus sign must fail for an unsigned type, not wrap to a huge value.
    EXPECT_FALSE(parse_int<std::size_t>("-1"));
}
