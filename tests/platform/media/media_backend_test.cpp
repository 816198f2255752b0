// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/media/media_backend.h"
#include "tests/platform/media/media_test_util.h"

using namespace quorin;
using ::testing::HasSubstr;

namespace {

// The module the build put beside the app; the test runner names the directory.
std::string built_module() { return std::getenv("QUORIN_MODULE_DIR") ? media_module_path() : ""; }

// The error must carry the path that was tried, so a log line is enough to see where the module
// was expected.
TEST(MediaBackend, MissingModuleGivesNullAndSaysWhere) {
    std::string error;
    EXPECT_EQ(load_media_backend("/nonexistent/libquorin_ffmpeg.so", error), nullptr);
    EXPECT_THAT(error, HasSubstr("/nonexistent/libquorin_ffmpeg.so"));
}

TEST(MediaBackend, FileWithoutTheEntryIsRefused) {
    // libc is a loadable shared object without the module's entry point.
    std::string error;
    EXPECT_EQ(load_media_backend("libc.so.6", error), nullptr);
    EXPECT_THAT(error, HasSubstr("no media backend"));
}

TEST(MediaBackend, EnvironmentNamesTheModule) {
    setenv("QUORIN_FFMPEG_MODULE", "/elsewhere/mod.so", 1);
    // The variable's value is returned as given, without checking that the file exists.
    EXPECT_EQ(media_module_path(), "/elsewhere/mod.so");
    // Removed before the second check, so that the default path is used; just its file name is
    // compared, since the folder depends on the setup.
    unsetenv("QUORIN_FFMPEG_MODULE");
    EXPECT_EQ(std::filesystem::path(media_module_path()).filename(), "libquorin_ffmpeg.so");
}

// Goes through the real module from loading to a finished file, so it needs QUORIN_MODULE_DIR and
// fails, rather than skips, without it.
TEST(MediaBackend, BuiltModuleDecodesAndRecords) {
    ASSERT_FALSE(built_module().empty()) << "QUORIN_MODULE_DIR is not set";
    std::string error;
    MediaBackend* backend = load_media_backend(built_module(), error);
    ASSERT_NE(backend, nullptr) << error;

    auto decoder = backend->make_video_decoder({}, 4);
    ASSERT_NE(decoder, nullptr);
    // A missing clip is enough to show that calls reach the decoder and that a failure comes back
    // with a reason.
    EXPECT_FALSE(decoder->open("/nonexistent/clip.mp4"));
    EXPECT_FALSE(decoder->error().empty());

    media_test::TempDir dir;
    const std::string path = (dir.path() / "take.wav").string();
    auto recorder = backend->make_recorder();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->start(path, RecorderSettings::wav(48000, 1))) << recorder->error();
    // 4800 mono samples at 48000 Hz are 0.1 s of a constant level, committed at timestamp 0.
    std::vector<float> samples(4800, 0.25f);
    EXPECT_TRUE(recorder->commit_samples(samples.data(), 4800, 0));
    EXPECT_TRUE(recorder->stop());
    // stop() only asks for the end; the result and the file are looked at after wait() has
    // returned.
    ASSERT_TRUE(recorder->wait());
    EXPECT_TRUE(recorder->result().ok) << recorder->result().error;
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
