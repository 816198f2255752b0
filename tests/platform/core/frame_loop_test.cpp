// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_error.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"

using namespace quorin;

namespace {
// Pins down the order of work in a frame, how scenes are loaded and replaced, and what happens
// when code called by the engine throws. Components and systems add a line to this shared list as
// they run, and the tests compare it whole, so an extra, missing or misplaced step fails. As the
// list outlives a single test, it is cleared at the start of a test that uses it and again before
// the step under study. Failures are read from the engine's log in the same way: emptied first,
// then taken after the frames.
std::vector<std::string> trace;

// Writes down its hooks as "name.hook", so one list shows the order both between objects and
// between hooks.
class Probe : public Component {
public:
    QUORIN_COMPONENT(Probe)
    explicit Probe(std::string n) : n_(std::move(n)) {}
    void on_create() override { trace.push_back(n_ + ".create"); }
    void on_start() override { trace.push_back(n_ + ".start"); }
    void on_frame() override { trace.push_back(n_ + ".frame"); }
    void on_destroy() override { trace.push_back(n_ + ".destroy"); }
    std::string n_;
};

// Looks up objects that do not exist, to make its hooks fail. The two names differ so that a log
// line tells whether the frame step or the tap failed.
class Thrower : public Component {
public:
    QUORIN_COMPONENT(Thrower)
    void on_frame() override { find("nowhere"); }
    void Tap() { find("nobody"); }
};

// The third object is made inactive before its probe is added, so loading the scene runs none of
// that probe's hooks.
void two_probes(Scene& s) {
    s.create("a").add<Probe>("a");
    SceneObject& b = s.create("b");
    b.add<Probe>("b");
    SceneObject& hidden = s.create("hidden");
    hidden.set_active(false);
    hidden.add<Probe>("h");
}
}  // namespace

TEST(FrameLoop, CreationsBeforeStartsThenFramesInCreationOrder) {
    trace.clear();
    Harness h({{"s", two_probes}});
    h.load("s");
    // Creations for the whole scene come before the first start, so a start hook can count on the
    // other active objects' components having been created.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start"}));
    trace.clear();
    h.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.frame", "b.frame"}));
    // An inactive object's components start once it becomes active.
    trace.clear();
    h.engine().scene()->find("hidden")->set_active(true);
    h.frame();
    // The woken object catches up on its create and start before any frame step, then takes its
    // frame step in the same frame, last because it was created last.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.create", "h.start", "a.frame", "b.frame", "h.frame"}));
}

TEST(FrameLoop, SceneLoadIsDeferredToTheEndOfTheFrame) {
    trace.clear();
    Harness h({{"s", two_probes}, {"t", [](Scene& s) { s.create("c").add<Probe>("c"); }}});
    h.load("s");
    trace.clear();
    // The load is asked for during input, at the beginning of the frame. The old scene still gets
    // its whole frame step, then it is destroyed and the new one is created and started. There is
    // no "c.frame" yet: that comes with the next frame.
    h.engine().post_input([&] { h.engine().load_scene(1); });
    h.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.frame", "b.frame", "a.destroy", "b.destroy", "c.create",
                                               "c.start"}));
    EXPECT_EQ(h.engine().scene()->name(), "t");
    EXPECT_FALSE(h.load("99"));
    EXPECT_EQ(h.engine().scene()->name(), "t");  // a bad index keeps the current scene
}

TEST(FrameLoop, FailuresAreLoggedAndTheSceneGoesOn) {
    trace.clear();
    Harness h({{"s", [](Scene& s) {
                    s.create("t").add<Thrower>();
                    // The probe stands between the two throwers, so its line in the trace shows
                    // that a failure does not stop the components after it.
                    s.create("p").add<Probe>("p");
                    SceneObject& b = s.create("button");
                    auto& thrower = s.create("t2").add<Thrower>();
                    QUORIN_BIND(b.add<Button>().on_click, thrower, Tap);
                }}});
    h.load("s");
    h.engine().log().take();
    trace.clear();
    h.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.frame"}));
    auto lines = h.engine().log().take();
    ASSERT_EQ(lines.size(), 2u);  // both throwers' frame steps
    EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
    // The tap counts as done although its handler throws; the failure shows only in the log, under
    // the name of the bound method.
    EXPECT_TRUE(h.tap("button"));
    lines = h.engine().log().take();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Thrower.Tap"), std::string::npos);
    EXPECT_NE(lines[0].find("nobody"), std::string::npos);
}

// Ends a routine with something that is not a std::exception.
Routine throw_int() {
    co_await next_frame();
    throw 7;
}

// Throws plain integers from its frame step and its routine. A handler for std::exception alone
// would let them through.
class OddThrower : public Component {
public:
    QUORIN_COMPONENT(OddThrower)
    void on_start() override { start_routine(throw_int(), "throw_int"); }
    void on_frame() override { throw 42; }
};

TEST(FrameLoop, EveryDispatchPointCatchesAnyFailure) {
    trace.clear();
    ModuleList modules = headless_modules();
    // A system that fails on each frame, added after the standard modules.
    modules.push_back({.name = "failing", .systems = {{"failing", [](Engine&) { throw 3; }}}});
    Harness h(modules, {{"s", [](Scene& s) {
                  s.create("odd").add<OddThrower>();
                  s.create("p").add<Probe>("p");
              }}});
    h.load("s");
    // Queued input runs once, so its error is expected once even though two frames follow.
    h.engine().post_input([] { throw std::string("input"); });
    h.engine().log().take();
    trace.clear();
    h.frame();
    // The second frame tells the repeating failures from the single ones. The frame step and the
    // system fail twice, while the routine ends with its first failure and is not resumed.
    h.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.frame", "p.frame"}));
    auto lines = h.engine().log().take();
    auto logged = [&](const std::string& text) {
        // Counts whole lines that are equal to the text, so a line with anything added does not
        // match.
        return std::count(lines.begin(), lines.end(), text);
    };
    EXPECT_EQ(logged("error in input"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(logged("error in OddThrower frame step on \"odd\""), 2);
    EXPECT_EQ(logged("error in routine OddThrower.throw_int"), 1);
    EXPECT_EQ(logged("error in failing"), 2);
}

TEST(FrameLoop, SystemsRunAfterRoutinesInListOrderBeforeRemoval) {
    trace.clear();
    ModuleList modules = headless_modules();
    modules.push_back({.name = "two systems",
                       .systems = {{"first",
                                    [](Engine& en) {
                                        trace.push_back("first");
                                        // The object is destroyed here, yet "second" runs before
                                        // "gone.destroy" in the trace: removal waits until all the
                                        // systems have run.
                                        if (SceneObject* o = en.scene()->find("gone")) o->destroy();
                                    }},
                                   {"second", [](Engine&) { trace.push_back("second"); }}}});
    Harness h(modules, {{"s", [](Scene& s) { s.create("gone").add<Probe>("gone"); }}});
    h.load("s");
    Engine& e = h.engine();
    // The standard modules' own system comes first, then the added ones in the order of the list.
    EXPECT_EQ(e.frame_systems(), (std::vector<std::string>{"2D overlaps", "first", "second"}));
    trace.clear();
    h.frame();
    // The object removed by a system is gone at the end of the same frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"gone.frame", "first", "second", "gone.destroy"}));
}

TEST(FrameLoop, TapRespectsActiveAndInteractable) {
    int clicks = 0;
    Harness h({{"s", [&](Scene& s) { s.create("b").add<Button>().on_click.add([&] { ++clicks; }); }}});
    h.load("s");
    EXPECT_TRUE(h.tap("b"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.engine().selected()->name(), "b");
    h.get<Button>("b").interactable = false;
    EXPECT_FALSE(h.tap("b"));
    // Made interactable again first, so that being inactive is the only reason left for the next
    // tap to fail.
    h.get<Button>("b").interactable = true;
    h.object("b").set_active(false);
    EXPECT_FALSE(h.tap("b"));
    EXPECT_EQ(clicks, 1);
}

TEST(FrameLoop, AModuleListNamingASystemOrCommandTwiceDoesNotStart) {
    const Module a{.name = "a", .systems = {{"poll", [](Engine&) {}}}, .commands = {{"ask", 0, 0, {}}}};
    const Module same_system{.name = "b", .systems = {{"poll", [](Engine&) {}}}};
    const Module same_command{.name = "c", .commands = {{"ask", 0, 0, {}}}};
    // The first round clashes on the system "poll", the second on the command "ask".
    for (const Module& second : {same_system, same_command}) {
        Engine e;
        bool installed = false;
        // The module "late" is sound in itself and only records whether its install step was
        // reached.
        ModuleList list{a, second, {.name = "late", .install = [&](Engine&) { installed = true; }}};
        EXPECT_THROW(e.start(list), EngineError) << second.name;
        EXPECT_FALSE(installed) << "nothing is installed from a list that cannot start";
        // The first module's "poll" must not stay behind either: a refused list leaves the engine
        // without systems.
        EXPECT_TRUE(e.frame_systems().empty());
    }
    Engine e;
    e.start({a});
    // Even an empty list is refused the second time, and the systems of the first start stay as
    // they were.
    EXPECT_THROW(e.start({}), EngineError) << "nothing joins the frame after start";
    EXPECT_EQ(e.frame_systems(), (std::vector<std::string>{"poll"}));
}

TEST(FrameLoop, ASceneWhoseBuilderThrowsIsAFailedLoadNamingTheError) {
    Harness h({{"menu", [](Scene& s) { s.create("home"); }},
               {"broken", [](Scene& s) {
                    // One object is made before the builder throws, so there is something
                    // half-built to discard.
                    s.create("half");
                    throw EngineError("no picture \"Images/Nope\"");
                }}});
    ASSERT_TRUE(h.load("menu"));
    h.engine().log().take();
    EXPECT_FALSE(h.load("broken"));
    EXPECT_EQ(h.engine().load_error(), "cannot build scene broken: no picture \"Images/Nope\"");
    EXPECT_EQ(h.engine().scene(), nullptr) << "a half-built scene is not shown";
    // The log holds the same text as load_error, once and with nothing beside it.
    EXPECT_EQ(h.engine().log().take(), std::vector<std::string>{h.engine().load_error()});
    // A load asked for by the scene (a tap on a card) that fails falls back on the menu.
    ASSERT_TRUE(h.load("menu"));
    // The same broken scene, now asked for from inside a running one and loaded at the end of the
    // frame. Unlike the direct load above, which leaves no scene, this ends on the menu with the
    // load error cleared.
    h.engine().load_scene(1);
    h.frame();
    ASSERT_NE(h.engine().scene(), nullptr);
    EXPECT_EQ(h.engine().scene()->name(), "menu");
    EXPECT_TRUE(h.engine().load_error().empty());
}
