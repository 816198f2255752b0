#include "platform/sdl/clip_decoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <memory>

#include "platform/audio/audio_clip.h"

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
    out.channels = channels;
    out.rate = rate;
    out.samples.clear();
    if (in_channels <= 0 || in_rate <= 0) {
        error = "bad sample format";
        return false;
    }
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
    SDL_AudioStreamFlush(stream.get());
    out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
    int got = SDL_AudioStreamGet(stream.get(), out.samples.data(), static_cast<int>(out.samples.size() * sizeof(float)));
    out.samples.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    out.samples.resize(out.samples.size() - out.samples.size() % static_cast<std::size_t>(channels));
    return true;
}

namespace {

bool decode_wav(const std::filesystem::path& file, std::vector<float>& samples, int& channels, int& rate,
                std::string& error) {
    // SDL's reader leaks on some malformed files: only files with sound chunks go to it.
    AudioClip probe;
    if (!read_wav_info(file, probe)) {
        error = "not a WAVE file with sound data";
        return false;
    }
    SDL_AudioSpec wav_format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav_format, &buf, &len)) {
        error = SDL_GetError();
        return false;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buf, SDL_FreeWAV);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS, wav_format.channels, wav_format.freq) < 0) {
        error = SDL_GetError();
        return false;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
    samples.resize(bytes / sizeof(float));
    SDL_memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    channels = wav_format.channels;
    rate = wav_format.freq;
    return true;
}

constexpr std::size_t kPieceFrames = 16384;

// Decodes in pieces through a converter into a buffer sized for the whole song up front.
bool decode_ogg_progressively(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out,
                              std::string& error, const std::function<void(std::size_t)>& decoded) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an OGG Vorbis file";
        return false;
    }
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&vf, ov_clear);
    vorbis_info* info = ov_info(&vf, -1);
    const int in_channels = info ? info->channels : 0;
    const int in_rate = info ? static_cast<int>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (in_channels <= 0 || in_rate <= 0 || total < 0) {
        error = "damaged OGG Vorbis data";
        return false;
    }
    auto stream = float_stream(in_channels, in_rate, channels, rate, error);
    if (!stream) return false;
    out.channels = channels;
    out.rate = rate;
    // Room for every frame the converter can give back, with slack for its rounding.
    const std::size_t room = static_cast<std::size_t>(total) * static_cast<std::size_t>(rate) /
                                 static_cast<std::size_t>(in_rate) + 4096;
    out.samples.assign(room * static_cast<std::size_t>(channels), 0.0f);
    std::size_t frames = 0;
    auto take = [&] {
        while (true) {
            const std::size_t free_bytes = (room - frames) * static_cast<std::size_t>(channels) * sizeof(float);
            int got = free_bytes == 0 ? 0
                                      : SDL_AudioStreamGet(stream.get(),
                                                           out.samples.data() + frames * static_cast<std::size_t>(channels),
                                                           static_cast<int>(free_bytes));
            if (got <= 0) break;
            frames += static_cast<std::size_t>(got) / sizeof(float) / static_cast<std::size_t>(channels);
        }
        decoded(frames);
    };
    std::vector<float> piece;
    auto put = [&] {
        if (!piece.empty() &&
            SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(piece.size() * sizeof(float))) != 0) {
            error = SDL_GetError();
            return false;
        }
        piece.clear();
        take();
        return true;
    };
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
            error = "damaged OGG Vorbis data";
            return false;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < in_channels; ++c) piece.push_back(pcm[c][i]);
        // The converter drops a fraction of a frame per call when it resamples: large pieces
        // keep that below a millisecond per song.
        if (piece.size() >= kPieceFrames * static_cast<std::size_t>(in_channels) && !put()) return false;
    }
    if (!put()) return false;
    SDL_AudioStreamFlush(stream.get());
    take();
    out.samples.resize(frames * static_cast<std::size_t>(channels));  // shrinks in place: nothing moves
    return true;
}

}  // namespace

bool decode_file_progressively(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out,
                               std::string& error, const std::function<void(std::size_t)>& decoded) {
    if (file.extension() == ".ogg") return decode_ogg_progressively(file, channels, rate, out, error, decoded);
    return decode_file(file, channels, rate, out, error);  // WAV clips are short: read at once
}

bool decode_file(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out, std::string& error) {
    if (file.extension() == ".ogg") return decode_ogg_progressively(file, channels, rate, out, error, [](std::size_t) {});
    std::vector<float> raw;
    int in_channels = 0, in_rate = 0;
    if (!decode_wav(file, raw, in_channels, in_rate, error)) return false;
    return convert(raw, in_channels, in_rate, channels, rate, out, error);
}

}  // namespace quorin::sdl
