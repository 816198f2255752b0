// SPDX-License-Identifier: Apache-2.0
#include "platform/device/date_text.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/temp_dir.h"

// Checks that dates are written in the form of a locale and read back from it. The suite first
// compiles en_US and zh_TW with localedef into a temporary directory and points LOCPATH there; the
// formatters then look up their locale by name. Where localedef fails, the tests that need those
// locales skip or check only C. The spawned program gets this process's environment through
// environ.
extern char** environ;

// glibc's newlocale() leaks its copy of LOCPATH on every call while LOCPATH is set; only these
// tests set it.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace quorin {
namespace {

// Runs localedef and waits for it, writing for example dir/en_US.UTF-8. A program that cannot be
// started, is ended by a signal or exits with a non-zero status gives false.
bool make_locale(const std::string& dir, const std::string& input) {
    std::vector<std::string> args = {"localedef", "-i", input, "-f", "UTF-8", dir + "/" + input + ".UTF-8"};
    std::vector<char*> argv;
    // The pointers lead into the strings in args, so args must be complete before this loop and
    // outlive the spawn call. The list must end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // The exit status has a meaning only after a normal exit, hence the order of the checks.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compiles the locales the tests use into a private directory (LOCPATH), as the machine may
// have none but C installed.
class DateText : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the locales are compiled a single time.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<test_support::TempDir>("quorin-locales");
        const std::string dir = dir_->path().string();
        have_locales_ = make_locale(dir, "en_US") && make_locale(dir, "zh_TW");
        ::setenv("LOCPATH", dir.c_str(), 1);
    }
    // LOCPATH is cleared before the directory goes, so it never names a deleted path.
    static void TearDownTestSuite() {
        ::unsetenv("LOCPATH");
        dir_.reset();
    }
    static inline std::unique_ptr<test_support::TempDir> dir_;
    static inline bool have_locales_ = false;
};

// Dereferences the result unchecked, so it must be given only dates that exist.
DateTime at(int y, int mo, int d, int h, int mi, int s) { return *DateTime::from_civil({y, mo, d, h, mi, s}); }

TEST_F(DateText, GeneralTextPerLocale) {
    const DateTime t = at(2024, 1, 2, 15, 4, 5);
    // Checked before the skip, as the C locale needs no compiled files.
    EXPECT_EQ(DateTextFormat("C").format(t), "01/02/2024 15:04:05");
    if (!have_locales_) GTEST_SKIP() << "localedef could not build en_US and zh_TW";
    DateTextFormat en("en_US.UTF-8"), zh("zh_TW.UTF-8");
    ASSERT_TRUE(en.locale_found());
    ASSERT_TRUE(zh.locale_found());
    EXPECT_EQ(en.format(t), "01/02/2024 03:04:05 PM");
    EXPECT_EQ(zh.format(t), "2024年01月02日 15時04分05秒");
}

// The times sit at edges: the first and last year, a leap day, midnight and noon for the 12-hour
// clock, the second after 32-bit Unix time runs out, and years on both sides of 69, where POSIX
// two-digit years change century.
TEST_F(DateText, EveryTextReadsBackToTheSameTime) {
    std::vector<std::string> locales = {"C"};
    if (have_locales_) locales.insert(locales.end(), {"en_US.UTF-8", "zh_TW.UTF-8"});
    const DateTime times[] = {
        at(1, 1, 1, 0, 0, 0),        at(1999, 12, 31, 23, 59, 59), at(2000, 2, 29, 12, 0, 0),
        at(2024, 1, 1, 0, 0, 0),     at(2038, 1, 19, 3, 14, 8),    at(2068, 6, 1, 11, 59, 59),
        at(2070, 6, 1, 13, 0, 1),    at(9999, 12, 31, 23, 59, 59),
    };
    for (const auto& name : locales) {
        const DateTextFormat f(name);
        for (const DateTime& t : times) {
            const std::string text = f.format(t);
            const auto back = f.parse(text);
            // Stops here on failure, because the next line dereferences the result.
            ASSERT_TRUE(back) << name << ": " << text;
            EXPECT_EQ(back->civil(), t.civil()) << name << ": " << text;
        }
    }
}

TEST_F(DateText, FractionsAreDroppedNotRounded) {
    const DateTextFormat f("C");
    // The fraction is one tick short of a full second; rounding would print 06.
    EXPECT_EQ(f.format(*DateTime::from_civil({2024, 1, 2, 15, 4, 5, 9'999'999})), "01/02/2024 15:04:05");
}

// Blanks around the text are ignored, and a date without a time means midnight. Year-first dates
// are accepted with dashes or slashes, the latter also with single digits.
TEST_F(DateText, TypedDatesInOtherCommonForms) {
    const DateTextFormat f("C");
    struct Case { const char* text; DateTime expected; };
    const Case cases[] = {
        {"01/02/2024", at(2024, 1, 2, 0, 0, 0)},
        {"  01/02/2024 15:04:05  ", at(2024, 1, 2, 15, 4, 5)},
        {"2024-01-02", at(2024, 1, 2, 0, 0, 0)},
        {"2024-01-02 15:04:05", at(2024, 1, 2, 15, 4, 5)},
        {"2024-01-02T15:04:05", at(2024, 1, 2, 15, 4, 5)},
        {"2024/1/2", at(2024, 1, 2, 0, 0, 0)},
        {"2024/01/02 15:04:05", at(2024, 1, 2, 15, 4, 5)},
        {"2024/02/29", at(2024, 2, 29, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto got = f.parse(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

// Besides plain nonsense, this covers fields out of range, days missing from the calendar such as
// 29 February 2023, trailing text and incomplete dates.
TEST_F(DateText, TextsThatAreNotDatesFail) {
    const DateTextFormat f("C");
    for (const char* text : {"", "   ", "hello", "02/30/2024 00:00:00", "13/01/2024 00:00:00",
                             "01/02/2024 25:00:00", "01/02/2024 15:04:05 extra", "2023/02/29",
                             "2024-13-01", "20240102", "1", "01/02"})
        EXPECT_FALSE(f.parse(text)) << text;
}

// Neither parser may accept the other's form, in either direction.
TEST_F(DateText, TextOfAnotherLocaleDoesNotReadAsThisOne) {
    if (!have_locales_) GTEST_SKIP() << "localedef could not build en_US and zh_TW";
    const DateTextFormat en("en_US.UTF-8"), zh("zh_TW.UTF-8");
    EXPECT_FALSE(en.parse(zh.format(at(2024, 1, 2, 15, 4, 5))));
    EXPECT_FALSE(zh.parse(en.format(at(2024, 1, 2, 15, 4, 5))));
}

TEST_F(DateText, UnknownLocaleFallsBackToC) {
    const DateTextFormat f("xx_NOWHERE.UTF-8");
    // The failed lookup is reported here, while formatting goes on with the C form.
    EXPECT_FALSE(f.locale_found());
    EXPECT_EQ(f.format(at(2024, 1, 2, 15, 4, 5)), "01/02/2024 15:04:05");
}

}  // namespace
}  // namespace quorin
