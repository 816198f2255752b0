// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/ui/text.h"
#include "shell/app_identifier.h"
#include "shell/open_url.h"
#include "shell/process_star.h"
#include "shell/sleep_never.h"
#include "tests/shell/shell_test_util.h"

using namespace quorin;
using namespace quorin::shell;
using shell_test::EnvGuard;

namespace {

// Checks the small shell components, each in a scene of one object: opening a web address, keeping
// the screen awake, quitting, and showing the product and version. Their effects are read from the
// engine's services, its log or the text on the object. Address, product name and version are
// passed in environment variables, so the guards are made before the harness and last until the
// test ends, when the old values return. An address case pairs the text with whether it should be
// opened.
struct OpenCase {
    const char* url;
    bool opened;
};

// GoogleTest finds this function by its name and signature when it prints a parameter; without it
// a failed case would be shown as the raw bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << (c.opened ? "opens " : "refuses ") << c.url; }

class OpenUrl : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenUrl, OpensOnlyWebAddresses) {
    EnvGuard site("QUORIN_WEBSITE_URL", GetParam().url);
    Harness h = shell_test::one_scene([](Scene& s) { s.create("Site").add<Open_url>(); });
    ASSERT_TRUE(h.load("test"));
    h.get<Open_url>("Site").Enter();
    const auto& opened = h.engine().services().get<Application>().opened_urls();
    const auto& log = h.engine().log().lines();
    if (GetParam().opened) {
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().url});
        EXPECT_TRUE(log.empty());
    } else {
        EXPECT_TRUE(opened.empty());
        // A refusal is not silent: it leaves exactly one line, which names the schemes that are
        // allowed.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("http or https"), std::string::npos) << log[0];
    }
}

// The refused ones differ in what is wrong: no scheme or another one, no host after the scheme, or
// a space or line break inside. A scheme in capitals is accepted, and the address is expected to
// arrive exactly as given.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrl,
                         ::testing::Values(OpenCase{"https://example.org/", true},
                                           OpenCase{"http://127.0.0.1:8080/home?a=1", true},
                                           OpenCase{"HTTPS://Example.org", true},
                                           OpenCase{"", false},
                                           OpenCase{"example.org", false},
                                           OpenCase{"ftp://example.org/", false},
                                           OpenCase{"file:///etc/passwd", false},
                                           OpenCase{"javascript:alert(1)", false},
                                           OpenCase{"https://", false},
                                           OpenCase{"https:///path", false},
                                           OpenCase{"https://example.org/a b", false},
                                           OpenCase{"https://example.org/\n--flag", false}));

TEST(SleepNever, KeepsTheScreenAwakeOnceCreated) {
    Harness h = shell_test::one_scene([](Scene& s) { s.create("Shell").add<SleepNever>(); });
    // Read before the load as well, so that the change to kNeverSleep can be put down to the
    // loaded scene.
    EXPECT_EQ(h.engine().services().get<Screen>().sleep_timeout(), Screen::kSystemSetting);
    ASSERT_TRUE(h.load("test"));
    EXPECT_EQ(h.engine().services().get<Screen>().sleep_timeout(), Screen::kNeverSleep);
}

TEST(ProcessStar, QuitsTheApplication) {
    Harness h = shell_test::one_scene([](Scene& s) { s.create("Quit").add<ProcessStar>(); });
    ASSERT_TRUE(h.load("test"));
    EXPECT_FALSE(h.engine().services().get<Application>().quit_requested());
    h.get<ProcessStar>("Quit").ProcessStart();
    EXPECT_TRUE(h.engine().services().get<Application>().quit_requested());
}

TEST(APPidentifier, ProductTwoSpacesVersion) {
    EnvGuard name("QUORIN_PRODUCT_NAME", "Quorin ABC");
    EnvGuard version("QUORIN_VERSION", "2.3.4");
    Harness h = shell_test::one_scene([](Scene& s) {
        SceneObject& line = s.create("Line");
        // The old text is there to be replaced, which shows that the component writes the line
        // itself once the scene is loaded.
        line.add<Text>().set_text("old");
        line.add<APPidentifier>().identifiertext = line.require<Text>();
    });
    ASSERT_TRUE(h.load("test"));
    EXPECT_EQ(h.get<Text>("Line").text(), "Quorin ABC  2.3.4");
}

}  // namespace
