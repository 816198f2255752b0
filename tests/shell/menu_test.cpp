// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "scenes/kit.h"
#include "scenes/exercise_table.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_link.h"
#include "scenes/screen_table.h"
#include "tests/support/grown_ups.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// Drives the menu with taps and checks that its buttons lead where they say, that one lesson panel
// at most is open, that the grown-ups' screens wait for their gate, and that targets are large and
// clear of the edges. An open panel is told from a closed one by its local x scale, 0.95 against
// 0. Expected exercises and screens come from the tables, so a new row is covered without a change
// here. Tests on the Menu fixture begin with the menu loaded, while the layout test sets its
// screen width first.
std::string scene_name(Harness& h) { return h.engine().scene()->name(); }
float scale_x(Harness& h, const std::string& ref) { return h.object(ref).transform().local_scale().x; }

// Names each section's panel once, in the order in which the table first mentions the section.
// Rows of one section give the same name, so one already in the list is passed over.
std::vector<std::string> panels(Harness&) {
    std::vector<std::string> out;
    for (const frame::Exercise& e : scenes::exercise_table()) {
        std::string p = frame::section_name(e.section) + " panel";
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

struct Menu : ::testing::Test {
    quorin::test_support::AppHarness h;
    void SetUp() override { ASSERT_TRUE(h.load("menu")); }
    // An empty name matches no panel, so passing "" checks that they are all closed.
    void expect_only_open(const std::string& panel) {
        for (const std::string& p : panels(h)) EXPECT_FLOAT_EQ(scale_x(h, p), p == panel ? 0.95f : 0.0f) << p;
    }
};

TEST_F(Menu, EveryExerciseRowAndMenuScreenHasAButtonNamedAfterIt) {
    // A failed ASSERT returns from this lambda alone, so a missing button ends the checks on that
    // name, before a null pointer is used, and the loops go on to the next.
    auto expect_link = [&](const std::string& name, const std::string& parent) {
        SceneObject* b = h.resolve(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_NE(b->get<Button>(), nullptr) << name;
        ASSERT_NE(b->get<scenes::SceneLink>(), nullptr) << name;
        EXPECT_EQ(b->get<scenes::SceneLink>()->target, name);
        EXPECT_EQ(b->parent()->name(), parent) << name;
    };
    for (const frame::Exercise& e : scenes::exercise_table())
        expect_link(std::string(e.name), frame::section_name(e.section) + " panel");
    for (const scenes::ScreenRow& s : scenes::screen_table())
        if (s.place != scenes::ScreenRow::hidden)
            expect_link(std::string(s.name), s.place == scenes::ScreenRow::grown_ups ? "GrownUpsPanel" : "Canvas");
    for (int n = 1; n <= 6; ++n) EXPECT_NE(h.resolve("Lesson " + std::to_string(n)), nullptr) << n;
    EXPECT_NE(h.resolve("A to Z"), nullptr);
    EXPECT_NE(h.resolve("quit"), nullptr);
    EXPECT_NE(h.resolve("information"), nullptr);
    expect_only_open("");
}

TEST_F(Menu, LessonCardsOpenOnePanelAtATime) {
    EXPECT_TRUE(h.tap("Lesson 1"));
    expect_only_open("Lesson 1 panel");
    // Tapped while the Lesson 1 panel is still open, so this card has to close that panel as well
    // as open its own.
    EXPECT_TRUE(h.tap("A to Z"));
    expect_only_open("A to Z panel");
    EXPECT_TRUE(h.tap("A to Z close"));
    expect_only_open("");
}

TEST_F(Menu, AnExerciseAndBackShowsTheSameLesson) {
    h.tap("Lesson 1");
    EXPECT_TRUE(h.tap("GameController"));
    h.wait(scenes::SceneLink::kLongestName + 0.1);  // its name is said first
    EXPECT_EQ(scene_name(h), "GameController");
    EXPECT_TRUE(h.tap("Menu"));
    EXPECT_EQ(scene_name(h), "menu");
    // The menu was left and entered again, so which lesson was open has to outlive the scene.
    expect_only_open("Lesson 1 panel");
    // Closed by the child: it stays closed next time.
    h.tap("Lesson 1 close");
    // The information screen serves as another way out of the menu and back; its button lies
    // behind the gate, which is opened first.
    ASSERT_TRUE(test_support::open_grown_ups(h));
    h.tap("information");
    EXPECT_EQ(scene_name(h), "information");
    h.tap("Menu");
    EXPECT_EQ(scene_name(h), "menu");
    expect_only_open("");
}

TEST_F(Menu, QuitAsksTheApplicationToQuit) {
    ASSERT_TRUE(test_support::open_grown_ups(h));
    EXPECT_TRUE(h.tap("quit"));
    EXPECT_TRUE(h.engine().services().get<Application>().quit_requested());
}

TEST_F(Menu, GrownUpsScreensWaitBehindTheGate) {
    for (const char* ref : {"quit", "Logout", "register", "information", "progress"})
        EXPECT_FALSE(h.tap(ref)) << ref;
    EXPECT_FALSE(h.engine().services().get<Application>().quit_requested());
    EXPECT_EQ(scene_name(h), "menu");
    h.tap("GrownUps");
    EXPECT_FALSE(h.object("GateQuestion").active_self()) << "a tap is not a hold";
    // Holds the corner past the gate's time and taps the digits asked for, after which a button
    // that refused above works.
    ASSERT_TRUE(test_support::open_grown_ups(h));
    EXPECT_TRUE(h.tap("progress"));
    EXPECT_EQ(scene_name(h), "progress");
}

TEST(MenuList, AMissingSceneLeavesTheMenuShowing) {
    // The menu is the only scene this harness knows, so a link to any other name must fail.
    Harness h({{"menu", scenes::build_menu}});
    ASSERT_TRUE(h.load("menu"));
    h.object("quit").add<scenes::SceneLink>("nowhere").Open();
    h.frame();
    EXPECT_EQ(scene_name(h), "menu");
    ASSERT_FALSE(h.engine().log().lines().empty());
    EXPECT_EQ(h.engine().log().lines().back(), "menu: no scene named nowhere");
}

// Extents of an object on the canvas, in canvas units.
struct Box {
    float x0, y0, x1, y1;
};
// Takes the position as the centre, with half of the scaled size to each side. lossy_scale takes
// in the parents' scales, so a button in an open panel is measured with the panel's 0.95: one 120
// wide there comes out as 114.
Box box(SceneObject& o) {
    Vec3 p = o.transform().position();
    Vec3 s = o.transform().lossy_scale();
    Vec2 size = o.transform().size();
    float hw = size.x * s.x / 2, hh = size.y * s.y / 2;
    auto c = [](float w) { return w / kWorldPerCanvas; };
    return {c(p.x - hw), c(p.y - hh), c(p.x + hw), c(p.y + hh)};
}
// Turns back at an object that is inactive or scaled to 0 without visiting its children, which
// keeps the buttons of closed panels out. Looking at each object's own flag is enough because the
// walk comes down through its parents.
void visible_buttons(SceneObject& o, std::vector<SceneObject*>& out) {
    if (o.transform().local_scale().x == 0 || !o.active_self()) return;
    if (o.get<Button>()) out.push_back(&o);
    for (SceneObject* c : o.children()) visible_buttons(*c, out);
}

class MenuLayout : public ::testing::TestWithParam<int> {};

TEST_P(MenuLayout, BigTargetsClearOfTheEdgesWithEveryPanel) {
    quorin::test_support::AppHarness h;
    h.engine().set_screen(GetParam(), 1080);
    ASSERT_TRUE(h.load("menu"));
    const float half_w = h.engine().canvas_width() / 2, half_h = kCanvasHeight / 2;
    std::vector<std::string> views = panels(h);
    // The empty name stands for the menu with no panel open. It goes first because nothing in the
    // loop closes a panel; each tap only changes which one is open.
    views.insert(views.begin(), "");
    for (const std::string& panel : views) {
        // Cuts the six characters of " panel" to get the card's name: "Lesson 1 panel" gives
        // "Lesson 1".
        if (!panel.empty()) h.tap(panel.substr(0, panel.size() - 6));
        std::vector<SceneObject*> buttons;
        visible_buttons(h.object("Canvas"), buttons);
        ASSERT_FALSE(buttons.empty());
        for (SceneObject* b : buttons) {
            // Cards under an open panel cannot be reached; only check what lies on top.
            if (!panel.empty() && b->parent()->name() == "Canvas") continue;
            Box r = box(*b);
            SCOPED_TRACE(panel + " / " + b->name());
            EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), 120.0f);
            // Positions count from the middle of the canvas, so on one 1920 wide x has to stay
            // between -920 and 920.
            EXPECT_GE(r.x0, -half_w + 40);
            EXPECT_LE(r.x1, half_w - 40);
            EXPECT_GE(r.y0, -half_h + 40);
            EXPECT_LE(r.y1, half_h - 40);
        }
    }
}

// With the height of 1080 these are 16:9, 4:3 and 19.5:9, so the limits are tried on narrow and
// wide screens.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::Values(1920, 1440, 2340));

TEST(MenuAssets, EveryPictureOfTheMenuExists) {
    // Stops here when the assets were not generated, since the empty log expected below depends on
    // them.
    ASSERT_TRUE(std::filesystem::exists(Harness::default_asset_root() / "manifest.json"))
        << "the build generates the assets";
    quorin::test_support::AppHarness h;
    ASSERT_TRUE(h.load("menu"));
    EXPECT_EQ(h.engine().log().lines(), std::vector<std::string>{});
}

}  // namespace
