// SPDX-License-Identifier: Apache-2.0
#include "platform/media/png_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "media_test_util.h"
#include "platform/media/media_reader.h"

namespace quorin {
namespace {

using namespace media_test;

// 3 x 2 with every channel distinct, alpha included.
const std::vector<uint8_t> kPicture = {
    255, 0,   0,   255, 0,  255, 0,   128, 0,   0,   255, 0,
    10,  20,  30,  40,  50, 60,  70,  80,  90,  100, 110, 120,
};

// EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and don't
// compile in a function that returns one.
std::vector<uint8_t> read_back(const std::string& path) {
    MediaReader reader;
    EXPECT_TRUE(reader.open(path)) << reader.error();
    VideoFrame frame;
    AudioChunk audio;
    EXPECT_EQ(reader.read(frame, audio), MediaReader::Item::Video);
    return frame.rgba;
}

TEST(PngWriterTest, WritesTheExactPixels) {
    TempDir dir;
    std::string path = dir.file("Screenshot.png");
    std::string error;
    ASSERT_TRUE(write_png(path, kPicture.data(), 3, 2, &error)) << error;
    auto probed = probe(path);
    const auto* video = stream_of(probed, "video");
    // ASSERT, since the pointer is dereferenced right below.
    ASSERT_TRUE(video);
    EXPECT_EQ((*video)["codec_name"], "png");
    EXPECT_EQ((*video)["width"], 3);
    EXPECT_EQ((*video)["height"], 2);
    // Catches a writer that multiplies colour by alpha: the third pixel is pure blue with alpha 0
    // and must still come back blue.
    EXPECT_EQ(read_back(path), kPicture);
}

TEST(PngWriterTest, RowsWithPaddingAreRespected) {
    TempDir dir;
    std::vector<uint8_t> padded;
    for (int y = 0; y < 2; ++y) {
        // A row is 3 px of 4 bytes, 12 in all. With 4 bytes of 0xEE behind it the next row starts
        // at byte 16.
        padded.insert(padded.end(), kPicture.begin() + y * 12, kPicture.begin() + y * 12 + 12);
        padded.insert(padded.end(), 4, 0xEE);
    }
    std::string path = dir.file("padded.png");
    // The last argument is the distance between rows in bytes. Were it ignored, the second row
    // would be read from byte 12 and begin with the 0xEE filler.
    ASSERT_TRUE(write_png(path, padded.data(), 3, 2, nullptr, 16));
    EXPECT_EQ(read_back(path), kPicture);
}

TEST(PngWriterTest, ReplacesThePreviousPictureWhole) {
    TempDir dir;
    std::string path = dir.file("Screenshot.png");
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before write_png runs.
    std::ofstream(path) << "old";
    ASSERT_TRUE(write_png(path, kPicture.data(), 3, 2));
    EXPECT_EQ(read_back(path), kPicture);
    // A helper file left beside the picture would show up here.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Screenshot.png"});
}

TEST(PngWriterTest, FailuresSayWhyAndKeepTheOldFile) {
    TempDir dir;
    std::string path = dir.file("Screenshot.png");
    std::ofstream(path) << "old";
    std::string error;
    // The folder doesn't exist, and the message has to name the path for the user to make sense of
    // it.
    EXPECT_FALSE(write_png(dir.file("missing/shot.png"), kPicture.data(), 3, 2, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(write_png(path, nullptr, 3, 2, &error));
    EXPECT_FALSE(write_png(path, kPicture.data(), 0, 2, &error));
    // 3 px need 12 bytes and 8 hold only two, so reading on would mix the rows.
    EXPECT_FALSE(write_png(path, kPicture.data(), 3, 2, &error, 8)) << "rows shorter than 3 px";
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Screenshot.png"});
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    // None of the three refused calls on this path may have emptied the file, which opening it for
    // writing before checking the input would do.
    EXPECT_EQ(content, "old");
}

}  // namespace
}  // namespace quorin
