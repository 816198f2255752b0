#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <fstream>

#include <vorbis/vorbisfile.h>

#include "platform/core/resources.h"

namespace quorin {

bool read_wav_info(const std::filesystem::path& file, AudioClip& clip) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return false;
        std::string tag(id, 4);
        if (tag == "fmt ") {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return false;
            channels = *reinterpret_cast<std::uint16_t*>(fmt + 2);
            rate = *reinterpret_cast<std::uint32_t*>(fmt + 4);
            bits = *reinterpret_cast<std::uint16_t*>(fmt + 14);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (tag == "data") {
            if (channels == 0 || rate == 0 || bits == 0) return false;
            clip.channels = channels;
            clip.frequency = static_cast<int>(rate);
            clip.length = static_cast<double>(size) / (channels * (bits / 8)) / rate;
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

bool read_ogg_info(const std::filesystem::path& file, AudioClip& clip) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const double length = ov_time_total(&vf, -1);
    const bool ok = info && info->channels > 0 && info->rate > 0 && length >= 0;
    if (ok) {
        clip.channels = info->channels;
        clip.frequency = static_cast<int>(info->rate);
        clip.length = length;
    }
    ov_clear(&vf);
    return ok;
}

bool read_clip_info(const std::filesystem::path& file, AudioClip& clip) {
    return file.extension() == ".ogg" ? read_ogg_info(file, clip) : read_wav_info(file, clip);
}

AudioClipRef load_clip(Resources& resources, const std::string& path, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name.empty() ? path.substr(path.find_last_of('/') + 1) : name;
    clip->file = resources.file(path, {".wav", ".ogg"});
    // A damaged file keeps length 0: it plays as silence, and the mixer logs why.
    if (!clip->file.empty()) {
        auto info = resources.memo<AudioClip>("clip header " + clip->file.string(), [&] {
            auto c = std::make_shared<AudioClip>();
            read_clip_info(clip->file, *c);
            return c;
        });
        clip->length = info->length;
        clip->channels = info->channels;
        clip->frequency = info->frequency;
    }
    return clip;
}

}  // namespace quorin
