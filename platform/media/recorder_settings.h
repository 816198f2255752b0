// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a recording is written as. The defaults are the recordings' fixed settings: 30 frames per
// second, 5,909,760 bit/s video, a key frame every 3 seconds. Build one with mp4(), mp4_audio()
// or wav() and change fields if needed, e.g.
//   mp4(1920, 1080, output_rate, 2)           screen with the app's sound or the voice clip
//   mp4(1280, 720, mic_rate, mic_channels)    screen with the microphone's own buffers
//   mp4_audio(output_rate, channels)          sound only, still a real MP4
//   wav(output_rate, channels)                sound only, 16-bit PCM

#include <cstdint>
#include <string>

namespace quorin {

struct RecorderSettings {
    enum class Container { Mp4, Wav };
    Container container = Container::Mp4;

    // Video (MP4 only). 0 x 0 means no video track. Both must be even (4:2:0 pictures).
    int width = 0;
    int height = 0;
    int frame_rate = 30;
    int64_t video_bit_rate = 5'909'760;
    int key_frame_interval = 3;  // seconds between key frames
    std::string x264_preset = "ultrafast";  // 1080p at 2x real time or more on two cores
    int encoder_threads = 0;               // 0: one per core

    // Audio. 0 channels means no audio track. MP4 audio is AAC, WAV audio 16-bit PCM.
    int sample_rate = 0;
    int channels = 0;
    int64_t audio_bit_rate = 128'000;  // AAC only

    // Committed video frames waiting for the encoder; more are dropped (and counted) rather
    // than stall the main loop, unless block_when_behind makes commit_frame wait for room
    // (for output that must hold every frame, such as tests and offline rendering).
    int max_queued_frames = 6;
    bool block_when_behind = false;

    bool has_video() const { return width > 0 && height > 0; }
    bool has_audio() const { return channels > 0; }

    // Screen recording: H.264 video of width x height and AAC audio.
    static RecorderSettings mp4(int width, int height, int sample_rate, int channels) {
        RecorderSettings s;
        s.width = width;
        s.height = height;
        s.sample_rate = sample_rate;
        s.channels = channels;
        return s;
    }
    // MP4 holding only AAC audio.
    static RecorderSettings mp4_audio(int sample_rate, int channels) {
        return mp4(0, 0, sample_rate, channels);
    }
    // WAV, 16-bit PCM.
    static RecorderSettings wav(int sample_rate, int channels) {
        RecorderSettings s = mp4_audio(sample_rate, channels);
        s.container = Container::Wav;
        return s;
    }
};

}  // namespace quorin
