// SPDX-License-Identifier: Apache-2.0
// The microphone that hears a sound file, as the driver's `mic` command installs it.
#include "platform/audio/file_microphone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/driver.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_bytes.h"

using namespace quorin;

// Drives the `mic` command through the test driver and records from the sound file it installs.
// The first test follows a good file from the command to the recorded clip, checking resampling,
// the pace set by the virtual clock and the silence after the file's end. The second gives the
// command unreadable files and checks that no device appears.
TEST(FileMicrophone, ARecordingHearsTheFileAtTheCaptureRateOnTheVirtualClockThenSilence) {
    test_support::TempDir dir("quorin-file-mic");
    // A quarter second ramp at 8 kHz, recorded at 16 kHz: every other captured sample lies
    // half way between two of the file's.
    std::vector<std::int16_t> ramp(2000);
    // Neighbouring samples differ by 10, so a point half way between two is exactly 5 more than
    // the first. The largest value, 19990, still fits 16 bits.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 10);
    const std::filesystem::path file = dir.path() / "voice.wav";
    std::ofstream(file, std::ios::binary) << test_support::wav(1, 8000, ramp);

    Harness h{with(headless_modules(), microphone_module()), {{"empty", [](Scene&) {}}}};
    ASSERT_TRUE(h.load("empty"));
    Driver d{h};
    // Taken before the command, to show that installing the file adds no frame system.
    const std::vector<std::string> systems = h.engine().frame_systems();
    nlohmann::json a = d.handle("mic " + file.string());
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_DOUBLE_EQ(a["seconds"].get<double>(), 0.25);
    EXPECT_EQ(h.engine().frame_systems(), systems) << "the microphone's own system feeds the file";

    Microphone& mic = microphone(h.engine());
    ASSERT_EQ(mic.devices().size(), 1u);
    AudioClipRef clip = mic.start(h.engine(), "", false, 1, 16000);
    ASSERT_TRUE(clip);
    h.wait(0.2);
    EXPECT_NEAR(static_cast<double>(mic.position("")), 0.2 * 16000, 1);
    // This brings the recording to half a second, twice the file's length. The position still
    // reaches 8000, so it counts the silence too.
    h.wait(0.3);
    mic.end("");
    EXPECT_NEAR(static_cast<double>(mic.position("")), 0.5 * 16000, 1);
    const std::vector<float>& s = clip->samples;
    // At twice the rate, file sample 100 (value 1000) lands on captured sample 200, and 201 lies
    // between 1000 and 1010.
    EXPECT_FLOAT_EQ(s[2 * 100], 1000 / 32768.0f);
    EXPECT_NEAR(s[2 * 100 + 1], 1005 / 32768.0f, 1e-6);
    EXPECT_FLOAT_EQ(s[5000], 0);  // the file ended at 4000
}

TEST(FileMicrophone, AFileThatCannotBeReadIsAnErrorAndLeavesTheMicrophoneAlone) {
    test_support::TempDir dir("quorin-file-mic");
    const std::filesystem::path bad = dir.path() / "bad.wav";
    std::ofstream(bad) << "not a sound";
    // This harness is built without the microphone module, so the empty device list at the end
    // means that neither failed command installed one.
    Harness h{{{"empty", [](Scene&) {}}}};
    Driver d{h};
    for (const std::filesystem::path& p : std::vector<std::filesystem::path>{bad, dir.path() / "missing.wav"}) {
        nlohmann::json a = d.handle("mic " + p.string());
        EXPECT_FALSE(a["ok"]) << p;
        EXPECT_NE(a["error"].get<std::string>().find("mic: "), std::string::npos);
    }
    EXPECT_TRUE(microphone(h.engine()).devices().empty());
}
