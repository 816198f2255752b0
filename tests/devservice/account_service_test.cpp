// SPDX-License-Identifier: Apache-2.0
// quorin-account-service run as a separate process on a free loopback port, spoken to through
// the app's own HTTP client.
#include "devservice/password_hash.h"
#include "devservice/service_launcher.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace quorin {
namespace {

using namespace std::chrono_literals;
using devservice::login_digest;

// The tests start quorin-account-service with command-line options, send it forms through
// HttpClient and compare the numeric codes in its JSON replies with the ones expected. post()
// carries the form requests, login() and check() build their fields on top of it, and journal()
// reads back what the service recorded. The service remembers between requests which device holds
// an account, so the order of login, check and logout calls inside a test decides the codes. Each
// test starts its own process, so no login carries over from one test to the next.
class AccountService : public ::testing::Test {
protected:
    // Checks with EXPECT because ASSERT only works in functions that return void. A body that
    // doesn't parse becomes an empty object, so code() gives -1 and the caller's own comparison
    // fails too.
    nlohmann::json post(const AccountServiceProcess& service, const std::string& path, const Form& form) {
        const auto r = client_.post_form(service.base_url() + path, form);
        EXPECT_TRUE(client_.wait_until_done(*r, 10s));
        EXPECT_FALSE(r->failed()) << r->error();
        const auto object = parse_object(r->body());
        EXPECT_TRUE(object) << r->body();
        return object ? *object : nlohmann::json::object();
    }
    // A reply without a readable code gives -1, which matches none of the codes the tests expect.
    int code(const nlohmann::json& reply) { return read_code(reply).value_or(-1); }

    // The form carries a digest of account and password in place of the password itself. The time
    // is a constant, so only the account, password and device vary between calls.
    nlohmann::json login(const AccountServiceProcess& s, const std::string& acc, const std::string& password,
                         const std::string& device) {
        return post(s, "/api/login",
                    Form().add("acc", acc).add("time", "1704067200").add("secret", login_digest(acc, password))
                        .add("dudid", device).add("ls", "0123456789abc"));
    }
    nlohmann::json check(const AccountServiceProcess& s, const std::string& device) {
        return post(s, "/api/chkToken", Form().add("dudid", device).add("ls", "0123456789abc"));
    }
    // Falls back to an empty object, so a missing "requests" reads as null with size 0 and fails a
    // size check.
    nlohmann::json journal(const AccountServiceProcess& s) {
        const auto r = client_.get(s.base_url() + "/dev/requests");
        EXPECT_TRUE(client_.wait_until_done(*r, 10s));
        return parse_object(r->body()).value_or(nlohmann::json::object());
    }

    HttpClient client_;
};

TEST_F(AccountService, LoginAnswers) {
    AccountServiceProcess s({"--account", "demo:secret pw", "--account", "other:x"});
    struct Case { const char* acc; const char* password; int code; };
    // 411 means the account is unknown and 412 that the password is wrong. The unknown account is
    // reported whatever the password, as the two empty strings show, and names are case-sensitive:
    // "Demo" is not "demo".
    const Case cases[] = {
        {"demo", "secret pw", 100}, {"nobody", "secret pw", 411}, {"demo", "wrong", 412},
        {"demo", "", 412},          {"", "", 411},                {"Demo", "secret pw", 411},
        {"other", "x", 100},
    };
    for (const auto& c : cases) {
        const auto reply = login(s, c.acc, c.password, "device-1");
        EXPECT_EQ(code(reply), c.code) << c.acc << " / " << c.password;
        if (c.code == 100) {
            // Stays empty if the reply has no token, so the size check below fails on its own.
            std::string token;
            read_text(reply, "token", token);
            EXPECT_EQ(token.size(), 64u);
            EXPECT_TRUE(child_object(reply, "data"));
        } else {
            EXPECT_FALSE(reply.contains("token"));
        }
    }
    const auto a = login(s, "demo", "secret pw", "device-1"), b = login(s, "demo", "secret pw", "device-1");
    EXPECT_NE(a["token"], b["token"]);  // a fresh token every time
}

// Codes seen here: 422 for a device without a login, 421 for one whose login was replaced by
// another device, 100 for the device that holds the account.
TEST_F(AccountService, TokenCheckFollowsTheDevicesLogin) {
    AccountServiceProcess s({"--account", "demo:pw"});
    EXPECT_EQ(code(check(s, "phone")), 422);  // never logged in

    const auto first = login(s, "demo", "pw", "phone");
    const auto ok = check(s, "phone");
    EXPECT_EQ(code(ok), 100);
    EXPECT_EQ(ok["acc"], "demo");
    EXPECT_EQ(ok["token"].get<std::string>().size(), 64u);
    // A successful check hands out a new token, so the one from the login is no longer the latest.
    EXPECT_NE(ok["token"], first["token"]);

    login(s, "demo", "pw", "tablet");  // another device takes the account
    EXPECT_EQ(code(check(s, "phone")), 421);
    EXPECT_EQ(code(check(s, "tablet")), 100);
    EXPECT_EQ(code(check(s, "phone")), 421);  // stays taken

    login(s, "demo", "pw", "phone");  // logging in again takes it back
    EXPECT_EQ(code(check(s, "phone")), 100);
    EXPECT_EQ(code(check(s, "tablet")), 421);
}

TEST_F(AccountService, LogoutNeedsTheCurrentToken) {
    AccountServiceProcess s({"--account", "demo:pw"});
    login(s, "demo", "pw", "phone");
    const std::string token = check(s, "phone")["token"];

    // The reply is 100 even for a forged token, so only the check that follows can show that the
    // phone is still logged in.
    EXPECT_EQ(code(post(s, "/api/logout", Form().add("acc", "demo").add("token", "forged"))), 100);
    EXPECT_EQ(code(check(s, "phone")), 100);  // a wrong token logs nobody out
    // Every successful check renews the token, so it has to be read right before the logout. The
    // value read at the start is already out of date here.
    const std::string current = check(s, "phone")["token"];
    EXPECT_NE(current, token);

    EXPECT_EQ(code(post(s, "/api/logout", Form().add("acc", "demo").add("token", current))), 100);
    // After a logout the device counts as never logged in (422), not as replaced (421).
    EXPECT_EQ(code(check(s, "phone")), 422);
}

TEST_F(AccountService, RegistrationFieldsArriveInOrderAndUnchanged) {
    AccountServiceProcess s({"--journal", "--account", "demo:pw"});
    // Holds the characters that separate or encode form fields (& = + and space), both kinds of
    // quote and multi-byte UTF-8. A missed encoding or decoding step would split the field or
    // change its text.
    const std::string tricky = "A&B=C+D \"E\" 'F' 小明";
    Form form;
    form.add("school", tricky).add("acc", "demo").add("uname", "").add("bdate", "2018/05/20")
        .add("phone", "").add("token", "t0k&n");
    EXPECT_EQ(code(post(s, "/index.php/api/regAcc", form)), 100);

    const auto entries = journal(s)["requests"];
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["path"], "/index.php/api/regAcc");
    // json::array is needed because nlohmann turns a plain brace list of string-keyed pairs into
    // an object, which would lose the order under test. Empty fields stay listed, and the token's
    // value is masked.
    const nlohmann::json expected = nlohmann::json::array(
        {{"school", tricky}, {"acc", "demo"}, {"uname", ""}, {"bdate", "2018/05/20"}, {"phone", ""}, {"token", "(hidden)"}});
    EXPECT_EQ(entries[0]["fields"], expected);
}

TEST_F(AccountService, AccountNamesWithSpecialCharactersLogIn) {
    const std::string name = "小明 & \"Q\" = 'x'+1";
    // The option is split at its first colon, so "p:w" is the whole password. The name itself
    // therefore must not contain a colon.
    AccountServiceProcess s({"--journal", "--account", name + ":p:w"});
    EXPECT_EQ(code(login(s, name, "p:w", "phone")), 100);
    EXPECT_EQ(check(s, "phone")["acc"], name);
    // Entry 0 is the login, the first request sent. login() adds acc, time and secret in that
    // order, so field 0 is the name and field 2 the masked secret.
    const auto fields = journal(s)["requests"][0]["fields"];
    EXPECT_EQ(fields[0], nlohmann::json::array({"acc", name}));
    EXPECT_EQ(fields[2], nlohmann::json::array({"secret", "(hidden)"}));
}

TEST_F(AccountService, ManyLoginsAtOnce) {
    AccountServiceProcess s({"--account", "demo:pw"});
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // All eight requests are posted before any is waited for, so they can overlap in the service.
    // Each uses its own device, d0 to d7.
    for (int i = 0; i < 8; ++i)
        requests.push_back(client_.post_form(
            s.base_url() + "/api/login",
            Form().add("acc", "demo").add("time", "1").add("secret", login_digest("demo", "pw"))
                .add("dudid", "d" + std::to_string(i)).add("ls", "0123456789abc")));
    for (const auto& r : requests) {
        ASSERT_TRUE(client_.wait_until_done(*r, 20s));
        EXPECT_EQ(read_code(parse_object(r->body()).value_or(nlohmann::json::object())), 100) << r->body();
    }
    // Whichever login came last holds the account; every other device has been replaced.
    std::multiset<int> codes;
    // Checking a device doesn't move the account, so the codes can be collected one by one: 1
    // holder and 7 replaced devices make up the 8.
    for (int i = 0; i < 8; ++i) codes.insert(code(check(s, "d" + std::to_string(i))));
    EXPECT_EQ(codes.count(100), 1u);
    EXPECT_EQ(codes.count(421), 7u);
}

TEST_F(AccountService, ClientIdentifierIsCheckedWhenConfigured) {
    AccountServiceProcess s({"--account", "demo:pw", "--client-id", "0123456789abc"});
    EXPECT_EQ(code(login(s, "demo", "pw", "phone")), 100);
    // The phone is logged in and would otherwise get 100, so the 403 comes from the differing ls
    // value alone.
    EXPECT_EQ(code(post(s, "/api/chkToken", Form().add("dudid", "phone").add("ls", "fffffffffffff"))), 403);
}

TEST_F(AccountService, DatabaseFileKeepsAccountsAndLoginsButNoSecrets) {
    const test_support::TempDir temp("quorin-service");
    const std::filesystem::path& dir = temp.path();
    const std::string db = (dir / "accounts.db").string();
    std::string token;
    {
        // The scope destroys this process object before the next one opens the same database, so
        // what the second service knows must come from the file.
        AccountServiceProcess s({"--db", db, "--account", "demo:VerySecret", "--account", "twin:VerySecret"});
        token = login(s, "demo", "VerySecret", "phone")["token"];
    }
    {
        // Started without --account: both accounts and the phone's login have to be read from the
        // database.
        AccountServiceProcess s({"--db", db});
        EXPECT_EQ(code(check(s, "phone")), 100);
        EXPECT_EQ(code(login(s, "twin", "VerySecret", "tablet")), 100);
    }
    std::string bytes;
    // Reads every file in the folder, not just accounts.db, because a database may keep data in
    // files beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        bytes += s.str();
    }
    // Proves that the search sees real data. With nothing read, the checks for absent secrets
    // below would pass for no reason.
    EXPECT_NE(bytes.find("demo"), std::string::npos);
    // The digests are searched for as well as the password, since a digest is what a client sends
    // to log in and would serve as well as the password.
    for (const std::string& secret : {std::string("VerySecret"), login_digest("demo", "VerySecret"),
                                      login_digest("twin", "VerySecret"), token})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << "stored in the clear: " << secret;
}

// The constructor throws when the service doesn't start. The first option lacks the colon between
// name and password, the second is above 65535, the highest TCP port.
TEST_F(AccountService, BadAccountOptionStopsTheStart) {
    EXPECT_THROW(AccountServiceProcess({"--account", "no-colon"}), std::runtime_error);
    EXPECT_THROW(AccountServiceProcess({"--port", "70000"}), std::runtime_error);
}

}  // namespace
}  // namespace quorin
