// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "frame/exercise_frame.h"
#include "frame/touch_keyboard.h"
#include "platform/core/application.h"
#include "platform/testing/harness.h"

using namespace quorin;

namespace {
// Checks that the two touch keyboard components do no harm where the keyboard program and its
// library are absent. The tests call the components directly, then look at the engine log and at
// the URLs that the Application service recorded.
struct Keyboard : ::testing::Test {
    Harness h{{{"s", [](Scene& s) {
        s.create("k").add<frame::showkeyboard>();
        s.create("kb").add<frame::keyboard>();
    }}}};
    void SetUp() override {
        h.load("s");
        // Drops what loading logged, so that the exact count of lines below covers only the
        // keyboard calls.
        h.engine().log().take();
    }
};
}  // namespace

TEST_F(Keyboard, MissingProgramAndWindowLibraryAreLoggedNotThrown) {
    auto& k = h.get<frame::showkeyboard>("k");
    EXPECT_NO_THROW(k.ShowTouchKeyboard());
    EXPECT_NO_THROW(k.HideTouchKeyboard());
    auto lines = h.engine().log().take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("tabtip.exe"), std::string::npos);
    EXPECT_NE(lines[1].find("user32"), std::string::npos);
}

TEST_F(Keyboard, RequestOpensTheDoubledBackslashPath) {
    h.get<frame::keyboard>("kb").ShowShow();
    const auto& app = h.engine().services().get<Application>();
    ASSERT_EQ(app.opened_urls().size(), 1u);
    // Four backslashes in the literal are two in the string, so the expected path really contains
    // doubled separators.
    EXPECT_EQ(app.opened_urls()[0],
              "C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\ink\\\\tabtip.exe");
    EXPECT_EQ(app.keyboard_requests(), 1);
}
