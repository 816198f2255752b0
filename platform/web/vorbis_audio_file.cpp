// SPDX-License-Identifier: Apache-2.0
// AudioFileReader in the browser build: every sound the app ships is Ogg Vorbis, read with
// libvorbisfile (libsndfile would bring FLAC and Opus along).
#include "platform/audio/audio_file.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace quorin {

namespace {

OggVorbis_File* handle(void* file) { return static_cast<OggVorbis_File*>(file); }

std::string vorbis_error(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EBADHEADER: return "bad Vorbis header";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EREAD: return "read error";
        case OV_HOLE: return "damaged Vorbis data";
        case OV_EBADLINK: return "damaged Ogg stream";
        default: return "cannot decode the file (" + std::to_string(code) + ")";
    }
}

}  // namespace

AudioFileReader::AudioFileReader(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error_ = "cannot open " + file.string();
        return;
    }
    auto* vf = new OggVorbis_File{};
    // On success the decoder owns the FILE and closes it in ov_clear.
    if (const int r = ov_open_callbacks(f, vf, nullptr, 0, OV_CALLBACKS_DEFAULT); r != 0) {
        std::fclose(f);
        delete vf;
        error_ = vorbis_error(r);
        return;
    }
    const vorbis_info* info = ov_info(vf, -1);
    const ogg_int64_t total = ov_pcm_total(vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || total < 0) {
        ov_clear(vf);
        delete vf;
        error_ = "bad sample format";
        return;
    }
    file_ = vf;
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    frames_ = total;
}

AudioFileReader::~AudioFileReader() {
    if (!file_) return;
    ov_clear(handle(file_));
    delete handle(file_);
}

std::int64_t AudioFileReader::read(float* out, std::size_t frames) {
    if (!file_) return -1;
    std::size_t done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(handle(file_), &pcm, static_cast<int>(frames - done), &section);
        if (n == 0) break;
        if (n < 0) {
            if (n == OV_HOLE) continue;  // a gap in the stream: go on with what follows
            error_ = vorbis_error(static_cast<int>(n));
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        // Interleaved, as libsndfile gives them.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels_; ++c) out[(done + i) * channels_ + c] = pcm[c][i];
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

}  // namespace quorin
