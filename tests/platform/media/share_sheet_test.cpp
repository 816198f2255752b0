// SPDX-License-Identifier: Apache-2.0
#include "platform/media/share_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "media_test_util.h"

namespace quorin {
namespace {

using namespace media_test;
using namespace std::chrono_literals;

// An opener that writes its argument count and arguments, one a line.
std::string make_opener(const TempDir& dir, const std::string& log) {
    std::string opener = dir.file("opener");
    // The script writes to a .part file and then renames it. wait_for_lines polls for the final
    // name, and a rename within a folder shows it only once it is complete. The argument count
    // goes first, so a name split at its spaces is noticed.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << log << ".part'\n"
                          << "mv '" << log << ".part' '" << log << "'\n";
    // A file made by ofstream is not executable, and without that bit the script can't be started
    // as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return opener;
}

// The opener runs as a process of its own, so its log is polled for every 5 ms. After 10 s the
// wait ends with no lines, which fails the caller's comparison instead of hanging the run.
std::vector<std::string> wait_for_lines(const std::string& path) {
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(5ms);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ShareSheetTest, DesktopOpensTheFileWithoutAShell) {
    TempDir dir;
    std::string log = dir.file("opened.txt");
    // A name a shell would run: quotes, separators and a command substitution.
    std::string name = dir.file("it's a;touch hacked;$(touch hacked2).mp4");
    std::ofstream(name) << "video";
    DesktopShareSheet sheet(make_opener(dir, log));
    ASSERT_TRUE(sheet.share({name})) << sheet.error();
    // The count of 1 and the unchanged name show that the path arrived as a single argument, with
    // spaces, quote and $(...) intact.
    EXPECT_EQ(wait_for_lines(log), (std::vector<std::string>{"1", name}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("hacked")));
    EXPECT_FALSE(std::filesystem::exists("hacked2"));
}

TEST(ShareSheetTest, RelativeNamesArePassedAbsolute) {
    TempDir dir;
    std::string log = dir.file("opened.txt");
    std::string name = dir.file("-rf.png");  // would read as an option if passed as given
    std::ofstream(name) << "png";
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the first ASSERT, which could leave the test early.
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    DesktopShareSheet sheet(make_opener(dir, log));
    bool ok = sheet.share({"-rf.png"});
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(ok) << sheet.error();
    // The name was given relative to the temporary folder and has to arrive with that folder in
    // front, so that it starts with a slash and not with a dash.
    EXPECT_EQ(wait_for_lines(log), (std::vector<std::string>{"1", name}));
}

TEST(ShareSheetTest, MissingFileOrOpenerIsAnError) {
    TempDir dir;
    DesktopShareSheet sheet(make_opener(dir, dir.file("opened.txt")));
    // The opener exists here, so the missing file alone must cause the refusal, and the error has
    // to name it.
    EXPECT_FALSE(sheet.share({dir.file("none.mp4")}));
    EXPECT_NE(sheet.error().find("none.mp4"), std::string::npos) << sheet.error();
    EXPECT_FALSE(sheet.share({}));
    EXPECT_FALSE(sheet.share({dir.path().string()})) << "a folder is no file to share";

    std::string file = dir.file("a.mp4");
    std::ofstream(file) << "video";
    DesktopShareSheet nobody("quorin-no-such-opener");
    // This time the file exists and the program doesn't. The failure to start it has to come back
    // from share itself, not get lost in a child process.
    EXPECT_FALSE(nobody.share({file}));
    EXPECT_NE(nobody.error().find("quorin-no-such-opener"), std::string::npos) << nobody.error();
}

TEST(ShareSheetTest, RecordingDoubleKeepsEachRequest) {
    RecordingShareSheet sheet;
    EXPECT_TRUE(sheet.share({"/data/Quorinvideo.mp4"}));
    // Makes the later calls report failure, so code that shares can be tested for both outcomes.
    sheet.set_result(false);
    EXPECT_FALSE(sheet.share({"/data/Screenshot.png"}, "image/png"));
    EXPECT_FALSE(sheet.error().empty());
    // ASSERT guards the indexing below. The refused request counts as well, so a test can see what
    // was asked for even when sharing fails.
    ASSERT_EQ(sheet.requests().size(), 2u);
    EXPECT_EQ(sheet.requests()[0].files, std::vector<std::string>{"/data/Quorinvideo.mp4"});
    EXPECT_EQ(sheet.requests()[0].mime_type, "");
    EXPECT_EQ(sheet.requests()[1].mime_type, "image/png");
}

}  // namespace
}  // namespace quorin
