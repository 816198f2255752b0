// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_file.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/core/resources.h"

namespace quorin {

// Fills in a clip's format and length from its file header. An .ogg file goes to the Vorbis reader
// first and falls back to the general reader if that fails; on false the clip keeps its earlier
// values. load_clip builds on this and caches the header by file path.
bool read_clip_info(const std::filesystem::path& file, AudioClip& clip) {
    if (file.extension() == ".ogg") {
        if (auto info = read_ogg_vorbis_info(file)) {
            clip.channels = info->channels;
            clip.frequency = info->rate;
            clip.length = static_cast<double>(info->frames) / info->rate;
            return true;
        }
    }
    const AudioFileReader reader(file);
    if (!reader.is_open()) return false;
    clip.channels = reader.channels();
    clip.frequency = reader.rate();
    clip.length = reader.length();
    return true;
}

AudioClipRef load_clip(Resources& resources, const std::string& path, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    // "Sounds/click" gives "click"; without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    clip->name = name.empty() ? path.substr(path.find_last_of('/') + 1) : name;
    clip->file = resources.file(path, {".wav", ".ogg"});
    // A damaged file keeps length 0: it plays as silence, and the mixer logs why.
    if (!clip->file.empty()) {
        auto info = resources.memo<AudioClip>("clip header " + clip->file.string(), [&] {
            auto c = std::make_shared<AudioClip>();
            read_clip_info(clip->file, *c);
            return c;
        });
        // Copied into a new clip, so changes to the returned one leave the cached header alone.
        clip->length = info->length;
        clip->channels = info->channels;
        clip->frequency = info->frequency;
    }
    return clip;
}

}  // namespace quorin
