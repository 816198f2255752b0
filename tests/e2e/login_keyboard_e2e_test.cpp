// SPDX-License-Identifier: Apache-2.0
// The account screens' entry boxes on a touch screen alone: a touch brings up the on-screen
// keyboard with a row of digits (and a "/" for the birthday), so a parent can type an account,
// a password and a date; the keys of a password are not said aloud; an exercise's blank keeps
// the letters-only keyboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

void tap_keys(DriverProcess& app, const std::string& keys) {
    for (char c : keys) {
        const std::string key =
            c == '/' ? "Key_Slash" : std::string("Key_") + static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ASSERT_TRUE(app.cmd({"tap", key})["delivered"]) << key << ": " << app.last_line();
    }
}

TEST(LoginKeyboardE2E, AccountAndPasswordAreTypedOnTheKeysAlone) {
    DriverProcess app({"--scene", "login"});
    EXPECT_FALSE(app.send("keyboard")["value"]["shown"]);
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Account"))["ok"]) << app.last_line();
    json k = app.send("keyboard")["value"];
    ASSERT_TRUE(k["shown"]) << app.last_line();
    EXPECT_FALSE(k["capitals"]) << "an account name starts in small letters";
    for (int d = 0; d <= 9; ++d) {
        json key = app.cmd({"get", "Key_" + std::to_string(d)});
        EXPECT_TRUE(key["active_in_hierarchy"]) << d;
        EXPECT_GE(std::min(key["screen_rect"][2].get<double>(), key["screen_rect"][3].get<double>()), 100 * 1080 / 1080.0);
    }
    app.send("sounds");
    tap_keys(app, "demo42");
    EXPECT_EQ(app.send("get Account")["input"]["text"], "demo42");
    EXPECT_FALSE(app.send("sounds")["played"].empty()) << "the letters of an account are said";
    // The entry box stays in sight above the keys.
    json box = app.send("get Account")["screen_rect"];
    json panel = app.send("get KeyboardPanel")["screen_rect"];
    EXPECT_LE(box[1].get<double>() + box[3].get<double>(), panel[1].get<double>());
    EXPECT_GE(box[1].get<double>(), 0);

    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Password"))["ok"]) << app.last_line();
    ASSERT_TRUE(app.send("keyboard")["value"]["shown"]);
    tap_keys(app, "abc123");
    EXPECT_EQ(app.send("get Password")["input"]["text"], "abc123");
    EXPECT_EQ(app.send("sounds")["played"], json::array()) << "a password is not said aloud";
    ASSERT_TRUE(app.cmd({"tap", "Key_Delete"})["delivered"]);
    EXPECT_EQ(app.send("get Password")["input"]["text"], "abc12");
    ASSERT_TRUE(app.cmd({"tap", "Key_Done"})["delivered"]);
    EXPECT_FALSE(app.send("keyboard")["value"]["shown"]);
}

TEST(LoginKeyboardE2E, TheProfileBoxesTakeDigitsAndABlankKeepsLettersOnly) {
    DriverProcess app({"--scene", "register"});
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Phone"))["ok"]) << app.last_line();
    ASSERT_TRUE(app.send("keyboard")["value"]["shown"]) << app.last_line();
    tap_keys(app, "0912");
    EXPECT_EQ(app.send("get Phone")["input"]["text"], "0912");
    EXPECT_FALSE(app.send("get Key_Slash")["active_in_hierarchy"]) << "a phone number has no /";
    EXPECT_FALSE(app.cmd({"tap", "Key_Slash"})["delivered"]);
    EXPECT_EQ(app.send("get Phone")["input"]["text"], "0912");
    // The birthday is a date, "2018/05/20": its keyboard has the "/" beside the digits.
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Birthday"))["ok"]) << app.last_line();
    ASSERT_TRUE(app.send("keyboard")["value"]["shown"]) << app.last_line();
    json slash = app.send("get Key_Slash");
    EXPECT_TRUE(slash["active_in_hierarchy"]);
    EXPECT_GE(std::min(slash["screen_rect"][2].get<double>(), slash["screen_rect"][3].get<double>()), 100.0);
    tap_keys(app, "2018/05/20");
    EXPECT_EQ(app.send("get Birthday")["input"]["text"], "2018/05/20");
    // Back on the phone box (the keys put away first: they cover it) the "/" goes away again.
    ASSERT_TRUE(app.cmd({"tap", "Key_Done"})["delivered"]);
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Phone"))["ok"]) << app.last_line();
    ASSERT_TRUE(app.send("keyboard")["value"]["shown"]) << app.last_line();
    EXPECT_FALSE(app.send("get Key_Slash")["active_in_hierarchy"]);
    // An exercise's blank: the keyboard the exercises always had, no digits.
    ASSERT_TRUE(app.send("scene Initialization2")["ok"]);
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Top1"))["ok"]) << app.last_line();
    json k = app.send("keyboard")["value"];
    ASSERT_TRUE(k["shown"]) << app.last_line();
    EXPECT_TRUE(k["capitals"]);
    EXPECT_FALSE(app.send("get Key_0")["active_in_hierarchy"]);
    EXPECT_FALSE(app.cmd({"tap", "Key_5"})["delivered"]);
}

// At every screen shape the keys stay on the screen and the box being typed in above them;
// the screens are kept in <build>/artifacts/login_keyboard/ to be looked at.
TEST(LoginKeyboardE2E, KeysAndBoxOnScreenAtEveryShape) {
    const std::filesystem::path dir = std::filesystem::path(QUORIN_APP).parent_path() / "artifacts" / "login_keyboard";
    std::filesystem::create_directories(dir);
    struct Shape {
        const char* name;
        int w, h;
    };
    for (Shape shape : {Shape{"4x3", 1024, 768}, Shape{"16x9", 1920, 1080}, Shape{"19x9", 2340, 1080}}) {
        SCOPED_TRACE(shape.name);
        DriverProcess app({"--scene", "login"});
        app.cmd({"screen", std::to_string(shape.w), std::to_string(shape.h)});
        app.send("frame 2");
        // Canvas units from the screen: 1080 high.
        json r = app.send("get Password")["screen_rect"];
        const double k = 1080.0 / shape.h, width = shape.w * k;
        const double x = (r[0].get<double>() + r[2].get<double>() / 2) * k - width / 2;
        const double y = 540 - (r[1].get<double>() + r[3].get<double>() / 2) * k;
        ASSERT_TRUE(app.send("touch " + std::to_string(x) + " " + std::to_string(y))["ok"]) << app.last_line();
        app.send("wait 0.2");  // the keys slide in
        ASSERT_TRUE(app.send("keyboard")["value"]["shown"]) << app.last_line();
        for (const char* key : {"Key_0", "Key_9", "Key_A", "Key_Z", "Key_Done"}) {
            json kr = app.cmd({"get", key})["screen_rect"];
            EXPECT_GE(kr[0].get<double>(), 0) << key;
            EXPECT_LE(kr[0].get<double>() + kr[2].get<double>(), shape.w) << key;
            EXPECT_LE(kr[1].get<double>() + kr[3].get<double>(), shape.h) << key;
        }
        json box = app.send("get Password")["screen_rect"];
        json panel = app.send("get KeyboardPanel")["screen_rect"];
        EXPECT_GE(box[1].get<double>(), 0);
        EXPECT_LE(box[1].get<double>() + box[3].get<double>(), panel[1].get<double>());
        app.cmd({"shot", (dir / (std::string(shape.name) + "_login_keyboard.png")).string()});
    }
}

}  // namespace
