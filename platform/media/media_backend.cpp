/*
 * Opens the FFmpeg module at run time and creates decoders and recorders through it. The two
 * factories ask media_backend(), which reads loaded(), where the first call makes the single load
 * attempt and stores both the backend and the error text. Later calls only read that stored
 * result.
 */
#include "platform/media/media_backend.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/core/program_files.h"

namespace quorin {
namespace {

struct Loaded {
    MediaBackend* backend = nullptr;
    std::string error;
};

Loaded& loaded() {
    // Initialisation of a local static makes concurrent first callers wait for the one load.
    static Loaded once = [] {
        Loaded l;
        l.backend = load_media_backend(media_module_path(), l.error);
        return l;
    }();
    return once;
}

}  // namespace

std::string media_module_path() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUORIN_FFMPEG_MODULE"); env && *env) return env;
    const std::string file = "libquorin_ffmpeg.so";
    return program_file(file, std::string(install_module_dir) + "/" + file).string();
}

MediaBackend* load_media_backend(const std::string& path, std::string& error) {
    // RTLD_LOCAL keeps FFmpeg's symbols to the module; the handle stays open for the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() clears its message when read and may return null, so it is called once and
        // kept.
        const char* why = dlerror();
        error = "cannot load the media module: " + (why ? std::string(why) : path);  // dlerror names the file
        return nullptr;
    }
    using Entry = MediaBackend* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "quorin_ffmpeg_backend"));
    MediaBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        error = "the media module " + path + " has no media backend";
        // Closing is possible only on this path: a working backend's code and the objects it makes
        // live in the module.
        dlclose(handle);
    }
    return backend;
}

MediaBackend* media_backend() { return loaded().backend; }
std::string media_backend_error() { return loaded().error; }

std::unique_ptr<VideoSource> make_video_decoder(AudioFormat audio, int queue_frames) {
    MediaBackend* b = media_backend();
    return b ? b->make_video_decoder(audio, queue_frames) : nullptr;
}

std::unique_ptr<RecordingSink> make_recorder() {
    MediaBackend* b = media_backend();
    return b ? b->make_recorder() : nullptr;
}

}  // namespace quorin
