// SPDX-License-Identifier: Apache-2.0
#include "media_test_util.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>

// Passed to posix_spawnp so that the child gets the test's own environment, PATH included.
extern char** environ;

namespace quorin::media_test {

// exit_code stays -1 when the pipe or the start fails, and is also -1 when a signal ends the
// child, so a check against 0 covers all of these.
ProcessResult run_process(const std::vector<std::string>& argv) {
    ProcessResult result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    // An empty stdin keeps a child from waiting for input from the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers lead into argv's strings, which outlive the call; the cast is needed because
    // posix_spawnp takes char* without const.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int r = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read loop would never see the end of the
    // output.
    close(pipe_fds[1]);
    if (r == 0) {
        char buffer[65536];
        ssize_t n;
        // Reads to the end before waiting for the child. The other way round, a child with more
        // output than the pipe holds would block on writing while the parent waits for it to exit.
        // A read interrupted by a signal is repeated.
        while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) result.out.append(buffer, size_t(n));
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipe_fds[0]);
    return result;
}

void run_ffmpeg(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-y", "-v", "error"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessResult r = run_process(argv);
    // ASSERT leaves just this helper. The test is marked as failed, but the caller goes on unless
    // it checks for that.
    ASSERT_EQ(r.exit_code, 0) << "ffmpeg failed";
}

// Gives a null value when ffprobe fails and a discarded one when its output is not JSON.
// -count_frames decodes the streams, so frame counts come from the data and not from the header.
nlohmann::json probe(const std::string& path) {
    ProcessResult r = run_process({"ffprobe", "-v", "error", "-print_format", "json",
                                   "-show_format", "-show_streams", "-count_frames", path});
    if (r.exit_code != 0) return nlohmann::json();
    return nlohmann::json::parse(r.out, nullptr, false);
}

// The pointer leads into probed, so the caller must keep that object and not pass a temporary.
const nlohmann::json* stream_of(const nlohmann::json& probed, const std::string& type) {
    if (!probed.contains("streams")) return nullptr;
    for (const auto& s : probed["streams"])
        if (s.value("codec_type", "") == type) return &s;
    return nullptr;
}

double as_number(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return std::atof(value.get<std::string>().c_str());
    // NAN for a missing or odd value makes comparisons with it fail, where 0 might pass for a real
    // reading.
    return NAN;
}

// "30000/1001" gives about 29.97, a plain "25" gives 25, and "0/0", which ffprobe prints for an
// unknown rate, gives NAN.
double rate_of(const std::string& fraction) {
    auto slash = fraction.find('/');
    if (slash == std::string::npos) return std::atof(fraction.c_str());
    double den = std::atof(fraction.c_str() + slash + 1);
    return den != 0 ? std::atof(fraction.substr(0, slash).c_str()) / den : NAN;
}

// With nokey the decoder skips all but key frames, so each frame listed is one. If ffprobe fails,
// its output does not parse as a usable list and the result is empty.
std::vector<double> key_frame_times(const std::string& path) {
    ProcessResult r = run_process({"ffprobe", "-v", "error", "-select_streams", "v",
                                   "-skip_frame", "nokey", "-show_entries", "frame=pts_time",
                                   "-print_format", "json", path});
    std::vector<double> times;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    if (j.is_discarded() || !j.contains("frames")) return times;
    for (const auto& f : j["frames"]) times.push_back(as_number(f["pts_time"]));
    return times;
}

void make_red_blue_clip(const std::string& path) {
    // Joins two one-second colours and adds a two-second tone. -g 10 sets the key frame distance,
    // and -bf 2 allows B-frames, which are stored in a different order from the one they are shown
    // in.
    run_ffmpeg({"-filter_complex",
                "color=c=red:s=320x240:r=30:d=1[r];color=c=blue:s=320x240:r=30:d=1[b];"
                "[r][b]concat=n=2:v=1:a=0[v];sine=frequency=440:sample_rate=44100:duration=2[a]",
                "-map", "[v]", "-map", "[a]", "-c:v", "libx264", "-g", "10", "-bf", "2",
                "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "1", path});
}

std::vector<uint8_t> make_picture(int width, int height, int seed, bool noise) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    // Seeded, so the same seed gives the same noise on every run.
    std::mt19937 rng{unsigned(seed)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            if (noise) {
                uint32_t v = rng();
                p[0] = uint8_t(v);
                p[1] = uint8_t(v >> 8);
                p[2] = uint8_t(v >> 16);
            } else {
                // The casts wrap at 256, which repeats the gradient across wide pictures. With
                // seed 1, the pixel at x 10, y 20 is 14, 22, 16.
                p[0] = uint8_t(x + seed * 4);
                p[1] = uint8_t(y + seed * 2);
                p[2] = uint8_t((x + y) / 2 + seed);
            }
            p[3] = 255;
        }
    }
    return rgba;
}

std::vector<float> make_tone(int64_t first, int frames, int rate, int channels,
                             double frequency) {
    std::vector<float> samples(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // The phase comes from the absolute sample number, so buffers made one after another join
        // without a jump. The peak is 0.5, which leaves headroom.
        float v = float(0.5 * std::sin(2 * M_PI * frequency * double(first + i) / rate));
        for (int c = 0; c < channels; ++c) samples[size_t(i) * channels + c] = v;
    }
    return samples;
}

Rgb centre_colour(const std::vector<uint8_t>& rgba, int width, int height) {
    // For 320 x 240 this is pixel (160, 120), at byte (120 * 320 + 160) * 4 = 154240. The picture
    // must not be empty.
    const uint8_t* p = &rgba[(size_t(height / 2) * width + width / 2) * 4];
    return Rgb{p[0], p[1], p[2]};
}

}  // namespace quorin::media_test

namespace quorin::media_test {

RecordingResult record(Recorder& recorder, const std::string& path,
                       const RecorderSettings& wanted, const Take& take) {
    RecorderSettings settings = wanted;
    settings.block_when_behind = true;  // every committed frame must reach the file
    EXPECT_TRUE(recorder.start(path, settings)) << recorder.error();
    int width = take.picture_width ? take.picture_width : settings.width;
    int height = take.picture_height ? take.picture_height : settings.height;
    auto video_frames = int64_t(std::llround(take.seconds * take.frame_rate));
    auto audio_end = int64_t(std::llround(take.seconds * settings.sample_rate));
    // audio_end does not depend on the start: with audio_start 0.5 in a 1 s take at 48000 Hz,
    // samples 24000 to 48000 are sent.
    auto audio_next = int64_t(std::llround(take.audio_start * settings.sample_rate));
    // A track that the settings leave out starts at its end, so the loop below never picks it.
    int64_t video_next = settings.has_video() ? 0 : video_frames;
    if (!settings.has_audio()) audio_next = audio_end;
    const int64_t second = 1'000'000'000;
    while (video_next < video_frames || audio_next < audio_end) {
        // A finished track gets the largest time, so the other one goes first until it is done
        // too.
        int64_t video_ts = video_next < video_frames ? video_next * second / take.frame_rate
                                                     : INT64_MAX;
        int64_t audio_ts = audio_next < audio_end ? audio_next * second / settings.sample_rate
                                                  : INT64_MAX;
        // Commits in time order, the picture first on a tie. At 30 fps and 48000 Hz that is
        // picture 0, sound at 0 and 21.3 ms, picture 1 at 33.3 ms, then sound at 42.7 ms.
        if (video_ts <= audio_ts) {
            auto picture = make_picture(width, height, int(video_next), take.noise);
            EXPECT_TRUE(recorder.commit_frame(picture.data(), width, height, width * 4, video_ts))
                << recorder.error();
            ++video_next;
        } else {
            // The last buffer may be shorter: 48000 samples make 46 full buffers and one of 896.
            int count = int(std::min<int64_t>(1024, audio_end - audio_next));
            auto tone = make_tone(audio_next, count, settings.sample_rate, settings.channels);
            EXPECT_TRUE(recorder.commit_samples(tone.data(), count, audio_ts)) << recorder.error();
            audio_next += count;
        }
    }
    EXPECT_TRUE(recorder.stop()) << recorder.error();
    // The result is read after wait(), once the recorder has finished with the file.
    EXPECT_TRUE(recorder.wait());
    return recorder.result();
}

}  // namespace quorin::media_test
