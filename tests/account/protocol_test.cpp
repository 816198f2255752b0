// SPDX-License-Identifier: Apache-2.0
// The four account requests against quorin-account-service over real HTTP on loopback, and
// the reply codes the service does not give against a loopback server that says them.
#include <gtest/gtest.h>

#include "account/json.h"
#include "account/json_acc.h"
#include "account/json_log_out.h"
#include "account/json_token.h"
#include "account/remembered_login.h"
#include "devservice/account_store.h"
#include "devservice/service_launcher.h"
#include "platform/device/device_clock.h"
#include "platform/device/digest.h"
#include "platform/fsm/actions.h"
#include "account/account_services.h"
#include "tests/account/account_world.h"
#include "tests/platform/net/fake_server.h"

namespace quorin::testing_account {
namespace {

using account::json;
using account::json_acc;
using account::json_logOut;
using account::json_token;
using testing_net::After;
using testing_net::FakeServer;

// Both editions at the service unless a test says otherwise.
struct Editions {
    // With one service both editions point to it, so its journal shows the requests whichever
    // edition is active. The service must be running already, because its address is read here.
    explicit Editions(const AccountServiceProcess& tw, const AccountServiceProcess* cn = nullptr) {
        env.set("QUORIN_ACCOUNT_TW_URL", tw.base_url());
        env.set("QUORIN_ACCOUNT_CN_URL", (cn ? *cn : tw).base_url());
        env.set("QUORIN_CLIENT_ID", "0123456789abc");
    }
    EnvGuard env;
};

// The four components share one machine, so their events arrive in one stream and events_after can
// count them together.
void all_requests(Scene&, SceneObject& a, StateMachine& m) {
    a.add<json>().fsm = m;
    a.add<json_token>().fsm = m;
    a.add<json_logOut>().fsm = m;
    a.add<json_acc>().fsm = m;
}

// The component never gets the password itself, only a digest: for demo and pw that is the MD5 of
// "demo:pw".
void fill_login(json& j, const std::string& acc, const std::string& password) {
    j.ownaccount = acc;
    j.owntime = "1704067200";
    j.md5 = md5_hex(acc + ":" + password);  // what the login screen composes
}

// The journal's form: [name, value] pairs in the order sent.
nlohmann::json fields(std::initializer_list<std::pair<std::string, std::string>> list) {
    // An array of pairs and not an object, because a nlohmann object sorts its keys and the order
    // of sending would be lost.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [k, v] : list) out.push_back(nlohmann::json::array({k, v}));
    return out;
}

// Uses a client of its own, so reading the journal sends no events to the world under test.
nlohmann::json journal(const AccountServiceProcess& s) {
    HttpClient client;
    auto r = client.get(s.base_url() + "/dev/requests");
    EXPECT_TRUE(client.wait_until_done(*r, 10s));
    // A reply that does not parse becomes an empty object, and its "requests" reads as null, so
    // the mistake shows up in the caller's comparison.
    return parse_object(r->body()).value_or(nlohmann::json::object())["requests"];
}

// Keeps the journal's order; callers that started several requests at once have to sort the
// result.
std::vector<std::string> paths(const nlohmann::json& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r["path"]);
    return out;
}

// Checks what a listener finds when Correct reaches it: the token and the remembered login must
// already be in place, because the next screen may read them at once.
TEST(AccountProtocol, LoginRecordsTheLoginBeforeCorrectAndLeavesTheAccountAlone) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Editions editions(service);
    struct Seen {
        std::string start_time, expected_start_time, token;
        int save_account = 0;
        // Starts as true, and save_account as 0, so the expectations fail if the entry action
        // never runs.
        bool has_account = true;
    } seen;
    AccountWorld w([&seen](Scene&, SceneObject& a, StateMachine& m) {
        a.add<json>().fsm = m;
        // Correct leads to "Got", whose entry action reads the stores while the event is being
        // handled and not some frames later.
        m.state("Listening")->on("Correct", "Got");
        m.add_state("Got").enter(fsm::run("look", [&seen](StateMachine& sm) {
            Engine& e = sm.engine();
            seen.start_time = preferences(e).get_text("StartTime");
            // The device clock moves on with the frames, so equal texts show that the login time
            // was stored without a frame passing before this action.
            seen.expected_start_time = account::packed_text(device_clock(e).now_utc());
            seen.save_account = preferences(e).get_int("SaveAccount");
            seen.token = sm.globals().get_text("token");
            seen.has_account = sm.globals().has("account");
        }));
    });
    // A fixed starting time makes the stored login time predictable to within the frames that run
    // before the reply.
    device_clock(w.engine()).set_now(parse_iso8601_utc("2024-01-01T00:00:00Z")->ticks);
    ASSERT_TRUE(w.harness().load("test"));
    fill_login(w.get<json>(), "demo", "pw");
    w.get<json>().Enter();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});
    EXPECT_EQ(seen.save_account, 1);
    EXPECT_EQ(seen.start_time, seen.expected_start_time);
    EXPECT_FALSE(seen.token.empty());
    EXPECT_EQ(seen.token, w.get<json>().owntoken);
    // A login sets the token but no account name; that arrives with the token check.
    EXPECT_FALSE(seen.has_account);
    // Packed UTC ticks of a moment some frames after 2024-01-01 00:00:00.
    const std::int64_t packed_start = 5250082658427387904;
    const std::int64_t stored = std::stoll(seen.start_time);
    EXPECT_GE(stored, packed_start);
    // Leaves room for 300 seconds of device time while the reply is awaited; a value in local time
    // or in another packing would normally miss this range.
    EXPECT_LT(stored, packed_start + 300 * ticks_per_second);
    // Reloaded from disk: the save was flushed.
    Preferences reread(w.data_dir());
    EXPECT_EQ(reread.get_text("StartTime"), seen.start_time);
    EXPECT_EQ(reread.get_int("SaveAccount"), 1);

    // The login time is meant to be logged, while the token and the password digest must not
    // appear in any line.
    bool logged = false;
    for (const auto& line : w.log()) {
        EXPECT_EQ(line.find(seen.token), std::string::npos) << line;
        EXPECT_EQ(line.find(md5_hex("demo:pw")), std::string::npos) << line;
        if (line == "紀錄登錄時間" + seen.start_time) logged = true;
    }
    EXPECT_TRUE(logged);
}

TEST(AccountProtocol, LoginRefusalsShowTheirMessageAndStoreNothing) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Editions editions(service);
    struct Case {
        const char* acc;
        const char* password;
        const char* message;
    };
    // An empty name and a name full of form separators must be treated like any unknown account:
    // the same event and the same message as for "nobody".
    const Case cases[] = {
        {"nobody", "pw", "帳號錯誤，請重新輸入"},
        {"demo", "wrong", "密碼錯誤，請重新輸入"},
        {"", "", "帳號錯誤，請重新輸入"},
        {"王&=+ \"x\"", "pw", "帳號錯誤，請重新輸入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acc);
        AccountWorld w(all_requests);
        ASSERT_TRUE(w.harness().load("test"));
        fill_login(w.get<json>(), c.acc, c.password);
        w.get<json>().Enter();
        EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Error"});
        EXPECT_EQ(w.screen().variables().get_text("LogString"), c.message);
        // A refused login writes nothing at all, not even the "SaveAccount" 2 that a logout leaves
        // behind.
        EXPECT_TRUE(w.prefs().entries().empty());
        EXPECT_FALSE(w.screen().globals().has("token"));
    }
    // The account name reached the service exactly as typed.
    EXPECT_EQ(journal(service).back()["fields"][0], nlohmann::json::array({"acc", "王&=+ \"x\""}));
}

// An account belongs to one device at a time. The test logs in, passes a check, lets a second
// device log in and then expects the next check to end in Quit.
TEST(AccountProtocol, TokenCheckOfThisDevicesLoginThenAnotherDeviceTakesTheAccount) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Editions editions(service);
    AccountWorld w(all_requests);
    ASSERT_TRUE(w.harness().load("test"));
    fill_login(w.get<json>(), "demo", "pw");
    w.get<json>().Enter();
    ASSERT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});
    // Kept for the comparison below, because the check overwrites this global.
    const std::string login_token = w.screen().globals().get_text("token");

    // The check sends the device and client identifiers and no token, so the service recognises
    // the login by the device that made it.
    w.get<json_token>().Entertoken();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});
    EXPECT_EQ(w.screen().globals().get_text("account"), "demo");
    EXPECT_FALSE(w.screen().globals().get_text("token").empty());
    EXPECT_NE(w.screen().globals().get_text("token"), login_token);  // the service hands out a fresh one
    EXPECT_EQ(w.prefs().get_int("SaveAccount"), 1);
    EXPECT_TRUE(w.prefs().has("StartTime"));

    // Another device logs in to the same account.
    HttpClient other;
    // Same account and digest but another "dudid", so to the service this is a second device. The
    // component could not stand in for it, as it sends this device's identifier.
    auto r = other.post_form(service.base_url() + "/api/login",
                             Form().add("acc", "demo").add("time", "1").add("secret", md5_hex("demo:pw"))
                                 .add("dudid", "another-device").add("ls", "0123456789abc"));
    ASSERT_TRUE(other.wait_until_done(*r, 10s));

    w.get<json_token>().Entertoken();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Quit"});
    EXPECT_EQ(w.screen().variables().get_text("LogString"), "已有其他使用者登入此帳號");
    // Forgetting a login removes "StartTime" but keeps "SaveAccount" with the value 2, so the key
    // alone does not mean that someone is logged in.
    EXPECT_FALSE(w.prefs().has("StartTime"));
    EXPECT_EQ(w.prefs().get_int("SaveAccount"), 2);
}

// The store claims a remembered login that the service does not know. A proper answer from the
// service overrules the stored 1, which counts only when the request itself fails.
TEST(AccountProtocol, TokenCheckWithoutALoginForgetsAndKeepsTheMessage) {
    AccountServiceProcess service({"--journal"});
    Editions editions(service);
    AccountWorld w(all_requests);
    w.prefs().set_text("StartTime", "5250082658427387904");
    w.prefs().set_int("SaveAccount", 1);
    ASSERT_TRUE(w.harness().load("test"));
    // A marker: this refusal has no message of its own, so the text must survive.
    w.screen().variables().set("LogString", FsmValue(std::string("as it was")));
    w.get<json_token>().Entertoken();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Quit"});
    EXPECT_EQ(w.screen().variables().get_text("LogString"), "as it was");
    EXPECT_FALSE(w.prefs().has("StartTime"));
    EXPECT_EQ(w.prefs().get_int("SaveAccount"), 2);
    // The journal holds digests of the two identifiers, so the expected values go through the same
    // function before they are compared.
    EXPECT_EQ(journal(service)[0]["fields"],
              fields({{"dudid", devservice::journal_digest(device_identifier(w.engine()))},
                      {"ls", devservice::journal_digest("0123456789abc")}}));
}

TEST(AccountProtocol, LogoutSendsTheLoginOfTheScenesStartAndForgetsIt) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Editions editions(service);
    AccountWorld w(all_requests);
    ASSERT_TRUE(w.harness().load("test"));
    fill_login(w.get<json>(), "demo", "pw");
    w.get<json>().Enter();
    ASSERT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});
    // The check fills the global "account", which a login alone leaves unset; logout needs it when
    // the scene is loaded again.
    w.get<json_token>().Entertoken();
    ASSERT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});

    ASSERT_TRUE(w.harness().load("test"));  // json_logOut copies "account" and "token" now
    // Must have no effect on the request: the journal below still shows "demo".
    w.screen().globals().set("account", FsmValue(std::string("changed later")));
    w.get<json_logOut>().Entertoken();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Quit"});
    EXPECT_FALSE(w.prefs().has("StartTime"));
    EXPECT_EQ(w.prefs().get_int("SaveAccount"), 2);
    EXPECT_EQ(journal(service).back()["path"], "/api/logout");
    // The service masks the token in its journal, so the comparison covers its presence and its
    // place but not its value.
    EXPECT_EQ(journal(service).back()["fields"], fields({{"acc", "demo"}, {"token", "(hidden)"}}));

    // The service ended that login: this device has none any more.
    w.get<json_token>().Entertoken();
    EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Quit"});
}

TEST(AccountProtocol, RegistrationSendsSixFieldsInOrderUnchanged) {
    AccountServiceProcess service({"--journal"});
    Editions editions(service);
    struct Case {
        const char* school;
        const char* uname;
        const char* bdate;
        const char* phone;
        const char* acc;
        const char* token;
    };
    // The values contain form separators, a line break and ready-made escapes. "%20%26" must
    // arrive as those six characters and not as a space and an ampersand.
    const Case cases[] = {
        {"A&B=C+D E", "王小明 \"Ming\" 'x'", "2018/05/20", "+886 2 1234", "demo", "t&k=n"},
        {"", "", "", "", "", ""},
        {"%20%26", "a\nb", "==", "&&", "acc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.school);
        AccountWorld w(all_requests);
        ASSERT_TRUE(w.harness().load("test"));
        json_acc& r = w.get<json_acc>();
        r.ownschool = c.school;
        r.ownuname = c.uname;
        r.ownbdate = c.bdate;
        r.ownphone = c.phone;
        r.ownaccount = c.acc;
        r.owntoken = c.token;
        r.Information();
        EXPECT_EQ(names(w.events_after()), std::vector<std::string>{"Correct"});
        // Registering is not a login, so even a success leaves the preferences empty.
        EXPECT_TRUE(w.prefs().entries().empty());
        // The service is shared by all the cases and its journal grows, so the last entry is the
        // request just sent.
        const nlohmann::json sent = journal(service).back();
        EXPECT_EQ(sent["path"], "/index.php/api/regAcc");
        // The comparison includes the order: "school" is first and "acc" second, which differs
        // from the order of the assignments above.
        EXPECT_EQ(sent["fields"], fields({{"school", c.school}, {"acc", c.acc}, {"uname", c.uname},
                                          {"bdate", c.bdate}, {"phone", c.phone}, {"token", "(hidden)"}}));
    }
}

// Two services with separate journals show which address each request went to, so a request sent
// to the wrong edition appears in one list and is missing from the other.
TEST(AccountProtocol, EditionChoosesLoginAndTokenEndpointsOnceLogoutAndRegistrationStayTw) {
    for (bool tw : {true, false}) {
        SCOPED_TRACE(tw ? "TW" : "CN");
        AccountServiceProcess tw_service({"--journal"}), cn_service({"--journal"});
        Editions editions(tw_service, &cn_service);
        // The edition is set while the world is built, before the load below creates the
        // components that choose their endpoints by it.
        AccountWorld w(all_requests, short_limits(), tw);
        ASSERT_TRUE(w.harness().load("test"));
        // A later change of the flag does not move components that exist.
        w.screen().globals().set("APPLanguageTW", !tw);
        // The four requests start without waiting for each other, so their replies may come back
        // in any order.
        w.get<json>().Enter();
        w.get<json_token>().Entertoken();
        w.get<json_logOut>().Entertoken();
        w.get<json_acc>().Information();
        // Which events arrive does not matter here; waiting for four makes sure that all requests
        // are answered before the journals are read.
        EXPECT_EQ(w.events_after(4).size(), 4u);
        std::vector<std::string> at_tw = paths(journal(tw_service)), at_cn = paths(journal(cn_service));
        // Sorted because requests under way at the same time reach the service in no fixed order.
        std::sort(at_tw.begin(), at_tw.end());
        if (tw) {
            EXPECT_EQ(at_tw, (std::vector<std::string>{"/api/chkToken", "/api/login", "/api/logout", "/index.php/api/regAcc"}));
            EXPECT_TRUE(at_cn.empty());
        } else {
            EXPECT_EQ(at_tw, (std::vector<std::string>{"/api/logout", "/index.php/api/regAcc"}));
            std::sort(at_cn.begin(), at_cn.end());
            EXPECT_EQ(at_cn, (std::vector<std::string>{"/api/chkToken", "/api/login"}));
        }
    }
}

TEST(AccountProtocol, TwoLoginsAtOnceSendTwoEvents) {
    AccountServiceProcess service({"--journal", "--account", "demo:pw"});
    Editions editions(service);
    AccountWorld w(all_requests);
    ASSERT_TRUE(w.harness().load("test"));
    fill_login(w.get<json>(), "demo", "pw");
    w.get<json>().Enter();
    // Refills the same component while its first request is under way. One Correct and one Error
    // can only come out if each request keeps the values it was sent with.
    fill_login(w.get<json>(), "demo", "wrong");
    w.get<json>().Enter();
    std::vector<std::string> got = names(w.events_after(2));
    // Either reply may be first, so the names are compared in sorted order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Correct", "Error"}));
}

// Codes the local service never gives, from a server that gives them, as text and as number.
struct CodeCase {
    // Picks the component to call in the test below: "login", "token", "logout" or "registration".
    const char* request;
    std::string body;
    const char* event;
    const char* message;  // nullptr: "LogString" untouched
    bool remembered;      // "SaveAccount" 1 afterwards (it was 1 before)
};

// Runs one request per case against a server that gives a fixed body whatever it is asked. Codes
// come as text and as number, and "100" and 100 must act alike.
TEST(AccountProtocol, EveryReplyCodeLeadsToItsEvent) {
    const std::string kept = "untouched";
    // Login codes 0, 410 and 500 share a general message, while 411 and 412 name the account or
    // the password. The token check accepts 100 and 101; its other codes forget the login, and
    // only 421 brings a message. Logout forgets the login with each code listed, success or not.
    const CodeCase cases[] = {
        {"login", R"({"code":"100","token":"T1"})", "Correct", nullptr, true},
        {"login", R"({"code":100,"token":"T1","data":{"phone":"0912"}})", "Correct", nullptr, true},
        {"login", R"({"code":"0"})", "Error", "帳密錯誤，請重新輸入", true},
        {"login", R"({"code":410})", "Error", "帳密錯誤，請重新輸入", true},
        {"login", R"({"code":"500"})", "Error", "帳密錯誤，請重新輸入", true},
        {"login", R"({"code":"411"})", "Error", "帳號錯誤，請重新輸入", true},
        {"login", R"({"code":412})", "Error", "密碼錯誤，請重新輸入", true},
        {"token", R"({"code":"100","token":"T2","acc":"kid"})", "Correct", nullptr, true},
        {"token", R"({"code":101,"token":"T2","acc":"kid"})", "Correct", nullptr, true},
        {"token", R"({"code":"421"})", "Quit", "已有其他使用者登入此帳號", false},
        {"token", R"({"code":"422"})", "Quit", nullptr, false},
        {"token", R"({"code":-1})", "Quit", nullptr, false},
        {"logout", R"({"code":"100"})", "Quit", nullptr, false},
        {"logout", R"({"code":"412"})", "Quit", nullptr, false},
        {"logout", R"({"code":500})", "Quit", nullptr, false},
        {"registration", R"({"code":"100"})", "Correct", nullptr, true},
        {"registration", R"({"code":"0"})", "Error", nullptr, true},
        {"registration", R"({"code":999})", "Error", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + c.body);
        // Capturing c by reference works because the server is destroyed at the end of this pass,
        // before c refers to the next case.
        FakeServer server([&c](int fd, const std::string&) {
            // The HTTP status is 200 in each case, so a code of 500 in the body is a regular
            // answer and does not count as a failed request.
            testing_net::send_all(fd, testing_net::http_reply(200, c.body));
            return After::close;
        });
        EnvGuard env;
        env.set("QUORIN_ACCOUNT_TW_URL", server.url(""));
        AccountWorld w(all_requests);
        // Starts from a remembered login: a 2 afterwards shows that the request forgot it, a 1
        // that it left it alone.
        w.prefs().set_int("SaveAccount", 1);
        ASSERT_TRUE(w.harness().load("test"));
        w.screen().variables().set("LogString", FsmValue(kept));
        const std::string request = c.request;
        // The fields stay unfilled, since this server's answer does not depend on what it
        // receives.
        if (request == "login") w.get<json>().Enter();
        if (request == "token") w.get<json_token>().Entertoken();
        if (request == "logout") w.get<json_logOut>().Entertoken();
        if (request == "registration") w.get<json_acc>().Information();
        EXPECT_EQ(names(w.events_after()), std::vector<std::string>{c.event});
        EXPECT_EQ(w.screen().variables().get_text("LogString"), c.message ? c.message : kept);
        EXPECT_EQ(w.prefs().get_int("SaveAccount"), c.remembered ? 1 : 2);
        // A successful login puts the reply's token both in the shared global and in the
        // component's own field.
        if (std::string(c.event) == "Correct" && request == "login") {
            EXPECT_EQ(w.screen().globals().get_text("token"), "T1");
            EXPECT_EQ(w.get<json>().owntoken, "T1");
        }
        // The token check takes two values from its reply, so the globals end up with "T2" and
        // "kid".
        if (std::string(c.event) == "Correct" && request == "token") {
            EXPECT_EQ(w.screen().globals().get_text("token"), "T2");
            EXPECT_EQ(w.screen().globals().get_text("account"), "kid");
        }
    }
}

}  // namespace
}  // namespace quorin::testing_account
