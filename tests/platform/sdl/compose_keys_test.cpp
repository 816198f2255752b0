// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/sdl/compose_keys.h"

using quorin::sdl::ComposeKeys;

namespace {
// X keysyms.
constexpr std::uint32_t kDeadAcute = 0xfe51, kMulti = 0xff20, kShift = 0xffe1, kBackSpace = 0xff08;
// Latin-1 keysyms equal their character codes. The cast stops a negative char from being
// sign-extended into a huge value.
constexpr std::uint32_t key(char c) { return static_cast<unsigned char>(c); }

// One key press and the answer wanted from feed(): whether the key's own text is withheld, and
// what is typed in its place, empty for nothing.
struct Step {
    std::uint32_t keysym;
    bool swallow;
    const char* text;
};
// The steps share one ComposeKeys, so a sequence begun in one step is still open in the next.
// Failures name the step, counted from 0.
void expect_steps(ComposeKeys& keys, std::initializer_list<Step> steps) {
    int i = 0;
    for (const Step& s : steps) {
        ComposeKeys::Result r = keys.feed(s.keysym);
        EXPECT_EQ(r.swallow, s.swallow) << "key " << i;
        EXPECT_EQ(r.text, s.text) << "key " << i;
        ++i;
    }
}
}  // namespace

TEST(ComposeKeys, WithoutATableEveryKeyPasses) {
    ComposeKeys keys;
    EXPECT_FALSE(keys.loaded());
    // With no table loaded even a dead key must pass, or it would be lost without starting
    // anything.
    expect_steps(keys, {{kDeadAcute, false, ""}, {key('e'), false, ""}});
}

TEST(ComposeKeys, SequencesTypeTheirCharacterAndSwallowTheirKeys) {
    ComposeKeys keys;
    // The text has the form of an X Compose file, one sequence a line, with the results given as
    // UTF-8 bytes.
    ASSERT_TRUE(keys.load_text("<dead_acute> <e> : \"\xC3\xA9\"\n<Multi_key> <a> <e> : \"\xC3\xA6\"\n"));
    expect_steps(keys, {
                           {key('x'), false, ""},                 // not in a sequence: its own text
                           {kDeadAcute, true, ""},                // waits for the next key
                           {kShift, false, ""},                   // modifiers leave a sequence open
                           {key('e'), true, "\xC3\xA9"},          // e-acute instead of e
                           {kMulti, true, ""},
                           {key('a'), true, ""},
                           {key('e'), true, "\xC3\xA6"},          // ae
                           {kDeadAcute, true, ""},
                           {key('q'), true, ""},                  // no such sequence: dropped
                           {key('q'), false, ""},                 // and typing goes on
                           {kBackSpace, false, ""},
                       });
}

TEST(ComposeKeys, TheLocaleTableHasTheUsualDeadKeys) {
    ComposeKeys keys;
    ASSERT_TRUE(keys.load_locale("en_US.UTF-8"));
    // The second e comes after a finished sequence and must pass as an ordinary key, which shows
    // that the state was reset.
    expect_steps(keys, {{kDeadAcute, true, ""}, {key('e'), true, "\xC3\xA9"}, {key('e'), false, ""}});
}
