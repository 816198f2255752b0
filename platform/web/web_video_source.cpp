// SPDX-License-Identifier: Apache-2.0
#include "platform/web/web_video_source.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/web/mp4_info.h"

namespace quorin::web {

namespace {
constexpr double kDrift = 0.75;  // seconds apart before the element is moved to the play time
}  // namespace

// The page's video elements by number (Module.quorinVideos). The element is kept out of the
// document: it is heard, and its pictures are drawn by the app.
EM_JS(int, quorin_video_open, (const char* path, int muted), {
    const videos = Module.quorinVideos = Module.quorinVideos || {list : {}, next : 1};
    if (!videos.hidden) {
        videos.hidden = true;
        // A hidden tab runs no frames: its clips must not play on unheard of.
        document.addEventListener('visibilitychange', function() {
            if (document.visibilityState !== 'hidden') return;
            for (const k in videos.list) videos.list[k].v.pause();
        });
    }
    const bytes = FS.readFile(UTF8ToString(path));
    const url = URL.createObjectURL(new Blob([bytes], {type : 'video/mp4'}));
    const v = document.createElement('video');
    const c = {v : v, url : url, fresh : false, time : 0, error : ""};
    v.muted = !!muted;
    v.playsInline = true;
    v.preload = 'auto';
    v.addEventListener('error', function() {
        c.error = 'the browser cannot play it' + (v.error && v.error.message ? ': ' + v.error.message : "");
    });
    // Where the browser can, each presented picture is copied out as RGBA in the background
    // (WebCodecs), so that a frame of the app only moves the bytes; else it is drawn into a
    // canvas and read back when the app asks.
    c.copies = typeof VideoFrame !== 'undefined' && !!v.requestVideoFrameCallback;
    c.generation = 0;
    c.capture = function(time) {
        if (!c.copies) return;
        if (c.busy) {
            c.again = time;
            return;
        }
        let frame;
        try {
            frame = new VideoFrame(v, {timestamp : Math.round(time * 1e6)});
        } catch (e) {
            // No picture yet; with one there, the browser will not copy it: the canvas does.
            if (v.readyState >= 2) c.copies = false;
            return;
        }
        const generation = c.generation;
        const size = frame.allocationSize({format : 'RGBA'});
        const data = c.spare && c.spare.length === size ? c.spare : new Uint8Array(size);
        c.spare = null;
        c.busy = true;
        frame.copyTo(data, {format : 'RGBA'}).then(function() {
            if (generation === c.generation) c.ready = {data : data, time : time};
        }, function() { c.copies = false; }).finally(function() {
            frame.close();
            c.busy = false;
            if (c.again !== undefined) {
                const t = c.again;
                c.again = undefined;
                c.capture(t);
            }
        });
    };
    v.addEventListener('seeked', function() {
        c.fresh = true;
        c.capture(v.currentTime);
    });
    v.addEventListener('loadeddata', function() {
        c.fresh = true;
        c.capture(v.currentTime);
    });
    if (v.requestVideoFrameCallback) {
        const presented = function(now, meta) {
            c.fresh = true;
            c.time = meta.mediaTime;
            c.capture(meta.mediaTime);
            v.requestVideoFrameCallback(presented);
        };
        v.requestVideoFrameCallback(presented);
    }
    v.src = url;
    const id = videos.next++;
    videos.list[id] = c;
    return id;
});

EM_JS(void, quorin_video_close, (int id), {
    const c = Module.quorinVideos.list[id];
    if (!c) return;
    delete Module.quorinVideos.list[id];
    c.v.pause();
    c.v.removeAttribute('src');
    c.v.load();
    URL.revokeObjectURL(c.url);
});

EM_JS(int, quorin_video_error, (int id, char* out, int size), {
    const c = Module.quorinVideos.list[id];
    if (!c || !c.error) return 0;
    stringToUTF8(c.error, out, size);
    return 1;
});

// Copies the element's picture into `out` (width x height RGBA) when it shows one not copied
// yet; the picture's time in seconds, or -1 for none.
EM_JS(double, quorin_video_grab, (int id, uint8_t* out, int width, int height), {
    const c = Module.quorinVideos.list[id];
    const v = c.v;
    if (c.copies && c.ready && c.ready.data.length === width * height * 4) {
        if (v.seeking) return -1;
        const r = c.ready;
        c.ready = null;
        c.fresh = false;
        HEAPU8.set(r.data, out);
        c.spare = r.data;
        return r.time;
    }
    if (c.copies && !c.ready) return -1;
    c.copies = false;  // a picture of another size: the canvas scales it
    if (!c.fresh || v.seeking || v.readyState < 2) return -1;
    c.fresh = false;
    if (!c.ctx) {
        c.canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height)
                                                          : document.createElement('canvas');
        c.canvas.width = width;
        c.canvas.height = height;
        c.ctx = c.canvas.getContext('2d', {willReadFrequently : true});
    }
    c.ctx.drawImage(v, 0, 0, width, height);
    HEAPU8.set(c.ctx.getImageData(0, 0, width, height).data, out);
    return v.requestVideoFrameCallback ? c.time : v.currentTime;
});

EM_JS(double, quorin_video_time, (int id), { return Module.quorinVideos.list[id].v.currentTime; });
EM_JS(int, quorin_video_ended, (int id), { return Module.quorinVideos.list[id].v.ended ? 1 : 0; });
EM_JS(void, quorin_video_seek, (int id, double seconds), {
    const c = Module.quorinVideos.list[id];
    c.fresh = false;
    c.ready = null;
    ++c.generation;  // a copy still on its way is of the picture before
    c.v.currentTime = seconds;
});
EM_JS(void, quorin_video_mute, (int id, int muted), { Module.quorinVideos.list[id].v.muted = !!muted; });
EM_JS(void, quorin_video_pause, (int id), {
    const v = Module.quorinVideos.list[id].v;
    if (!v.paused) v.pause();
});
EM_JS(void, quorin_video_play, (int id), {
    const v = Module.quorinVideos.list[id].v;
    if (!v.paused || v.ended) return;
    v.play().catch(function(e) {
        // Sound the browser holds back (no touch on the page yet): the pictures still move.
        if (e.name !== 'NotAllowedError' || v.muted) return;
        console.warn('quorin: the video plays without sound until the page is touched');
        v.muted = true;
        v.play().catch(function() {});
    });
});

WebVideoSource::~WebVideoSource() { close(); }

bool WebVideoSource::open(const std::string& path) {
    close();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot read " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    if (!read_mp4_info(std::move(bytes).str(), info_, why)) {
        error_ = path + ": " + why;
        return false;
    }
    error_.clear();
    element_ = quorin_video_open(path.c_str(), audio_on_ ? 0 : 1);
    last_play_time_ = 0;
    shown_ = 0;
    seek_target_ = -1;
    shown_last_ = false;
    return true;
}

void WebVideoSource::close() {
    if (element_ > 0) quorin_video_close(element_);
    element_ = 0;
    info_ = {};
    frames_.clear();
}

std::string WebVideoSource::error() const {
    if (element_ > 0) {
        char text[256];
        if (quorin_video_error(element_, text, sizeof text)) return text;
    }
    return error_;
}

double WebVideoSource::frame_time(int64_t frame) const {
    const double rate = info_.frame_rate();
    return rate > 0 ? static_cast<double>(frame) / rate : 0.0;
}

int64_t WebVideoSource::frame_at(double seconds) const {
    const auto f = static_cast<int64_t>(std::floor(seconds * info_.frame_rate() + 1e-6));
    return std::clamp<int64_t>(f, 0, std::max<int64_t>(0, info_.frame_count - 1));
}

void WebVideoSource::move_to(int64_t frame) {
    seek_target_ = frame;
    shown_last_ = false;
    // Inside the frame, not on its edge, where rounding could show the one before.
    quorin_video_seek(element_, frame_time(frame) + 0.25 / std::max(1.0, info_.frame_rate()));
}

void WebVideoSource::seek(int64_t frame) {
    if (element_ <= 0) return;
    frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, info_.frame_count - 1));
    move_to(frame);
    last_play_time_ = frame_time(frame);
}

std::shared_ptr<VideoFrame> WebVideoSource::spare_frame() {
    for (auto& f : frames_)
        if (f.use_count() == 1) return f;  // the picture shows another one now
    frames_.push_back(std::make_shared<VideoFrame>());
    return frames_.back();
}

std::shared_ptr<const VideoFrame> WebVideoSource::poll(double play_time) {
    if (element_ <= 0 || !error().empty()) return nullptr;
    const bool advancing = play_time > last_play_time_ + 1e-9;
    last_play_time_ = play_time;
    if (lockstep_) {
        quorin_video_pause(element_);
        if (seek_target_ < 0 && frame_at(play_time) != shown_) move_to(frame_at(play_time));
    } else if (!advancing) {
        quorin_video_pause(element_);
    } else {
        if (seek_target_ < 0 && play_time < info_.duration && std::abs(quorin_video_time(element_) - play_time) > kDrift)
            move_to(frame_at(play_time));
        quorin_video_play(element_);
    }
    auto frame = spare_frame();
    frame->width = info_.width;
    frame->height = info_.height;
    frame->rgba.resize(static_cast<std::size_t>(info_.width) * static_cast<std::size_t>(info_.height) * 4);
    const double t = quorin_video_grab(element_, frame->rgba.data(), info_.width, info_.height);
    if (t < 0) return nullptr;
    frame->index = seek_target_ >= 0 ? seek_target_ : frame_at(t);
    frame->time = frame_time(frame->index);
    seek_target_ = -1;
    shown_ = frame->index;
    shown_last_ = shown_ >= info_.frame_count - 1;
    return frame;
}

int64_t WebVideoSource::current_frame() const { return seek_target_ >= 0 ? seek_target_ : shown_; }

bool WebVideoSource::end_reached() const {
    if (element_ <= 0 || seek_target_ >= 0) return false;
    return shown_last_ || quorin_video_ended(element_);
}

void WebVideoSource::set_audio_enabled(bool on) {
    audio_on_ = on;
    if (element_ > 0) quorin_video_mute(element_, on ? 0 : 1);
}

}  // namespace quorin::web
