// SPDX-License-Identifier: Apache-2.0
// quorin-account-service --config FILE: the same options from a file, as its system unit runs it.
#include "devservice/config_file.h"
#include "devservice/password_hash.h"
#include "devservice/service_launcher.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quorin {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The tests write a configuration file into a temporary folder, start the service with --config
// and find out through real logins which options took effect. write_config() produces the file and
// returns its path for the command line, and login() reduces a reply to its code. Files that can't
// be used must keep the service from starting, which shows up as an exception from the launcher
// or, where the message matters, as exit status 2 of the program run directly. Each test has its
// own folder, removed afterwards.
class ServiceConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which holds
        // the real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "quorin-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write_config(const std::string& text) {
        const fs::path file = dir_ / "service.conf";
        // The temporary stream is closed at the end of the statement, so the text is written
        // before the service opens the file. A second call in the same test replaces the first
        // text.
        std::ofstream(file) << text;
        return file.string();
    }
    // Gives -1 when the reply has no readable code. The device is the same for every login, so
    // calls differ only in account, password and ls.
    int login(const AccountServiceProcess& s, const std::string& acc, const std::string& password,
              const std::string& ls = "0123456789abc") {
        const auto r = client_.post_form(s.base_url() + "/api/login",
                                         Form().add("acc", acc).add("time", "1704067200")
                                             .add("secret", devservice::login_digest(acc, password))
                                             .add("dudid", "tablet").add("ls", ls));
        EXPECT_TRUE(client_.wait_until_done(*r, 10s));
        const auto object = parse_object(r->body());
        return object ? read_code(*object).value_or(-1) : -1;
    }

    fs::path dir_;
    HttpClient client_;
};

TEST_F(ServiceConfig, FileGivesAccountsDatabaseAndClientIdentifier) {
    const fs::path db = dir_ / "accounts.db";
    // The account key may appear more than once, and each line adds an account. In "pupil:a:b=c"
    // the first colon ends the name; later colons and the equals sign belong to the password.
    const std::string config = write_config(
        "# classroom service\n"
        "db = \"" + db.string() + "\"\n"
        "account = \"teacher:two words\"\n"
        "account = \"pupil:a:b=c\"\n"
        "client-id = \"0123456789abc\"\n");
    AccountServiceProcess s({"--config", config});
    EXPECT_EQ(login(s, "teacher", "two words"), 100);
    EXPECT_EQ(login(s, "pupil", "a:b=c"), 100);
    // Shows that the password wasn't cut at its own colon: "a" alone is wrong.
    EXPECT_EQ(login(s, "pupil", "a"), 412);
    EXPECT_EQ(login(s, "teacher", "two words", "fffffffffffff"), 403);
    EXPECT_TRUE(fs::exists(db));
}

TEST_F(ServiceConfig, CommandLineWinsOverTheFile) {
    const std::string config = write_config("account = \"demo:from-file\"\n");
    AccountServiceProcess s({"--config", config, "--account", "demo:from-command"});
    EXPECT_EQ(login(s, "demo", "from-command"), 100);
    // The account from the command line replaces the file's entry of the same name, so the file's
    // password no longer works.
    EXPECT_EQ(login(s, "demo", "from-file"), 412);
}

TEST_F(ServiceConfig, BadFileStopsTheStart) {
    // A misspelt key is an error, not something to skip, and values are checked as they are on the
    // command line.
    for (const char* text : {"acount = \"demo:pw\"\n", "account = \"no-colon\"\n"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AccountServiceProcess({"--config", write_config(text)}), std::runtime_error);
    }
    EXPECT_THROW(AccountServiceProcess({"--config", (dir_ / "missing.conf").string()}), std::runtime_error);
}


// Only a regular file of at most 1 MiB is read: a device, a FIFO or a larger file stops the start
// at once with a line that says why.
TEST_F(ServiceConfig, OnlyASmallRegularFileIsRead) {
    const fs::path fifo = dir_ / "service.fifo", large = dir_ / "large.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A single comment line just over the limit, so its size is the only thing wrong with it.
    std::ofstream(large) << "# " << std::string(devservice::kMaxConfigBytes, 'x') << "\n";
    // Reading /dev/zero would never end, and opening a FIFO that has no writer would block.
    const struct {
        std::string path, why;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo.string(), "not a regular file"},
        {large.string(), "larger than 1 MiB"},
        {dir_.string(), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A bound on the whole run, so that a start that blocks or reads on fails here.
        const std::string command = "timeout 20 '" + built_account_service_program() + "' --port 0 --config '" +
                                    c.path + "' 2>&1";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string text;
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) text += buf;
        // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
        const int status = ::pclose(out);
        EXPECT_EQ(WEXITSTATUS(status), 2) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace quorin
