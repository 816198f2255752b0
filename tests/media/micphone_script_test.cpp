// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <chrono>
#include <thread>

#include "media/micphone_script.h"
#include "media/mixer_audio.h"
#include "platform/sdl/sdl_microphone.h"
#include "tests/media/media_test_util.h"

using namespace quorin;
using namespace quorin::media;

namespace {

// Runs Micphone_script, MixerAudio and SdlMicrophone inside a real engine and checks what they
// leave in the clip, the source and the picture. The script and mixer tests build a MediaRig over
// this scene, load it, call the component inside the engine's guard and let the loop's clock pass,
// so the fake microphone fills the clip at loop speed. The SDL test does without the rig: the disk
// driver reads a file in real time on its own thread, and frames must keep running for the samples
// to reach the clip.
std::vector<SceneEntry> voice_scene() {
    return {{"voice", [](Scene& s) {
                 SceneObject& warning = s.create("Warning");
                 warning.set_active(false);
                 SceneObject& o = s.create("Record");
                 o.add<Image>();
                 o.add<AudioSource>();
                 auto& m = o.add<Micphone_script>();
                 m.recordImage = std::make_shared<Sprite>(Sprite{"idle", {}, 1, 1});
                 m.recordImage_p = std::make_shared<Sprite>(Sprite{"recording", {}, 1, 1});
                 m.Microphone_waring = warning;
                 s.create("Mixer").add<MixerAudio>();
             }}};
}

// Tells whether the script shows itself as recording: "idle" or "recording". The image must
// already have a sprite, since it is dereferenced unchecked.
std::string sprite(Harness& h) { return h.get<Image>("Record").sprite->name; }

}  // namespace

TEST(Micphone, AMicrophoneTakingAnyRateRecordsAt44100IntoALooping20SecondClip) {
    quorin::testing::MediaRig rig(voice_scene());
    Harness& h = rig.harness;
    ASSERT_TRUE(h.load("voice"));
    auto& m = h.get<Micphone_script>("Record");
    h.engine().guard("test", [&] { m.MicRecord(); });
    // The rig's microphone reports 0 to 0, meaning any rate. The script keeps the 0 as minimum but
    // replaces the maximum by 44100, which is then the rate it opens with.
    EXPECT_EQ(m.min_freq(), 0);
    EXPECT_EQ(m.max_freq(), 44100);
    EXPECT_EQ(rig.mic->opened_rate, 44100);
    EXPECT_EQ(sprite(h), "recording");
    AudioSource& source = h.get<AudioSource>("Record");
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->frequency, 44100);
    EXPECT_DOUBLE_EQ(source.clip->length, 20);
    h.wait(21);  // wraps to the start after 20 s
    EXPECT_TRUE(microphone(h.engine()).is_recording(""));
    // After 21 s the write position is about 1 s into the clip, near 44100. Without the wrap it
    // would be near 21 * 44100 = 926100, so a bound of two seconds tells the two apart.
    EXPECT_LT(microphone(h.engine()).position(""), 44100u * 2);
    h.engine().guard("test", [&] { m.MicRecord(); });  // the same button stops it
    EXPECT_FALSE(microphone(h.engine()).is_recording(""));
    EXPECT_EQ(sprite(h), "idle");
    // Stopping leaves the recorded samples in the clip; this index lies well inside what the 21 s
    // have filled.
    EXPECT_NE(source.clip->samples[44100 * 10], 0.0f);
}

TEST(Micphone, PlayEndsTheRecordingAndPlaysTheClipFromItsStart) {
    quorin::testing::MediaRig rig(voice_scene());
    Harness& h = rig.harness;
    ASSERT_TRUE(h.load("voice"));
    auto& m = h.get<Micphone_script>("Record");
    h.engine().guard("test", [&] { m.MicPlay(); });  // nothing found yet: nothing happens
    EXPECT_FALSE(h.get<AudioSource>("Record").is_playing());
    h.engine().guard("test", [&] { m.MicRecord(); });
    h.wait(2);
    h.engine().guard("test", [&] { m.MicPlay(); });
    EXPECT_FALSE(microphone(h.engine()).is_recording(""));
    EXPECT_TRUE(h.get<AudioSource>("Record").is_playing());
    // No frame runs between MicPlay and this check, so the time is still exactly the start, not
    // the 2 s the recording had reached.
    EXPECT_NEAR(h.get<AudioSource>("Record").time(), 0, 1e-9);
    EXPECT_EQ(sprite(h), "idle");
}

TEST(Micphone, NoMicrophoneShowsTheWarningAndNothingElse) {
    // The false leaves the rig without a microphone, while the scene stays the same.
    quorin::testing::MediaRig rig(voice_scene(), false);
    Harness& h = rig.harness;
    ASSERT_TRUE(h.load("voice"));
    auto& m = h.get<Micphone_script>("Record");
    h.engine().guard("test", [&] { m.MicRecord(); });
    EXPECT_TRUE(h.object("Warning").active_self());
    EXPECT_FALSE(m.mic_connected());
    // The clip stays null, which is why MicPlay below has nothing to start.
    EXPECT_FALSE(h.get<AudioSource>("Record").clip);
    h.engine().guard("test", [&] { m.MicPlay(); });
    EXPECT_FALSE(h.get<AudioSource>("Record").is_playing());
}

TEST(MixerAudioTest, CloseIsFiveExceptWhileRecording) {
    quorin::testing::MediaRig rig(voice_scene());
    Harness& h = rig.harness;
    ASSERT_TRUE(h.load("voice"));
    // The expected value changes at every step (5, -80, 5) and starts from 0, so a read that left
    // db untouched would fail the comparison after it.
    float db = 0;
    auto& mixer = h.get<MixerAudio>("Mixer");
    ASSERT_TRUE(audio(h.engine()).get_float("close", db));
    EXPECT_FLOAT_EQ(db, 5);
    mixer.StartRecording();
    audio(h.engine()).get_float("close", db);
    EXPECT_FLOAT_EQ(db, -80);
    mixer.StopRecording();
    audio(h.engine()).get_float("close", db);
    EXPECT_FLOAT_EQ(db, 5);
}

// SDL's disk audio driver reads the "microphone" from a file of raw samples (here a WAV file
// of 32-bit float samples, whose short header only makes the first few samples noise).
TEST(SdlMicrophoneTest, RecordsTheFileAt44100ThroughTheDiskDriver) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("quorin-mic-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "voice.wav", out = dir / "out.raw";
    {
        // The block closes the stream, and so flushes the whole file, before SDL opens it.
        std::ofstream f(in, std::ios::binary);
        std::vector<float> tone(44100 * 3);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / 44100));
        // Lengths are given explicitly because the text holds zero bytes, where a plain string
        // write would stop. The header is 16 + 20 + 8 = 44 bytes, the size of 11 floats, so tone
        // sample 0 lands at clip sample 11; the comparison at the end subtracts 11 for that
        // reason.
        f.write("RIFF\0\0\0\0WAVEfmt ", 16);
        const char fmt[] = {16, 0, 0, 0, 3, 0, 1, 0, 0x44, static_cast<char>(0xAC), 0, 0, 0x10, static_cast<char>(0xB1), 2, 0, 4, 0, 32, 0};
        f.write(fmt, sizeof fmt);
        f.write("data\0\0\0\0", 8);
        f.write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size() * sizeof(float)));
    }
    // SDL looks these variables up when it starts its audio, so they have to be set before the
    // microphone is made and used.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", in.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    auto mic = std::make_shared<sdl::SdlMicrophone>();
    Harness h(with(headless_modules(), microphone_module(mic)), {{"empty", [](Scene&) {}}});
    ASSERT_TRUE(h.load("empty"));  // frames hand what was captured to the clip
    ASSERT_FALSE(mic->devices().empty());
    // Starting from -1 shows that device_caps really wrote the zeros.
    int lo = -1, hi = -1;
    EXPECT_TRUE(mic->device_caps("", lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    AudioClipRef clip = mic->start(h.engine(), "", true, 20, 44100);
    ASSERT_TRUE(clip);
    // The disk driver reads at the pace of a real device, on its own thread: a loaded machine
    // may run it late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Half a second is 22050 samples. The sleep gives the driver's thread real time to read, and
    // the frame after it moves what was captured into the clip.
    while (mic->position("") < 44100 / 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        h.frame();
    }
    mic->end("");
    EXPECT_FALSE(mic->is_recording(""));
    EXPECT_EQ(clip->frequency, 44100);
    // The position is still readable after end(). This must hold before the samples are compared,
    // because indices 100 to 199 mean nothing unless recording got past them.
    ASSERT_GE(mic->position(""), 44100u / 2);
    // Past the header, the clip holds the tone as it was written.
    for (std::size_t i = 100; i < 200; ++i) EXPECT_NEAR(clip->samples[i], 0.5f * std::sin(2 * M_PI * 440.0 * (i - 11) / 44100), 1e-4);
    std::filesystem::remove_all(dir);
}
