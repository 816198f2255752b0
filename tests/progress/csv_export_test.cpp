// SPDX-License-Identifier: Apache-2.0
#include "progress/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace quorin::progress {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempDir;

// Cells a spreadsheet would read as a formula, or strip a character from before reading one,
// come out with a quote mark in front; separators, quotes and line breaks are quoted.
TEST(CsvField, DefusesFormulasAndQuotesSeparators) {
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {
        {"b", "b"},
        {"", ""},
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"a=b", "a=b"},
    };
    for (const auto& c : cases) EXPECT_EQ(csv_field(c.cell), c.written) << c.cell;
}

struct Export : ::testing::Test {
    TempDir dir;
    fs::path file = dir.path() / "progress.csv";
    AnswerStore store{dir.path() / "progress.sqlite"};
    void SetUp() override {
        store.insert(std::vector<Answer>{{"", "Initialization_1_1_AtoZ", "match", "b", "=d", "wrong", 2.5, 0, 0},
                                         {"amy", "DropGame", "arrange", "", "", "won", 1, 0, 0}});
    }
};

TEST_F(Export, WritesTheAccountsAnswersOnly) {
    ASSERT_EQ(write_csv(store, "", file), "");
    EXPECT_EQ(read_file(file),
              "exercise,family,asked,given,verdict,seconds,time_utc,utc_offset_seconds\n"
              "Initialization_1_1_AtoZ,match,b,'=d,wrong,2.5,1970-01-01T00:00:00Z,0\n");
}

// A link left under the old fixed temporary name, or under the file's own name, is never
// followed: its target keeps its contents and the export is a file of its own.
TEST_F(Export, NeverWritesThroughALink) {
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir.path() / "progress.csv.tmp");
    ASSERT_EQ(write_csv(store, "", file), "");
    EXPECT_EQ(read_file(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(file));

    fs::remove(file);
    fs::create_symlink(victim, file);
    ASSERT_EQ(write_csv(store, "", file), "");
    EXPECT_EQ(read_file(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_NE(read_file(file).find("Initialization_1_1_AtoZ"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("progress.csv.tmp-"), std::string::npos) << "left behind";
}

}  // namespace
}  // namespace quorin::progress
