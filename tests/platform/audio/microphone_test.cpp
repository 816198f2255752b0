// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/microphone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/harness.h"

using namespace quorin;

namespace {
// A device that hands over whatever the test pushes, as a capture thread would.
class PushMicrophone : public Microphone {
public:
    // The tests start recording with an empty device name, not with this one.
    std::vector<std::string> devices() const override { return {"Test"}; }
    void push(std::vector<float> samples) { push_captured(samples.data(), samples.size()); }
    bool open = false;

protected:
    // The assignment is also the result: opening marks the device open and reports success in one
    // step.
    bool open_capture(const std::string&, int, std::string&) override { return open = true; }
    void close_capture() override { open = false; }
};

// The microphone must be declared before the harness, because members are built in order and the
// harness takes it in its module list.
struct Mic : ::testing::Test {
    std::shared_ptr<PushMicrophone> mic = std::make_shared<PushMicrophone>();
    Harness h{with(headless_modules(), microphone_module(mic)), {{"empty", [](Scene&) {}}}};
    void SetUp() override { ASSERT_TRUE(h.load("empty")); }
    // A one-second clip at 4 Hz: four samples.
    AudioClipRef record(bool loop) { return microphone(h.engine()).start(h.engine(), "", loop, 1, 4); }
};
}  // namespace

TEST_F(Mic, CapturedSoundReachesTheClipAndListenersOnlyAtTheFrame) {
    AudioClipRef clip = record(true);
    ASSERT_TRUE(clip);
    std::vector<float> heard;
    // Listeners get the samples, their count and the recording rate. They are collected here to
    // compare with what the clip receives in the same frame.
    mic->add_listener([&](const float* s, std::size_t n, int rate) {
        EXPECT_EQ(rate, 4);
        heard.insert(heard.end(), s, s + n);
    });
    mic->push({1, 2});
    EXPECT_EQ(clip->samples, (std::vector<float>{0, 0, 0, 0}));  // the device thread never writes the clip
    h.frame();
    EXPECT_EQ(clip->samples, (std::vector<float>{1, 2, 0, 0}));
    EXPECT_EQ(heard, (std::vector<float>{1, 2}));
}

TEST_F(Mic, ALoopingClipWrapsAndOneThatDoesNotLoopEndsWhenFull) {
    AudioClipRef looped = record(true);
    mic->push({1, 2, 3, 4, 5, 6});
    h.frame();
    // Six samples into four places: 5 and 6 overwrite 1 and 2, while 3 and 4 stay. The position is
    // the next place to write, 6 - 4 = 2.
    EXPECT_EQ(looped->samples, (std::vector<float>{5, 6, 3, 4}));
    EXPECT_EQ(mic->position(""), 2u);
    EXPECT_TRUE(mic->is_recording(""));

    AudioClipRef once = record(false);  // replaces the looping recording
    mic->push({1, 2, 3});
    h.frame();
    EXPECT_TRUE(mic->is_recording(""));
    // Three samples are already in, so only the 4 still fits. The 5 and 6 are dropped, and the
    // full clip ends the recording and closes the device.
    mic->push({4, 5, 6});
    h.frame();
    EXPECT_EQ(once->samples, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FALSE(mic->is_recording(""));
    EXPECT_FALSE(mic->open);
    // Sound that arrives after the recording has ended must not reach the finished clip.
    mic->push({9});
    h.frame();
    EXPECT_EQ(once->samples, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(Mic, EndingKeepsWhatArrivedBeforeTheDeviceClosed) {
    AudioClipRef clip = record(false);
    mic->push({7, 8});
    // No frame runs between the push and the end, so end itself has to move the waiting samples
    // into the clip. Otherwise the last piece of a recording would be lost.
    mic->end("");
    EXPECT_EQ(clip->samples, (std::vector<float>{7, 8, 0, 0}));
    EXPECT_FALSE(mic->open);
}

TEST_F(Mic, ReplacingTheMicrophoneKeepsOneFrameSystemThatUpdatesTheNewOne) {
    auto second = std::make_shared<PushMicrophone>();
    // The fixture has already installed one microphone. Installing another must not add a second
    // system, and the sample pushed below reaches the clip only if the existing system updates the
    // new device.
    install_microphone(h.engine(), second);
    auto systems = h.engine().frame_systems();
    EXPECT_EQ(std::count(systems.begin(), systems.end(), "microphone"), 1);
    AudioClipRef clip = record(true);
    second->push({3});
    h.frame();
    EXPECT_EQ(clip->samples[0], 3);
}

TEST(MicrophoneWithoutDevice, RecordingFailsWithALogLine) {
    // Built without the microphone module, which is also why the last check finds no "microphone"
    // among the frame systems.
    Harness h{{{"empty", [](Scene&) {}}}};
    ASSERT_TRUE(h.load("empty"));
    h.engine().log().take();
    // The failure shows as an empty clip and a single log line, not as an exception.
    EXPECT_FALSE(microphone(h.engine()).start(h.engine(), "", false, 1, 44100));
    EXPECT_EQ(h.engine().log().take(), (std::vector<std::string>{"cannot record: no microphone"}));
    EXPECT_TRUE(h.engine().frame_systems() == std::vector<std::string>{"2D overlaps"});
}
