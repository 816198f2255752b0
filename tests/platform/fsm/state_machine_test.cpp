// SPDX-License-Identifier: Apache-2.0
// The scene state machine on the harness's virtual clock: events, transitions, entry actions
// and their order, waits, and actions that reach components by name.
#include <gtest/gtest.h>

#include "platform/fsm/actions.h"
#include "platform/fsm/event_log.h"
#include "platform/fsm/state_machine.h"
#include "platform/testing/harness.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace quorin {
namespace {

// A component reached by name, as the account components are.
class Probe : public Component {
public:
    QUORIN_COMPONENT(Probe)
    std::string ownaccount;
    // Registered as an int, so the machine's set action can write 41 to it, while the text "many"
    // is expected to be refused.
    int count = 0;
    Ref<StateMachine> fsm;
    // Borrowed from the test and not checked for null. Enter() uses both trace and fsm, so a scene
    // may call "Probe.Enter" only after setting the two; scenes that just read or write the fields
    // leave them unset.
    std::vector<std::string>* trace = nullptr;
    void Enter() {
        ++count;
        trace->push_back("Enter");
        // Sends from inside the calling state's own entry action, so the machine gets an event
        // while it is still working through its entry list.
        fsm->send("Done");  // answers at once
    }
    // These strings are what actions look up, as in "Probe.Enter" or "ownaccount". Renaming one
    // here breaks the scenes below at run time, not at compile time.
    void describe(Members& m) override {
        m.operation("Enter", [this] { Enter(); });
        m.field("ownaccount", &ownaccount);
        m.field("count", &count);
    }
};

// Sends an event from its start hook, before or after the machine's own start.
class EarlyReporter : public Component {
public:
    QUORIN_COMPONENT(EarlyReporter)
    Ref<StateMachine> fsm;
    // Whether the machine has started by now depends on the order in which the scene creates its
    // objects.
    void on_start() override { fsm->send("Go"); }
};

// Scene "s" is built by the test and "other" is an empty target for scene changes. The build
// functions capture test locals by reference, so those locals are declared before the World and
// outlive it.
struct World {
    explicit World(std::function<void(Scene&)> build) : h({{"s", std::move(build)}, {"other", [](Scene&) {}}}) {}
    // Looked up on every call, because loading the scene again replaces the machine and a kept
    // reference would point to the old one. The scene must name the machine's object "Screen".
    StateMachine& m() { return h.get<StateMachine>("Screen"); }
    // take() also empties the log, so a second call returns just what was sent since the first.
    std::vector<FsmEvent> events() { return fsm_event_log(h.engine()).take(); }
    Harness h;
};

TEST(StateMachine, EventsTakeTransitionsAndEntryActionsRunInOrder) {
    std::vector<std::string> trace;
    World w([&trace](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        auto step = [&trace](std::string name) {
            // The name is captured by copy because step's parameter is gone by the time the action
            // runs. Recording the current state with it shows that entry actions already see the
            // new state.
            return fsm::run(name, [&trace, name](StateMachine& sm) { trace.push_back(sm.current_state() + ":" + name); });
        };
        m.add_state("Idle").enter(step("a")).on("Tap", "Busy");
        m.add_state("Busy").enter(step("b")).enter(step("c")).on("Done", "Idle");
        // Holds from whichever state is current; the test uses it to get from Busy back to Idle.
        m.on_any("Reset", "Idle");
    });
    ASSERT_TRUE(w.h.load("s"));
    EXPECT_EQ(w.m().current_state(), "Idle");
    w.m().send("Done");  // no transition from Idle: ignored, but recorded
    EXPECT_EQ(w.m().current_state(), "Idle");
    w.m().send("Tap");
    EXPECT_EQ(w.m().current_state(), "Busy");
    w.m().send("Tap");  // nothing from Busy
    w.m().send("Reset");
    EXPECT_EQ(w.m().current_state(), "Idle");
    // "Idle:a" comes first from the start of the machine and last from Reset. The ignored Done and
    // the second Tap add nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"Idle:a", "Busy:b", "Busy:c", "Idle:a"}));
    // The event log holds what was sent, not what was acted on, so the two events without a
    // transition are in it too.
    EXPECT_EQ(w.events(), (std::vector<FsmEvent>{{"Screen", "Done"}, {"Screen", "Tap"}, {"Screen", "Tap"},
                                                 {"Screen", "Reset"}}));
}

// Probe.Enter sends Done in the middle of Send's entry list. If the machine moved at once, "after"
// would be lost or would see Finished; the expected trace has it run in Send first and the
// transition follow.
TEST(StateMachine, AnEventSentDuringEntryActionsWaitsForThemToFinish) {
    std::vector<std::string> trace;
    World w([&trace](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        SceneObject& o = s.create("Login");
        auto& p = o.add<Probe>();
        p.fsm = m;
        p.trace = &trace;
        m.add_state("Idle").on("Go", "Send");
        m.add_state("Send")
            .enter(fsm::call(o, "Probe.Enter"))
            .enter(fsm::run("after", [&trace](StateMachine& sm) { trace.push_back("after in " + sm.current_state()); }))
            .on("Done", "Finished");
        m.add_state("Finished").enter(fsm::run("finished", [&trace](StateMachine&) { trace.push_back("finished"); }));
    });
    ASSERT_TRUE(w.h.load("s"));
    w.m().send("Go");
    EXPECT_EQ(trace, (std::vector<std::string>{"Enter", "after in Send", "finished"}));
    EXPECT_EQ(w.m().current_state(), "Finished");
}

// Reporter's start hook sends Go before the machine has entered Idle. The event has to be held
// until then, or the machine would stay in Idle.
TEST(StateMachine, EventsBeforeTheMachineStartsAreKept) {
    World w([](Scene& s) {
        SceneObject& r = s.create("Reporter");  // starts before the machine
        auto& m = s.create("Screen").add<StateMachine>();
        r.add<EarlyReporter>().fsm = m;
        m.add_state("Idle").on("Go", "Gone");
        m.add_state("Gone");
    });
    ASSERT_TRUE(w.h.load("s"));
    EXPECT_EQ(w.m().current_state(), "Gone");
}

TEST(StateMachine, WaitPausesTheActionsAndLeavingTheStateDropsThem) {
    int reached = 0;
    World w([&reached](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        m.add_state("Idle").enter(fsm::wait(0.5)).enter(fsm::run("later", [&reached](StateMachine&) { ++reached; }))
            .on("Leave", "Away");
        m.add_state("Away");
    });
    ASSERT_TRUE(w.h.load("s"));
    // One frame is 1/60 s on the virtual clock, so 29 frames give about 0.483 s, just short of the
    // wait, and the 30th completes it.
    w.h.frame(29);  // 29/60 s
    EXPECT_EQ(reached, 0);
    w.h.frame();  // 0.5 s
    EXPECT_EQ(reached, 1);

    // Loading again gives a new machine with a new wait, while reached keeps its 1 from the first
    // run.
    ASSERT_TRUE(w.h.load("s"));
    w.h.frame(10);
    w.m().send("Leave");
    // Together with the 10 frames before Leave this is well past 0.5 s, so a wait that survived
    // the transition would raise reached to 2.
    w.h.frame(60);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(w.m().current_state(), "Away");
}

TEST(StateMachine, ActionsSetFieldsTextsVariablesAndObjects) {
    World w([](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        SceneObject& login = s.create("Login");
        login.add<Probe>();
        SceneObject& box = s.create("Account");
        auto& field = box.add<InputField>();
        field.set_text_without_notify("demo");
        SceneObject& label = s.create("Label");
        label.add<Text>();
        SceneObject& panel = s.create("Panel");
        m.add_state("Idle").on("Go", "Fill");
        // Each step feeds the next: "demo" goes from the input field to ownaccount, becomes "hi
        // demo" in LogString, then moves through the global to the label. The box is cleared last,
        // since clearing it earlier would leave nothing to copy. The field is named both with and
        // without its component, so both forms are covered.
        m.add_state("Fill")
            .enter(fsm::set(fsm::to_field(login, "ownaccount"), fsm::input_text(box)))
            .enter(fsm::set(fsm::to_var("LogString"), fsm::concat({fsm::literal(std::string("hi ")), fsm::field(login, "Probe.ownaccount")})))
            .enter(fsm::set(fsm::to_global("account"), fsm::var("LogString")))
            .enter(fsm::set(fsm::to_text(label), fsm::global("account")))
            .enter(fsm::set(fsm::to_field(login, "count"), fsm::literal(41)))
            .enter(fsm::activate(panel, false))
            .enter(fsm::set(fsm::to_input_text(box), fsm::literal(std::string(""))));
    });
    ASSERT_TRUE(w.h.load("s"));
    w.m().send("Go");
    EXPECT_EQ(w.h.get<Probe>("Login").ownaccount, "demo");
    EXPECT_EQ(w.m().variables().get_text("LogString"), "hi demo");
    EXPECT_EQ(global_variables(w.h.engine()).get_text("account"), "hi demo");
    EXPECT_EQ(w.h.get<Text>("Label").text(), "hi demo");
    EXPECT_EQ(w.h.get<Probe>("Login").count, 41);
    EXPECT_FALSE(w.h.object("Panel").active_self());
    EXPECT_EQ(w.h.get<InputField>("Account").text(), "");
}

// Three actions fail for different reasons: an unknown operation, a text for an int field and an
// unknown scene. Each must leave one log line, in that order, without stopping the list.
TEST(StateMachine, AFailingActionIsLoggedAndTheNextOneRuns) {
    int after = 0;
    World w([&after](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        SceneObject& login = s.create("Login");
        login.add<Probe>();
        m.add_state("Idle")
            .enter(fsm::call(login, "Probe.Missing"))
            .enter(fsm::set(fsm::to_field(login, "count"), fsm::literal(std::string("many"))))
            .enter(fsm::load_scene("nowhere"))
            .enter(fsm::run("after", [&after](StateMachine&) { ++after; }));
    });
    // Idle is the first state, so loading alone runs the whole list and no event is needed.
    ASSERT_TRUE(w.h.load("s"));
    EXPECT_EQ(after, 1);
    const auto log = w.h.engine().log().take();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("no operation Probe.Missing on Login"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("does not fit field count"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("no scene named nowhere"), std::string::npos) << log[2];
}

TEST(StateMachine, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    World w([](Scene& s) {
        auto& m = s.create("Screen").add<StateMachine>();
        m.add_state("Idle").on("Go", "Leave");
        m.add_state("Leave").enter(fsm::load_scene("other"));
    });
    ASSERT_TRUE(w.h.load("s"));
    w.m().send("Go");
    // The action has already run, yet the old scene must still be current, so code later in the
    // same frame can go on using its objects.
    EXPECT_EQ(w.h.engine().scene()->name(), "s");
    w.h.frame();
    EXPECT_EQ(w.h.engine().scene()->name(), "other");
}

TEST(StateMachine, GlobalsOutliveTheSceneMachineVariablesDoNot) {
    World w([](Scene& s) { s.create("Screen").add<StateMachine>().add_state("Idle"); });
    ASSERT_TRUE(w.h.load("s"));
    w.m().variables().set("LogString", FsmValue(std::string("x")));
    w.m().globals().set("token", FsmValue(std::string("t")));
    // The same scene again, but with a new machine: its variables start empty, while the globals
    // are still there.
    ASSERT_TRUE(w.h.load("s"));
    EXPECT_FALSE(w.m().variables().has("LogString"));
    EXPECT_EQ(w.m().globals().get_text("token"), "t");
}

TEST(FsmEventLog, KeepsTheNewestWhenNobodyDrainsIt) {
    FsmEventLog log;
    // Events are numbered from 0, so five too many must push out "0" to "4" and leave "5" as the
    // oldest.
    for (std::size_t i = 0; i < FsmEventLog::kLimit + 5; ++i) log.add({"m", std::to_string(i)});
    auto events = log.take();
    ASSERT_EQ(events.size(), FsmEventLog::kLimit);
    EXPECT_EQ(events.front().event, "5");
    EXPECT_TRUE(log.take().empty());
}

}  // namespace
}  // namespace quorin
