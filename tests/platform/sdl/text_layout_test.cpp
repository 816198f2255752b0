// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/utf8.h"
#include "platform/sdl/text_layout.h"

using namespace quorin::sdl;

namespace {
// Every code point is `size` pixels wide; lines are `size` apart.
TextMetrics mono() {
    TextMetrics m;
    m.width = [](const std::string& s, int size) { return static_cast<int>(quorin::utf8_length(s)) * size; };
    m.line_height = [](int size) { return size; };
    return m;
}
}  // namespace

TEST(TextLayout, WrapsAtWordsBreaksAndInsideLongWords) {
    auto m = mono();
    using V = std::vector<std::string>;
    EXPECT_EQ(wrap_lines("the cat sat", 10, 75, m), (V{"the cat", "sat"}));
    EXPECT_EQ(wrap_lines("one\ntwo", 10, 1000, m), (V{"one", "two"}));
    EXPECT_EQ(wrap_lines("abcdefgh", 10, 30, m), (V{"abc", "def", "gh"}));
    EXPECT_EQ(wrap_lines("對對看：點選", 10, 40, m), (V{"對對看：", "點選"})) << "Chinese breaks between characters";
    EXPECT_EQ(wrap_lines("", 10, 40, m), (V{""}));
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    auto m = mono();
    // "A" alone: as large as the box allows, never beyond max.
    EXPECT_EQ(best_fit_size("A", 10, 150, 230, 230, 1, m), 150);
    EXPECT_EQ(best_fit_size("A", 10, 300, 230, 200, 1, m), 200);
    // Two words: 100 wide fits "ab" per line at 50 with two lines in 100 high.
    EXPECT_EQ(best_fit_size("ab cd", 1, 100, 100, 100, 1, m), 50);
    // Nothing fits: the minimum.
    EXPECT_EQ(best_fit_size("abcdefghij", 20, 40, 50, 10, 1, m), 20);
}

TEST(TextLayout, BlockHeightCountsLineSpacing) {
    auto m = mono();
    Block b = layout_block("a b c", 10, 10, 1.5f, m);
    EXPECT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.height, 10 + 30);
    EXPECT_EQ(b.width, 10);
}
