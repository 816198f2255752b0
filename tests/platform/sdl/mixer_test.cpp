// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/testing/harness.h"
#include "tests/support/temp_dir.h"

using namespace quorin;
using namespace quorin::sdl;
namespace fs = std::filesystem;

namespace {
// Exercises the mixer with clips of one constant value, so the sum expected at any frame can be
// worked out by hand. The Mixer fixture gives the mixer a fixed format and pulls samples in the
// test's own thread through mix(); MixerDevice opens a real SDL device, whose thread does the
// mixing and feeds the taps. Sources are driven by play, pause and stop, while update() is called
// where volume changes or finished voices have to be taken in. The remaining tests decode files
// without a mixer and compare decoding in one go with decoding in pieces.
constexpr int kRate = 8000;

// A mono 16-bit WAV holding one constant value for `seconds`.
void write_wav(const fs::path& file, float value, double seconds) {
    // Half a second gives 4000 frames, and at two bytes each 8000 bytes of data.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * kRate);
    const std::uint32_t bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the machine's own byte order, which matches the little-endian WAV format
    // on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain before the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, frame rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // 0.25 becomes 8192, which is exactly 0.25 again after division by 32768. Values must stay
    // below 1, as 32768 does not fit in 16 bits.
    const std::int16_t sample = static_cast<std::int16_t>(value * 32768);
    for (std::uint32_t i = 0; i < frames; ++i) out.write(reinterpret_cast<const char*>(&sample), 2);
}

struct Tap : AudioListenerTap {
    std::vector<float> got;
    int channels = 0, rate = 0;
    // Atomic because the device test polls it while the audio thread is still adding to it; the
    // other fields are read once the tap is removed.
    std::atomic<std::size_t> frames{0};
    void on_mixed(const float* s, std::size_t n, int ch, int r) override {
        // The limit is checked before a block is added, so the vector may pass it by one block but
        // does not grow for as long as the tap listens. `n` counts frames, hence the factor of
        // channels.
        if (got.size() < 100000) got.insert(got.end(), s, s + n * static_cast<std::size_t>(ch));
        channels = ch;
        rate = r;
        frames += n;
    }
};

struct Mixer : ::testing::Test {
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("quorin-mixer-test-" + std::to_string(::getpid()));
    Harness h{{{"sounds", [](Scene& s) {
                    s.create("One").add<AudioSource>();
                    s.create("Two").add<AudioSource>();
                }}},
              1, dir};
    std::unique_ptr<SdlMixer> mixer;
    AudioSource* one = nullptr;
    AudioSource* two = nullptr;

    void SetUp() override {
        fs::create_directories(dir / "Sounds");
        write_wav(dir / "Sounds/quarter.wav", 0.25f, 0.5);
        write_wav(dir / "Sounds/eighth.wav", 0.125f, 0.5);
        { std::ofstream(dir / "Sounds/broken.wav") << "RIFF....WAVEnot really"; }
        ASSERT_TRUE(h.load("sounds"));
        // With a format given, the tests pull the samples themselves, at the rate the WAV files
        // were written in, so one clip frame is one output frame.
        mixer = std::make_unique<SdlMixer>(h.engine(), SdlMixer::Format{kRate, 1});
        one = &h.get<AudioSource>("One");
        two = &h.get<AudioSource>("Two");
        one->clip = load_clip(h.engine().resources(), "Sounds/quarter");
        two->clip = load_clip(h.engine().resources(), "Sounds/eighth");
    }
    void TearDown() override {
        // The mixer was built on the engine inside `h`, so it goes first; the sound files are
        // removed after it.
        mixer.reset();
        fs::remove_all(dir);
    }
    std::vector<float> mix(std::size_t frames) {
        // Without this wait the samples would depend on how far the decoder had come.
        mixer->wait_decoded();
        std::vector<float> out(frames);
        mixer->mix(out.data(), frames);
        return out;
    }
};
}  // namespace

TEST_F(Mixer, OverlappingSoundsAddUp) {
    one->play();
    EXPECT_NEAR(mix(10)[5], 0.25f, 1e-3);
    two->play();
    EXPECT_NEAR(mix(10)[5], 0.375f, 1e-3);
    EXPECT_EQ(mixer->voice_count(), 2u);
}

TEST_F(Mixer, PauseResumeAndSeek) {
    one->play();
    two->play();
    one->pause();
    EXPECT_NEAR(mix(10)[0], 0.125f, 1e-3) << "a paused source is silent";
    one->unpause();
    EXPECT_NEAR(mix(10)[0], 0.375f, 1e-3);
    two->stop();
    one->set_time(0.45);  // 0.05 s = 400 frames are left
    // Asks for more than the 400 frames left, so the end of the clip falls inside one call and the
    // rest must be filled with silence.
    auto out = mix(1000);
    EXPECT_NEAR(out[399], 0.25f, 1e-3);
    EXPECT_EQ(out[400], 0.0f) << "the clip has ended";
    h.frame();
    mixer->update();
    EXPECT_EQ(mixer->voice_count(), 0u) << "finished voices are dropped";
}

TEST_F(Mixer, LoopingKeepsPlaying) {
    one->loop = true;
    one->play();
    // 16000 frames are four passes of the 4000-frame clip, so the last sample is heard only if the
    // loop starts over each time.
    auto out = mix(kRate * 2);
    EXPECT_NEAR(out[kRate * 2 - 1], 0.25f, 1e-3);
}

// The window loop sleeps until this: a sound's end (a device buffer late) must never be slept past.
TEST_F(Mixer, TellsHowLongUntilASoundPlayingOnceEnds) {
    // 1024 frames at 8000 Hz are 0.128 s, so after 0.25 s of a clip the expected answer is 0.378
    // s.
    const double buffer = 1024.0 / kRate;
    EXPECT_EQ(mixer->seconds_until_sound_ends(), std::numeric_limits<double>::infinity()) << "nothing plays";
    one->play();
    two->play();
    mix(2000);  // 0.25 s of the 0.5 s clips
    EXPECT_NEAR(mixer->seconds_until_sound_ends(), 0.25 + buffer, 1e-6);
    // 0.1 s of this clip is left, sooner than the 0.25 s of the other.
    two->set_time(0.4);
    mixer->update();
    EXPECT_NEAR(mixer->seconds_until_sound_ends(), 0.1 + buffer, 1e-6) << "the soonest end counts";
    two->pause();
    EXPECT_NEAR(mixer->seconds_until_sound_ends(), 0.25 + buffer, 1e-6) << "a paused sound does not end";
    // The other source is still paused, so once this one loops there is no end left to wait for.
    one->loop = true;
    mixer->update();
    EXPECT_EQ(mixer->seconds_until_sound_ends(), std::numeric_limits<double>::infinity()) << "a loop never ends";
}

TEST_F(Mixer, GroupsFollowTheirExposedParameterInDecibels) {
    AudioSystem& sys = audio(h.engine());
    sys.expose("close", 5);
    two->output_group = "close";
    one->play();
    two->play();
    // 5 dB is a gain of about 1.778, so the group adds 0.222 and the sum is about 0.472.
    EXPECT_NEAR(mix(4)[0], 0.25f + 0.125f * decibels_to_gain(5), 1e-3) << "exposed values count from the start";
    // Followed by mix() with no update() between, so a group's new level has to reach voices that
    // are already playing.
    ASSERT_TRUE(sys.set_float("close", -80));
    // A gain of 0.0001 leaves 0.0000125 of the eighth, well inside the tolerance.
    EXPECT_NEAR(mix(4)[0], 0.25f, 1e-4) << "-80 dB silences the group";
    // This many decibels halve the amplitude: 0.125 becomes 0.0625.
    ASSERT_TRUE(sys.set_float("close", -6.0206f));
    EXPECT_NEAR(mix(4)[0], 0.25f + 0.0625f, 1e-3);
    two->volume = 0;
    mixer->update();
    EXPECT_NEAR(mix(4)[0], 0.25f, 1e-4) << "volume changes are followed";
    EXPECT_NEAR(decibels_to_gain(0), 1.0f, 1e-6);
}

TEST_F(Mixer, TapsHearTheMixedOutput) {
    Tap tap;
    audio(h.engine()).backend()->add_tap(tap);
    one->play();
    two->play();
    mix(16);
    ASSERT_EQ(tap.got.size(), 16u);
    EXPECT_NEAR(tap.got[3], 0.375f, 1e-3);
    EXPECT_EQ(tap.channels, 1);
    EXPECT_EQ(tap.rate, kRate);
    // The tap lives on this test's stack while the mixer lasts until TearDown, so it must be taken
    // off before the test returns.
    audio(h.engine()).backend()->remove_tap(tap);
    mix(16);
    EXPECT_EQ(tap.got.size(), 16u);
}

TEST_F(Mixer, MissingOrBrokenSoundsAreSilentAndLoggedOnce) {
    // The broken file exists but holds no readable WAV; the other name has no file at all. Both
    // ways of failing must end in silence.
    one->clip = load_clip(h.engine().resources(), "Sounds/broken");
    two->clip = load_clip(h.engine().resources(), "Sounds/nothing here");
    one->play();
    two->play();
    auto out = mix(10);
    EXPECT_EQ(out[0], 0.0f);
    mixer->update();
    // Played a second time to show that the same failure does not add another line to the log.
    one->play();
    mix(10);
    mixer->update();
    int broken = 0, missing = 0;
    for (const auto& l : h.engine().log().lines()) {
        broken += l.find("broken.wav") != std::string::npos;
        missing += l.find("nothing here") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(missing, 1);
}

TEST(MixerFiles, DecodesOggVorbisSongs) {
    fs::path songs = Harness::default_asset_root() / "Songs";
    fs::path song;
    std::error_code ec;
    // With an error code, a missing folder gives an empty range instead of an exception, and the
    // assertion below then reports it.
    for (const auto& e : fs::directory_iterator(songs, ec))
        if (e.path().extension() == ".ogg") song = e.path();
    ASSERT_FALSE(song.empty()) << "the build generates the songs";
    DecodedAudio a;
    std::string error;
    ASSERT_TRUE(decode_file(song, 2, 48000, a, error)) << error;
    EXPECT_EQ(a.channels, 2);
    EXPECT_GT(a.frames(), 48000u * 5) << "songs last longer than a few seconds";
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
}

// The spoken clips are stored as 24 kHz mono Vorbis, the tap at 44.1 kHz: each is found by its
// name and decodes, whole and unclipped, to device formats of either rate.
TEST(MixerFiles, DecodesTheStoredClipsTheAppLooksUpByName) {
    Harness h({{"s", [](Scene&) {}}}, 1);
    for (const char* name : {"Sounds/A", "Sounds/click", "Sounds/very good", "Sounds/Instructions/zh/EngToChn_1_1_AtoZ"}) {
        const AudioClipRef clip = load_clip(h.engine().resources(), name);
        ASSERT_FALSE(clip->file.empty()) << name << ": the build generates the sounds";
        EXPECT_EQ(clip->channels, 1) << name;
        for (auto [channels, rate] : {std::pair{2, 44100}, {1, 48000}}) {
            DecodedAudio a;
            std::string error;
            ASSERT_TRUE(decode_file(clip->file, channels, rate, a, error)) << name << ": " << error;
            // SDL's converter keeps back the last 512 source frames when it resamples (21 ms at
            // 24 kHz): they lie in the clip's closing silence.
            EXPECT_NEAR(static_cast<double>(a.frames()) / rate, clip->length, 520.0 / clip->frequency)
                << name << " at " << rate;
            // The lower bound catches a decode that yields only silence, the upper one samples
            // driven to full scale.
            float peak = 0;
            for (float v : a.samples) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.1f) << name << " at " << rate;
            EXPECT_LT(peak, 0.95f) << name << " at " << rate;
        }
    }
}

// A one-second tone and a mixer on a real SDL audio device (SDL's disk driver stands in for a
// sound card in the tests).
struct MixerDevice : ::testing::Test {
    test_support::TempDir dir{"quorin-mixer-device"};
    // Held by pointer because the harness is created in SetUp, after the tone has been written
    // into its asset folder.
    std::unique_ptr<Harness> h;
    std::unique_ptr<SdlMixer> mixer;
    AudioSource* tone = nullptr;
    void SetUp() override {
        fs::create_directories(dir.path() / "Sounds");
        write_wav(dir.path() / "Sounds/tone.wav", 0.5f, 1.0);
        h = std::make_unique<Harness>(
            std::vector<SceneEntry>{{"s", [](Scene& s) { s.create("Tone").add<AudioSource>(); }}}, 1, dir.path());
        ASSERT_TRUE(h->load("s"));
        // No format is passed here, so the mixer opens a device, and the rate has to be asked from
        // format().
        mixer = std::make_unique<SdlMixer>(h->engine());
        ASSERT_TRUE(mixer->has_device()) << SDL_GetError();
        tone = &h->get<AudioSource>("Tone");
        tone->clip = load_clip(h->engine().resources(), "Sounds/tone");
    }
    void TearDown() override {
        mixer.reset();
        h.reset();
    }
};

TEST_F(MixerDevice, PlaysThroughAnAudioDeviceAndFeedsTheTap) {
    // Looping, and listened to only once decoded: however late the decoder or the device's
    // thread runs on a loaded machine, everything the tap hears is the tone.
    tone->loop = true;
    // Gets the clip decoded before the tap is attached, so the tap hears no silence from a clip
    // that is not ready.
    tone->play();
    mixer->wait_decoded();
    tone->play();
    Tap tap;
    mixer->add_tap(tap);
    // The device's own thread feeds the tap; a loaded machine may run it late.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tap.frames < 4096 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Removed before `got` is read, since the device's thread appends to that vector while the tap
    // is attached.
    mixer->remove_tap(tap);
    EXPECT_GE(tap.frames.load(), 4096u);
    EXPECT_EQ(tap.rate, mixer->format().rate);
    std::vector<float> heard(tap.got.begin(), tap.got.end());
    // Takes the value three quarters up the sorted samples, so scattered lower ones, such as where
    // the loop is resampled, do not sway the result as they would a mean.
    std::nth_element(heard.begin(), heard.begin() + heard.size() * 3 / 4, heard.end());
    EXPECT_NEAR(heard[heard.size() * 3 / 4], 0.5f, 0.05f) << "the tone, resampled to the device's rate";
}

// With nothing to play for ten seconds the device closes, so its thread stops waking the machine;
// a sound playing keeps it open, and the next sound opens it again.
TEST_F(MixerDevice, SleepsAfterTenQuietSecondsAndWakesForTheNextSound) {
    auto after = [&](double seconds) {
        h->wait(seconds);
        mixer->update();
    };
    after(0.1);  // quiet from here
    // Counted from the update() above: this one comes 0.05 s before the limit and the next 0.05 s
    // after it.
    after(SdlMixer::kSleepAfter - 0.05);
    EXPECT_TRUE(mixer->has_device()) << "just under ten quiet seconds";
    after(0.1);
    EXPECT_FALSE(mixer->has_device()) << "ten quiet seconds";

    tone->loop = true;
    // The device must be open as soon as play() returns; no update() comes between.
    tone->play();
    EXPECT_TRUE(mixer->has_device()) << "the next sound opens it again";
    after(SdlMixer::kSleepAfter + 1);
    EXPECT_TRUE(mixer->has_device()) << "a sound playing keeps it open";
    EXPECT_EQ(mixer->voice_count(), 1u);
    tone->stop();
    // This update() is the first to find nothing playing, so the full quiet time is counted from
    // here.
    after(0.1);
    after(SdlMixer::kSleepAfter + 0.05);
    EXPECT_FALSE(mixer->has_device());
    EXPECT_TRUE(std::none_of(h->engine().log().lines().begin(), h->engine().log().lines().end(),
                             [](const std::string& l) { return l.find("audio device") != std::string::npos; }));
}

TEST(ClipDecoder, ASongIsPlayableFromItsFirstPieceAndEndsAsTheWholeFileDecoded) {
    const fs::path song = Harness::default_asset_root() / "Songs" / "0_ABC Song.ogg";
    ASSERT_TRUE(fs::exists(song)) << song << ": the build generates the songs";
    for (auto [channels, rate] : {std::pair{2, 44100}, {1, 48000}}) {
        DecodedAudio whole, progressive;
        std::string error;
        ASSERT_TRUE(decode_file(song, channels, rate, whole, error)) << error;
        // Keeps the buffer's address and the frame count as they were at each call, to be compared
        // with the finished buffer.
        std::vector<std::pair<const float*, std::size_t>> announced;
        ASSERT_TRUE(decode_file_progressively(song, channels, rate, progressive, error, [&](std::size_t frames) {
            announced.emplace_back(progressive.samples.data(), frames);
        })) << error;
        ASSERT_GT(announced.size(), 10u);
        EXPECT_LT(announced.front().second, whole.frames() / 100) << "the first piece is announced early";
        // A mixer can play from the buffer while it is still being filled only if its address
        // stays the same.
        for (auto& [data, frames] : announced) EXPECT_EQ(data, progressive.samples.data()) << "the buffer never moves";
        // The counts are running totals, not piece sizes, so the last one equals the whole length.
        EXPECT_EQ(announced.back().second, progressive.frames());
        // Resampling in pieces may lose a fraction of a frame per piece: within 10 ms in all.
        ASSERT_NEAR(static_cast<double>(progressive.frames()), static_cast<double>(whole.frames()), rate / 100) << rate;
        float worst = 0;
        // At 48000 only the first piece is compared: a fraction of a frame lost at each later
        // piece shifts the samples, and they no longer line up one to one.
        const std::size_t same = rate == 44100 ? progressive.samples.size() : announced.front().second * channels;
        for (std::size_t i = 0; i < std::min(same, whole.samples.size()); ++i)
            worst = std::max(worst, std::abs(whole.samples[i] - progressive.samples[i]));
        EXPECT_LT(worst, 1e-3) << rate;
    }
}
