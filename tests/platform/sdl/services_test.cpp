// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/core/application.h"
#include "platform/core/screen.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "tests/support/temp_dir.h"

using namespace quorin;
using namespace quorin::sdl;

// A link planted under the old fixed temporary name, or under the picture's own name, is never
// written through: its target keeps its contents and the picture is a file of its own.
TEST(Services, PicturesAreNeverWrittenThroughALink) {
    quorin::test_support::TempDir dir;
    const std::filesystem::path victim = dir.path() / "victim", shot = dir.path() / "Screenshot.png";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, dir.path() / "Screenshot.png.part");
    // Two rows of three RGBA pixels, 4 * 3 * 2 = 24 bytes, so the row length passed below is 3 * 4
    // = 12.
    const std::vector<std::uint8_t> rgba(4 * 3 * 2, 200);
    std::string error;
    ASSERT_TRUE(save_picture(shot, rgba.data(), 3, 2, 12, error)) << error;
    EXPECT_EQ(quorin::test_support::read_file(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    // The second half puts the link at the final name itself. Saving has to replace the link, not
    // follow it to the victim.
    std::filesystem::remove(shot);
    std::filesystem::create_symlink(victim, shot);
    ASSERT_TRUE(save_picture(shot, rgba.data(), 3, 2, 12, error)) << error;
    EXPECT_EQ(quorin::test_support::read_file(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    // Loading the file again shows that a readable picture took the link's place, not just any
    // regular file.
    SDL_Surface* back = IMG_Load(shot.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 3);
    SDL_FreeSurface(back);
}

// An address needs one of the schemes http, https or file, in upper or lower case, with something
// after it: a bare https: is refused. The drive letter of a Windows path also ends in a colon, but
// must not pass for a scheme.
TEST(Services, OnlyWebAndFileAddressesAreOpened) {
    struct Case {
        const char* url;
        bool open;
    } cases[] = {
        {"https://example.org/", true},
        {"http://127.0.0.1:8765/x", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///tmp/Quorinvideo.mp4", true},
        {"C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\tabtip.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https:", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(url_may_open(c.url), c.open) << c.url;
}

// Runs a window application on top of a headless harness. The window is built from the harness's
// engine and declared after it, so it goes first at the end; the pointer also lets a test drop it
// early.
struct WindowServices : ::testing::Test {
    Harness h{{{"blank", [](Scene& s) { s.create_canvas(); }}}, 1};
    std::unique_ptr<WindowApp> w;
    void SetUp() override {
        // Set before the window exists, so the tests can tell that the value is carried over to
        // the service the window installs.
        h.engine().services().get<Application>().set_data_dir("/data/here");
        w = std::make_unique<WindowApp>(h.engine(), WindowOptions{});
        ASSERT_TRUE(h.load("blank"));
    }
};

TEST_F(WindowServices, TheApplicationRefusesProgramsAndKeepsTheDataDirectory) {
    Application& app = h.engine().services().get<Application>();
    EXPECT_EQ(app.data_dir(), "/data/here");
    app.open_url("C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\tabtip.exe");
    // An assertion, because back() on an empty log would be undefined.
    ASSERT_FALSE(h.engine().log().lines().empty());
    EXPECT_NE(h.engine().log().lines().back().find("not opening"), std::string::npos);
    EXPECT_EQ(Application::product_name(), setting("QUORIN_PRODUCT_NAME"));
    EXPECT_FALSE(Application::version().empty());
}

// The first frame shows that text input is off until someone asks; the request is then in effect
// by the end of the next frame.
TEST_F(WindowServices, TheKeyboardRequestStartsTextInput) {
    w->frame(1.0 / 60);
    EXPECT_FALSE(SDL_IsTextInputActive());
    h.engine().services().get<Application>().show_on_screen_keyboard();
    w->frame(1.0 / 60);
    EXPECT_TRUE(SDL_IsTextInputActive());
}

// Both changes act at once, with no frame run in between. SDL 2 keeps the screen saver off by
// default, so the first check also covers that it was allowed again at the start.
TEST_F(WindowServices, NeverSleepKeepsTheScreenSaverOff) {
    Screen& screen = h.engine().services().get<Screen>();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    screen.set_sleep_timeout(Screen::kNeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    screen.set_sleep_timeout(Screen::kSystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowServices, SetResolutionResizesTheWindowAndQuitEndsTheLoop) {
    h.engine().services().get<Screen>().set_resolution(960, 540, false);
    EXPECT_EQ(h.engine().screen().width, 960);
    EXPECT_EQ(h.engine().screen().height, 540);
    h.engine().services().get<Application>().quit();
    // frame() tells the caller whether to go on, so false after quit() is what ends a loop around
    // it.
    EXPECT_FALSE(w->frame(1.0 / 60));
}

TEST_F(WindowServices, TheFrameTapSeesEveryDrawnFrame) {
    Screen& screen = h.engine().services().get<Screen>();
    int frames = 0, width = 0;
    screen.set_frame_tap([&](const std::uint8_t*, int w_, int, int) {
        ++frames;
        width = w_;
    });
    for (int i = 0; i < 3; ++i) w->frame(1.0 / 60);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(width, 1280);
    // The tap refers to local variables of this test, while the window lives until the fixture is
    // torn down, so it is removed before they go.
    screen.set_frame_tap({});
}

TEST_F(WindowServices, LeavingTheWindowRestoresTheHeadlessServices) {
    // The service is looked up only after the window is gone, since the window had put its own in
    // that place. The directory set in SetUp has to survive the change back as well.
    w.reset();
    Application& app = h.engine().services().get<Application>();
    EXPECT_EQ(dynamic_cast<SdlApplication*>(&app), nullptr);
    EXPECT_EQ(app.data_dir(), "/data/here");
}
