// SPDX-License-Identifier: Apache-2.0
// The driver's commands for state machines, preferences and the device, answered in process.
#include <gtest/gtest.h>

#include "account/account_services.h"
#include "account/yyyymmdd.h"
#include "platform/testing/driver.h"
#include "tests/account/account_world.h"

namespace quorin::testing_account {
namespace {

using nlohmann::json;

// The driver is built on the world's harness, so w must stay declared before d: members are
// constructed in declaration order and destroyed in reverse.
struct DriverWorld {
    DriverWorld()
        : w([](Scene&, SceneObject& a, StateMachine& m) { a.add<account::yyyymmdd>().fsm = m; }), d(w.harness()) {
        // Loads the scene so that "Screen" and "Account" exist before the first command.
        w.harness().load("test");
    }
    json ask(const std::string& line) { return d.handle(line); }
    AccountWorld w;
    Driver d;
};

// The whole success answer. It is compared with ==, so an extra key in an answer fails the test
// too.
json value(json v) { return {{"ok", true}, {"value", std::move(v)}}; }

// at() throws when a key is absent, so a malformed answer fails the test loudly instead of passing
// as a plain false.
bool failed(const json& answer) { return answer.at("ok") == false && answer.at("error").is_string(); }

TEST(DriverCommands, VarReadsAndWritesGlobalsInTheirKind) {
    DriverWorld t;
    EXPECT_EQ(t.ask("var APPLanguageTW"), value(true));
    EXPECT_EQ(t.ask("var APPLanguageTW false"), value(false));
    // A word that is no boolean is refused, and the next read shows that the value stayed false.
    EXPECT_TRUE(failed(t.ask("var APPLanguageTW maybe")));
    EXPECT_EQ(t.ask("var APPLanguageTW"), value(false));
    // Reading a global that does not exist is an error; the write after it creates the variable.
    EXPECT_TRUE(failed(t.ask("var token")));
    EXPECT_EQ(t.ask("var token abc"), value("abc"));
    EXPECT_EQ(t.ask("var token 123"), value("123"));  // stays a text
    // The JSON array form carries spaces and quotes inside one argument without the quoting a
    // plain line needs.
    EXPECT_EQ(t.ask(R"(["var","account","王 小明 \"x\""])"), value("王 小明 \"x\""));
    EXPECT_EQ(global_variables(t.w.engine()).get_text("account"), "王 小明 \"x\"");
    EXPECT_TRUE(failed(t.ask("var")));
    EXPECT_TRUE(failed(t.ask("var a b c")));
}

TEST(DriverCommands, FsmReadsAndWritesTheMachineOfAnObject) {
    DriverWorld t;
    // Nothing has been written to the variable yet, so the read fails; the next command sets it.
    EXPECT_TRUE(failed(t.ask("fsm Screen LogString")));
    EXPECT_EQ(t.ask("fsm Screen LogString \"try again\""), value("try again"));
    EXPECT_EQ(t.w.screen().variables().get_text("LogString"), "try again");
    EXPECT_EQ(t.ask("fsm Screen secondsInt 12"), value(12));
    EXPECT_TRUE(failed(t.ask("fsm Screen secondsInt 1.5")));
    EXPECT_TRUE(failed(t.ask("fsm Account LogString")));  // no machine there
    EXPECT_TRUE(failed(t.ask("fsm Nowhere LogString")));
}

TEST(DriverCommands, EventsAreDrainedInOrder) {
    DriverWorld t;
    // Empties the event log, so that nothing sent while the scene loaded is counted below.
    t.ask("events");
    EXPECT_EQ(t.ask("field Account strDate 2018/05/20")["value"], "2018/05/20");
    EXPECT_EQ(t.ask("call Account yyyymmdd.Judge")["ok"], true);
    t.ask("field Account strDate nonsense");
    // The operation is found with or without the component's name in front; the first call used
    // "yyyymmdd.Judge".
    t.ask("call Account Judge");
    EXPECT_EQ(t.ask("events"), (json{{"ok", true},
                                     {"events", {{{"machine", "Screen"}, {"event", "correct"}},
                                                 {{"machine", "Screen"}, {"event", "wrong"}}}}}));
    EXPECT_EQ(t.ask("events"), (json{{"ok", true}, {"events", json::array()}}));
}

TEST(DriverCommands, PrefsShowSetAndDeleteAndAreSaved) {
    DriverWorld t;
    EXPECT_EQ(t.ask("prefs"), (json{{"ok", true}, {"prefs", json::object()}}));
    t.ask("prefs set SaveAccount int 1");
    EXPECT_EQ(t.ask("prefs set StartTime text 5250082658427387904"),
              (json{{"ok", true}, {"prefs", {{"SaveAccount", 1}, {"StartTime", "5250082658427387904"}}}}));
    // A second Preferences object on the same directory reads the file, which shows that the
    // command saved its change.
    EXPECT_EQ(Preferences(t.w.data_dir()).get_int("SaveAccount"), 1);
    EXPECT_EQ(t.ask("prefs delete StartTime"), (json{{"ok", true}, {"prefs", {{"SaveAccount", 1}}}}));
    EXPECT_FALSE(Preferences(t.w.data_dir()).has("StartTime"));
    EXPECT_EQ(t.ask(R"(["prefs","set","KeydateTimeText","text","01/02/2024 15:04:05"])")["prefs"]["KeydateTimeText"],
              "01/02/2024 15:04:05");
    // One mistake each: a word for an integer, an unknown kind, an unknown subcommand, a missing
    // name and a missing value.
    for (const char* bad : {"prefs set SaveAccount int one", "prefs set SaveAccount float 1", "prefs frob",
                            "prefs delete", "prefs set SaveAccount int"})
        EXPECT_TRUE(failed(t.ask(bad))) << bad;
    EXPECT_EQ(t.w.prefs().get_int("SaveAccount"), 1);
}

TEST(DriverCommands, NowSetsTheDeviceClockWhichRunsOnWithTheFrames) {
    DriverWorld t;
    EXPECT_EQ(t.ask("now 2024-01-01T00:00:00Z"), value("2024-01-01T00:00:00Z"));
    // Sixty frames move the clock on by one second, so each frame counts as 1/60 s.
    t.ask("frame 60");
    EXPECT_EQ(t.ask("now"), value("2024-01-01T00:00:01Z"));
    EXPECT_TRUE(failed(t.ask("now yesterday")));
    EXPECT_EQ(t.ask("now"), value("2024-01-01T00:00:01Z"));
}

TEST(DriverCommands, NetworkOverridesTheReachability) {
    DriverWorld t;
    // The detected value depends on the machine running the test, so it only has to be one of the
    // three words.
    const std::string detected = t.ask("network")["value"];
    EXPECT_TRUE(detected == "none" || detected == "local" || detected == "mobile") << detected;
    EXPECT_EQ(t.ask("network mobile"), value("mobile"));
    EXPECT_EQ(t.ask("network none"), value("none"));
    EXPECT_TRUE(failed(t.ask("network wifi")));
    EXPECT_EQ(t.ask("network"), value("none"));
}

TEST(DriverCommands, ErrorAnswerKeepsTextAfterANulByte) {
    DriverWorld t;
    // The length 11 is six letters, the NUL and four letters; without it the string would end at
    // the NUL.
    const std::string line("nosuch\0tail", 11);
    EXPECT_EQ(t.ask(line).at("error"), "unknown command: " + line);
    // The length 22 is nineteen characters up to the last space, then a, the NUL and b.
    EXPECT_EQ(t.ask(R"(["var","a\u0000b"])").at("error"), std::string("no global variable a\0b", 22));
}

}  // namespace
}  // namespace quorin::testing_account
