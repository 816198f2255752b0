// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sdl/font_set.h"
#include "platform/testing/harness.h"

using namespace quorin;

namespace {
const std::string kChinese = "Noto Sans CJK TC";

struct Fonts : ::testing::Test {
    Log log;
    sdl::FontSet fonts{Harness::default_asset_root() / "Fonts", log};
};
}  // namespace

TEST_F(Fonts, TheChineseFaceIsOpenedOnlyForAChineseCharacter) {
    EXPECT_EQ(fonts.family_for("Andika", FontStyle::normal, "Apple"), "Andika");
    EXPECT_EQ(fonts.family_for("Andika", FontStyle::normal, "caf\xC3\xA9"), "Andika");  // Andika has it
    EXPECT_FALSE(fonts.opened(kChinese));
    // A Chinese name typed into a field in the beginner's font is drawn in the face that has it.
    EXPECT_EQ(fonts.family_for("Andika", FontStyle::normal, "Amy \xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"), kChinese);
    EXPECT_EQ(fonts.family_for("Andika", FontStyle::bold, "\xE7\x8E\x8B"), kChinese);
    EXPECT_TRUE(fonts.opened(kChinese));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Fonts, AFamilyKeepsTheTextsItCanDraw) {
    EXPECT_EQ(fonts.family_for(kChinese, FontStyle::normal, "\xE7\x99\xBB\xE5\x85\xA5 Log in"), kChinese);
    EXPECT_EQ(fonts.family_for(kChinese, FontStyle::normal, "Log in"), kChinese);
    // A character no face has stays with the asked family (its missing-glyph box shows).
    EXPECT_EQ(fonts.family_for("Andika", FontStyle::normal, "\xF3\xB0\x80\x80"), "Andika");
}
