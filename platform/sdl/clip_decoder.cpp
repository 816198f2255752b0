// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/clip_decoder.h"

#include <SDL.h>

#include <memory>

#include "platform/audio/audio_file.h"

namespace quorin::sdl {

namespace {
using StreamPtr = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

// A float-to-float converter between two channel counts and rates; null (and why) on failure.
StreamPtr float_stream(int in_channels, int in_rate, int channels, int rate, std::string& error) {
    StreamPtr stream(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(in_channels), in_rate, AUDIO_F32SYS,
                                        static_cast<Uint8>(channels), rate),
                     SDL_FreeAudioStream);
    if (!stream) error = SDL_GetError();
    return stream;
}
}  // namespace

bool convert(const std::vector<float>& in, int in_channels, int in_rate, int channels, int rate,
             DecodedAudio& out, std::string& error) {
    // Set before any check, so a failed call leaves out empty but with the requested format, not
    // with samples from an earlier use.
    out.channels = channels;
    out.rate = rate;
    out.samples.clear();
    if (in_channels <= 0 || in_rate <= 0) {
        error = "bad sample format";
        return false;
    }
    // Equal formats need no converter, and the samples are copied over unchanged.
    if (in_channels == channels && in_rate == rate) {
        out.samples = in;
        return true;
    }
    auto stream = float_stream(in_channels, in_rate, channels, rate, error);
    if (!stream) return false;
    if (!in.empty() && SDL_AudioStreamPut(stream.get(), in.data(), static_cast<int>(in.size() * sizeof(float))) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The converter holds back some input while it waits for more. Without the flush the end of
    // the clip would be missing from the available count below.
    SDL_AudioStreamFlush(stream.get());
    out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
    int got = SDL_AudioStreamGet(stream.get(), out.samples.data(), static_cast<int>(out.samples.size() * sizeof(float)));
    // SDL counts in bytes and returns a negative number on error, which must not reach the
    // unsigned size.
    out.samples.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    // Keeps whole frames only: with 2 channels, 9 samples are cut to 8.
    out.samples.resize(out.samples.size() - out.samples.size() % static_cast<std::size_t>(channels));
    return true;
}

namespace {

// Counted in frames, not samples: a stereo piece holds 32768 floats.
constexpr std::size_t kPieceFrames = 16384;

}  // namespace

// Decodes in pieces through a converter into a buffer sized for the whole file up front.
bool decode_file_progressively(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out,
                               std::string& error, const std::function<void(std::size_t)>& decoded) {
    AudioFileReader reader(file);
    if (!reader.is_open()) {
        error = "not a WAV or OGG Vorbis file: " + reader.error();
        return false;
    }
    const int in_channels = reader.channels();
    const int in_rate = reader.rate();
    auto stream = float_stream(in_channels, in_rate, channels, rate, error);
    if (!stream) return false;
    out.channels = channels;
    out.rate = rate;
    // Room for every frame the converter can give back, with slack for its rounding.
    const std::size_t room = static_cast<std::size_t>(reader.frames()) * static_cast<std::size_t>(rate) /
                                 static_cast<std::size_t>(in_rate) + 4096;
    // The only allocation of the output. take writes into it by offset and never grows it, because
    // another thread may already be reading. 44100 frames at 44100 Hz going to 48000 Hz give room
    // for 48000 + 4096 = 52096 frames.
    out.samples.assign(room * static_cast<std::size_t>(channels), 0.0f);
    std::size_t frames = 0;
    // Drains what the converter has ready, appending behind the frames already written, then
    // announces the running total.
    auto take = [&] {
        while (true) {
            // The free space bounds each read, so a converter that gives more than expected cannot
            // write past the buffer.
            const std::size_t free_bytes = (room - frames) * static_cast<std::size_t>(channels) * sizeof(float);
            int got = free_bytes == 0 ? 0
                                      : SDL_AudioStreamGet(stream.get(),
                                                           out.samples.data() + frames * static_cast<std::size_t>(channels),
                                                           static_cast<int>(free_bytes));
            if (got <= 0) break;
            // Bytes to frames: 16384 bytes of stereo floats are 4096 samples, or 2048 frames.
            frames += static_cast<std::size_t>(got) / sizeof(float) / static_cast<std::size_t>(channels);
        }
        // Called after the samples are in place, with the total so far and not the increase.
        decoded(frames);
    };
    // The converter drops a fraction of a frame per call when it resamples: large pieces
    // keep that below a millisecond per song.
    std::vector<float> piece(kPieceFrames * static_cast<std::size_t>(in_channels));
    while (true) {
        const std::int64_t n = reader.read(piece.data(), kPieceFrames);
        if (n == 0) break;
        // On a failure here the frames already announced stay in out, and the buffer keeps its
        // full size with zeros behind them.
        if (n < 0) {
            error = "damaged sound data: " + reader.error();
            return false;
        }
        // n is in frames while SDL wants bytes: a full stereo piece is 16384 * 2 * 4 = 131072.
        if (SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(n * in_channels * sizeof(float))) != 0) {
            error = SDL_GetError();
            return false;
        }
        take();
    }
    // Releases the held-back tail, which the second take then collects and announces.
    SDL_AudioStreamFlush(stream.get());
    take();
    out.samples.resize(frames * static_cast<std::size_t>(channels));  // shrinks in place: nothing moves
    return true;
}

bool decode_file(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out, std::string& error) {
    return decode_file_progressively(file, channels, rate, out, error, [](std::size_t) {});
}

}  // namespace quorin::sdl
