// SPDX-License-Identifier: Apache-2.0
// The start, login and profile screens and the menu's logout button of the app's own build
// list, driven as a child would, against the local account service or a service that is away.
#include <gtest/gtest.h>

#include "account/account_services.h"
#include "app/scene_list.h"
#include "devservice/account_store.h"
#include "devservice/service_launcher.h"
#include "platform/device/device_clock.h"
#include "platform/device/network.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/account_screen.h"
#include "tests/account/account_world.h"
#include "tests/support/grown_ups.h"
#include "tests/platform/net/fake_server.h"

namespace quorin::testing_account {
namespace {

using testing_net::After;
using testing_net::FakeServer;

// The environment has to be filled in before the world is built, so the world sits in an optional
// and is emplaced last. As `env` is declared before `w`, the world is also destroyed first, while
// the test settings still stand. Both edition addresses get the same URL, so a test may switch
// `tw` without changing which service it talks to. The fixed clock, noon UTC on 1 June 2024, is
// what the stored dates in the tests are measured against.
struct Screens {
    Screens(const std::string& service_url, bool tw = true) {
        env.set("QUORIN_ACCOUNT_TW_URL", service_url);
        env.set("QUORIN_ACCOUNT_CN_URL", service_url);
        env.set("QUORIN_CLIENT_ID", "0123456789abc");
        w.emplace(app::build_list(), short_limits(), tw);
        device_clock(w->engine()).set_now(parse_iso8601_utc("2024-06-01T12:00:00Z")->ticks);
        network_status(w->engine()).set_override(NetworkReachability::local_network);
    }
    AccountWorld& operator*() { return *w; }
    AccountWorld* operator->() { return &*w; }
    std::string scene() { return w->engine().scene()->name(); }
    // Steps the engine until the named scene is current. Use this where the scene change depends
    // on a network reply, and compare `scene()` directly where it must happen within a known
    // frame.
    bool reaches(const std::string& name) {
        return w->step_until([&] { return scene() == name; });
    }
    std::string text(const std::string& ref) { return w->harness().get<Text>(ref).text(); }
    EnvGuard env;
    std::optional<AccountWorld> w;
};

std::string nowhere() { return "http://127.0.0.1:" + std::to_string(testing_net::closed_port()); }

// Reads back the requests the service has recorded, oldest first, so `back()` is the latest one.
// It needs a service started with `--journal`. A reply that is not a JSON object is replaced by an
// empty one, and indexing that gives null instead of throwing.
nlohmann::json journal(const AccountServiceProcess& s) {
    HttpClient client;
    auto r = client.get(s.base_url() + "/dev/requests");
    EXPECT_TRUE(client.wait_until_done(*r, 10s));
    return parse_object(r->body()).value_or(nlohmann::json::object())["requests"];
}

// The login is 31 days and 12 hours old, within the 90 days the CN edition accepts. With no
// service listening and just one frame run, the menu can only come from the stored time, not from
// a reply.
TEST(StartScreen, TrustedCnLoginGoesStraightToTheMenu) {
    Screens s(nowhere(), false);
    s->prefs().set_text("StartTime", std::to_string(to_packed(*parse_iso8601_utc("2024-05-01T00:00:00Z"))));
    s->prefs().set_int("SaveAccount", 1);
    ASSERT_TRUE(s->harness().load("start"));
    s->harness().frame();
    EXPECT_EQ(s.scene(), "menu");
}

// The TW edition asks the service whatever the stored time says, so here `SaveAccount` decides
// alone: 1 leads to the menu, while 2 or no value leads to the login.
TEST(StartScreen, UnreachableServiceTrustsOnlyARememberedLogin) {
    struct Case {
        std::optional<int> save_account;
        const char* leads_to;
    };
    for (const Case& c : {Case{1, "menu"}, Case{2, "login"}, Case{std::nullopt, "login"}}) {
        SCOPED_TRACE(c.leads_to);
        Screens s(nowhere());
        if (c.save_account) s->prefs().set_int("SaveAccount", *c.save_account);
        // The whole preference map is compared, so a failed check that wrote or removed some other
        // key would show up as well.
        const auto before = s->prefs().entries();
        ASSERT_TRUE(s->harness().load("start"));
        EXPECT_TRUE(s.reaches(c.leads_to));
        auto after = s->prefs().entries();
        after.erase("KeydateTimeText");  // this start had a connection
        EXPECT_EQ(after, before);
    }
}

// `StartTime` is only a day and a half old and `SaveAccount` is 1, so both would let the child in.
// The offline age must win over them: 1 December to 1 June is 31+31+29+31+30+31 = 183 days, above
// the limit of 180. The stored text is local time, but a zone offset moves the result by less than
// a day, which leaves the test valid in any zone.
TEST(StartScreen, HalfAYearOfflineForgetsTheLogin) {
    Screens s(nowhere(), false);
    network_status(s->engine()).set_override(NetworkReachability::none);
    s->prefs().set_text("StartTime", std::to_string(to_packed(*parse_iso8601_utc("2024-05-31T00:00:00Z"))));
    s->prefs().set_int("SaveAccount", 1);
    s->prefs().set_text("KeydateTimeText", "12/01/2023 12:00:00");  // 183 days before
    ASSERT_TRUE(s->harness().load("start"));
    EXPECT_TRUE(s.reaches("login"));
    EXPECT_FALSE(s->prefs().has("StartTime"));
    EXPECT_EQ(s->prefs().get_int("SaveAccount"), 2);
    EXPECT_FALSE(s->prefs().has("KeydateTimeText"));
    // And so the next start, still offline and with no service, asks for a login again.
    ASSERT_TRUE(s->harness().load("start"));
    // The date text is gone by now, so the age rule cannot fire a second time. The login is asked
    // for because `StartTime` was erased and `SaveAccount` is 2.
    EXPECT_TRUE(s.reaches("login"));
}

// A refusal that arrives counts for more than a remembered login: `SaveAccount` is 1, which would
// open the menu if the service were merely unreachable, yet code 421 leads to the login screen
// with its reason.
TEST(StartScreen, TheLoginScreenSaysWhyTheLoginEnded) {
    FakeServer server([](int fd, const std::string&) {
        testing_net::send_all(fd, testing_net::http_reply(200, R"({"code":"421"})"));
        return After::close;
    });
    Screens s(server.url(""));
    s->prefs().set_int("SaveAccount", 1);
    ASSERT_TRUE(s->harness().load("start"));
    ASSERT_TRUE(s.reaches("login"));
    EXPECT_EQ(s.text("Message"), "已有其他使用者登入此帳號");
    // Shown once: the next visit starts clean.
    ASSERT_TRUE(s->harness().load("login"));
    EXPECT_EQ(s.text("Message"), "");
}

TEST(LoginScreen, WrongPasswordThenRightOne) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Screens s(service.base_url());
    ASSERT_TRUE(s->harness().load("login"));
    s->harness().type("Account", "demo");
    // The wrong password is as long as the right one, so the two stars below fit either and only
    // the service can tell them apart.
    s->harness().type("Password", "px");
    EXPECT_EQ(s.text("Password/Text"), "**");
    s->harness().tap("LoginButton");
    ASSERT_TRUE(s->step_until([&] { return s.text("Message") == "密碼錯誤，請重新輸入"; }));
    EXPECT_EQ(s->screen().current_state(), "Idle");
    // A refused login must leave no trace in the preferences, or the next start could take it for
    // a remembered one.
    EXPECT_TRUE(s->prefs().entries().empty());

    s->harness().settext("Password", "pw");
    s->harness().tap("LoginButton");
    ASSERT_TRUE(s.reaches("menu"));
    // The profile screen and the logout read these globals later. The token is chosen by the
    // service, so the test can only ask that there is one.
    EXPECT_EQ(global_variables(s->engine()).get_text("account"), "demo");
    EXPECT_FALSE(global_variables(s->engine()).get_text("token").empty());
    EXPECT_EQ(s->prefs().get_int("SaveAccount"), 1);
    // Fields are kept as name and value pairs in the order they were sent, which is why they are
    // checked by index. The journal hides the secret and holds a digest in place of the client
    // identifier, so the expected values are built the same way.
    const nlohmann::json sent = journal(service).back()["fields"];
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], nlohmann::json::array({"acc", "demo"}));
    EXPECT_EQ(sent[1][0], "time");
    EXPECT_EQ(std::string(sent[1][1]).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(sent[2], nlohmann::json::array({"secret", "(hidden)"}));
    EXPECT_EQ(sent[4], nlohmann::json::array({"ls", devservice::journal_digest("0123456789abc")}));
    for (const auto& line : s->log()) EXPECT_EQ(line.find("pw"), std::string::npos) << line;
}

TEST(LoginScreen, NoServiceSaysSoAndLetsTheChildTryAgain) {
    Screens s(nowhere());
    ASSERT_TRUE(s->harness().load("login"));
    s->harness().settext("Account", "demo");
    s->harness().settext("Password", "pw");
    s->harness().tap("LoginButton");
    // Idle alone could already hold before the attempt has run, so the wait also asks for a
    // message.
    ASSERT_TRUE(s->step_until([&] { return s->screen().current_state() == "Idle" && !s.text("Message").empty(); }));
    EXPECT_EQ(s.text("Message"), "無法連線，請檢查網路後再試 Cannot reach the service");
    EXPECT_EQ(s.scene(), "login");
    // Empties the event log, so that the three events below belong to the second tap alone. They
    // show that the button works again after a failure and that the screen returns to being ready.
    fsm_event_log(s->engine()).take();
    s->harness().tap("LoginButton");
    EXPECT_EQ(names(s->events_after(3)), (std::vector<std::string>{"Submit", "Network", "Ready"}));
}

TEST(LoginScreen, AnOverlongPasteIsCutToTheFieldLimit) {
    FakeServer service([](int fd, const std::string&) {
        testing_net::send_all(fd, testing_net::http_reply(200, R"({"code":"411"})"));
        return After::close;
    });
    Screens s(service.url(""));
    ASSERT_TRUE(s->harness().load("login"));
    const int limit = scenes::account_ui::kEntryCharacterLimit;
    struct Case {
        std::size_t pasted;
        std::size_t kept;
    };
    // The cases sit on both sides of the limit: one character, exactly the limit, one more, and
    // 1048576. The last one leaves both fields filled to the limit for the login that follows.
    for (const Case c : {Case{1, 1}, Case{std::size_t(limit), std::size_t(limit)}, Case{std::size_t(limit) + 1, std::size_t(limit)},
                         Case{1 << 20, std::size_t(limit)}}) {
        SCOPED_TRACE(c.pasted);
        s->harness().settext("Account", std::string(c.pasted, 'a'));
        s->harness().settext("Password", std::string(c.pasted, 'p'));
        EXPECT_EQ(s->harness().get<InputField>("Account").text(), std::string(c.kept, 'a'));
        EXPECT_EQ(s.text("Password/Text"), std::string(c.kept, '*'));
    }
    s->harness().tap("LoginButton");
    ASSERT_TRUE(s->step_until([&] { return s.text("Message") == "帳號錯誤，請重新輸入"; }));
    const std::string sent = service.last_body();
    // The closing `&` matters: a value even one character longer would have another `a` there and
    // not match. The size check below then rules out that the rest of the paste travels in some
    // other field.
    EXPECT_NE(sent.find("acc=" + std::string(limit, 'a') + "&"), std::string::npos) << sent.substr(0, 200);
    EXPECT_LT(sent.size(), 1000u);
}

TEST(ProfileScreen, SendsTheProfileWithTheLoginsAccountAndToken) {
    AccountServiceProcess service({"--journal"});
    Screens s(service.base_url());
    global_variables(s->engine()).set("account", FsmValue(std::string("demo")));
    global_variables(s->engine()).set("token", FsmValue(std::string("tok")));
    ASSERT_TRUE(s->harness().load("register"));
    s->harness().frame();
    EXPECT_EQ(s.text("Info"), "ID:" + device_identifier(s->engine()) + "帳號:demo");

    s->harness().settext("School", "A&B School");
    // An unescaped `&` would split this value into two form fields, and the name checks text
    // outside ASCII.
    s->harness().settext("Name", "小明");
    s->harness().settext("Birthday", "2018/13/40");
    s->harness().tap("SendButton");
    // Checked straight after the tap, without stepping: month 13 is refused on the device, and the
    // empty journal confirms that nothing was sent.
    EXPECT_EQ(s.text("Message"), "生日格式錯誤，請重新輸入 Please check the birthday");
    EXPECT_TRUE(journal(service).empty());

    s->harness().settext("Birthday", "2018/05/20");
    s->harness().tap("SendButton");
    ASSERT_TRUE(s->step_until([&] { return s.text("Message") == "資料已送出 Saved"; }));
    // The raw string needs the delimiter `j` because `"(hidden)"` contains `)"`, which would end a
    // plain raw literal early. The array comparison also fixes the field order and that an
    // untouched phone is sent as empty text.
    const nlohmann::json expected = nlohmann::json::parse(
        R"j([["school","A&B School"],["acc","demo"],["uname","小明"],["bdate","2018/05/20"],["phone",""],["token","(hidden)"]])j");
    EXPECT_EQ(journal(service).back()["fields"], expected);
    EXPECT_TRUE(s.reaches("menu"));
}

// An empty birthday passes where an impossible date is stopped. All six fields are still sent,
// even with no account or token set.
TEST(ProfileScreen, AnEmptyBirthdayIsSentAsItIs) {
    AccountServiceProcess service({"--journal"});
    Screens s(service.base_url());
    ASSERT_TRUE(s->harness().load("register"));
    s->harness().frame();
    s->harness().tap("SendButton");
    ASSERT_TRUE(s->step_until([&] { return s.text("Message") == "資料已送出 Saved"; }));
    EXPECT_EQ(journal(service).back()["fields"].size(), 6u);
}

// One service process serves both passes, while each pass gets a fresh world with its own
// preferences. Logging out needs the service's answer: without it the login marks stay as they
// were.
TEST(MenuLogout, LogsOutOrKeepsTheLoginWhenTheServiceIsAway) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "away");
        Screens s(reachable ? service.base_url() : nowhere());
        s->prefs().set_int("SaveAccount", 1);
        s->prefs().set_text("StartTime", "5250082658427387904");
        global_variables(s->engine()).set("account", FsmValue(std::string("demo")));
        ASSERT_TRUE(s->harness().load("menu"));
        ASSERT_TRUE(quorin::test_support::open_grown_ups(s->harness()));
        EXPECT_TRUE(s->harness().tap("Logout"));
        if (reachable) {
            EXPECT_TRUE(s.reaches("login"));
            // The same marks as after half a year offline: 2 in `SaveAccount` and no `StartTime`,
            // so the next start cannot rely on the old login.
            EXPECT_EQ(s->prefs().get_int("SaveAccount"), 2);
            EXPECT_FALSE(s->prefs().has("StartTime"));
            EXPECT_EQ(journal(service).back()["fields"][0], nlohmann::json::array({"acc", "demo"}));
        } else {
            // The message is the sign that the attempt has failed. Checking the scene and
            // preferences before it appears would pass without proving anything.
            ASSERT_TRUE(s->step_until([&] { return !s.text("LogoutMessage").empty(); }));
            EXPECT_EQ(s.scene(), "menu");
            EXPECT_EQ(s->prefs().get_int("SaveAccount"), 1);
            EXPECT_TRUE(s->prefs().has("StartTime"));
        }
    }
}

}  // namespace
}  // namespace quorin::testing_account
