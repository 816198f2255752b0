// SPDX-License-Identifier: Apache-2.0
#include "platform/media/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace quorin {

// Decodes a clip on its own thread into a short queue of pictures and a buffer of sound, from
// which the main loop takes what is due. The decode thread works outside the lock and sleeps when
// the picture queue is full or the clip has ended. A seek empties both queues and raises a
// generation number, by which the thread recognises and drops an item it was still decoding.
// Opening closes the previous clip first, and closing joins the thread before the reader is
// touched.
struct VideoDecoder::Shared {
    AudioFormat audio;
    size_t queue_cap = 4;
    size_t audio_cap = 0;  // floats: a few seconds, so an unread track cannot grow without end

    MediaReader reader;  // the decode thread's while it runs
    VideoInfo info;      // copied at open; read by the main loop only
    std::thread thread;

    mutable std::mutex mutex;
    // Serves both directions: the decode thread waits on it for room, a seek or a stop, and a
    // lockstep poll waits on it for pictures.
    std::condition_variable wake;
    std::deque<std::shared_ptr<VideoFrame>> frames;
    std::deque<float> samples;
    std::optional<int64_t> pending_seek;
    uint64_t generation = 0;  // bumped by a seek: results decoded before it are stale
    int64_t current = 0;
    bool open = false;
    bool stop = false;
    bool eof = false;
    bool audio_on = true;
    bool lockstep = false;
    std::string error;
};

namespace {
// A lockstep poll gives up on a decoder that has stalled (a broken file, a stuck disk).
constexpr auto kLockstepLimit = std::chrono::seconds(10);
}  // namespace

VideoDecoder::VideoDecoder(AudioFormat audio, int queue_frames)
    : shared_(std::make_unique<Shared>()) {
    shared_->audio = audio;
    shared_->queue_cap = size_t(std::max(2, queue_frames));
    // Four seconds of sound: 48,000 Hz stereo gives 384,000 floats. The lower bounds keep the cap
    // above zero for a format without a rate or channels.
    shared_->audio_cap = size_t(std::max(1, audio.sample_rate)) * std::max(1, audio.channels) * 4;
}

VideoDecoder::~VideoDecoder() { close(); }

bool VideoDecoder::open(const std::string& path) {
    close();
    Shared& s = *shared_;
    if (!s.reader.open(path, s.audio)) {
        std::lock_guard lock(s.mutex);
        s.error = s.reader.error();
        return false;
    }
    // `audio_on` can be read without the lock here because close() has already joined the decode
    // thread.
    s.reader.set_audio_enabled(s.audio_on);
    s.info = s.reader.info();
    {
        std::lock_guard lock(s.mutex);
        s.error.clear();
        s.open = true;
        s.stop = false;
        s.eof = false;
        s.current = 0;
        s.pending_seek.reset();
    }
    s.thread = std::thread([this] { run(); });
    return true;
}

void VideoDecoder::close() {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    s.wake.notify_all();
    // Joined without holding the mutex, which the thread needs in order to see `stop` and leave.
    if (s.thread.joinable()) s.thread.join();
    s.reader.close();
    std::lock_guard lock(s.mutex);
    s.frames.clear();
    s.samples.clear();
    s.pending_seek.reset();
    s.open = false;
    s.eof = false;
    s.current = 0;
    s.info = VideoInfo{};
}

bool VideoDecoder::is_open() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->open;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

const VideoInfo& VideoDecoder::info() const { return shared_->info; }

double VideoDecoder::frame_time(int64_t frame) const {
    double fps = shared_->info.frame_rate();
    return fps > 0 ? double(frame) / fps : 0.0;
}

void VideoDecoder::run() {
    Shared& s = *shared_;
    VideoFrame video;
    AudioChunk audio;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.notify_all();  // a lockstep poll may be waiting for what was just decoded
        // A pending seek wakes the thread even when the queue is full or the clip has ended. A
        // full picture queue also pauses audio, since both come from the same reads.
        s.wake.wait(lock, [&] {
            return s.stop || s.pending_seek || (!s.eof && s.frames.size() < s.queue_cap);
        });
        if (s.stop) return;
        bool audio_on = s.audio_on;
        std::optional<int64_t> seek_to = std::exchange(s.pending_seek, std::nullopt);
        // Taken under the same lock as the pending seek, so any later seek makes this number
        // differ.
        uint64_t generation = s.generation;
        // Decoding runs unlocked, so poll() and read_audio() do not wait for it.
        lock.unlock();

        s.reader.set_audio_enabled(audio_on);
        if (seek_to) {
            bool ok = s.reader.seek(*seek_to);
            lock.lock();
            if (!ok) s.error = s.reader.error();
            continue;
        }
        MediaReader::Item item = s.reader.read(video, audio);
        lock.lock();
        // A seek came in during the read, so the item belongs to the old position. Keeping it
        // would show a wrong picture, or let an old End mark the clip as ended.
        if (generation != s.generation) continue;
        switch (item) {
            case MediaReader::Item::Video:
                s.frames.push_back(std::make_shared<VideoFrame>(std::move(video)));
                video = VideoFrame{};
                break;
            case MediaReader::Item::Audio:
                // Audio may have been switched off while this chunk was being decoded.
                if (!s.audio_on) break;
                s.samples.insert(s.samples.end(), audio.samples.begin(), audio.samples.end());
                // Over the cap, the oldest samples go and the newest stay.
                if (s.samples.size() > s.audio_cap)
                    s.samples.erase(s.samples.begin(),
                                    s.samples.begin() + (s.samples.size() - s.audio_cap));
                break;
            case MediaReader::Item::End:
                s.eof = true;
                break;
        }
    }
}

std::shared_ptr<const VideoFrame> VideoDecoder::poll(double play_time) {
    Shared& s = *shared_;
    double fps = s.info.frame_rate();
    // The small addition makes up for rounding: at 100 frames per second, 0.29 s multiplies to
    // just under 29, which floor() alone would turn into frame 28.
    auto target = int64_t(std::floor(play_time * fps + 1e-6));
    std::shared_ptr<const VideoFrame> shown;
    {
        std::unique_lock lock(s.mutex);
        const auto give_up = std::chrono::steady_clock::now() + kLockstepLimit;
        for (;;) {
            // Takes every frame that is due and keeps the last one: with 5, 6, 7 and 8 queued and
            // a target of 7, frame 7 is shown and 8 stays. If none is due, the result is null.
            while (!s.frames.empty() && s.frames.front()->index <= target) {
                shown = std::move(s.frames.front());
                s.frames.pop_front();
            }
            // Lockstep: wait until the frame for this time is known (or the clip has ended).
            const bool settled = !s.frames.empty() || (shown && shown->index >= target);
            // After the loop above, a frame left in the queue lies beyond the target, so no better
            // match can follow. A closed clip, its end or an error also stops the wait, as no
            // further frame may come.
            if (!s.lockstep || settled || !s.open || s.eof || !s.error.empty()) break;
            s.wake.notify_all();  // room in the queue: decode on
            // The deadline is set once before the loop, so repeated wakeups cannot extend the
            // total wait.
            if (s.wake.wait_until(lock, give_up) == std::cv_status::timeout) break;
        }
        if (shown) s.current = shown->index;
    }
    // Frames were taken out, so the decode thread may have room again.
    if (shown) s.wake.notify_all();
    return shown;
}

int64_t VideoDecoder::current_frame() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->current;
}

// Only records the request; the decode thread carries it out. A second call before that replaces
// the first, so just the newest position is sought.
void VideoDecoder::seek(int64_t frame) {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        if (!s.open) return;
        int64_t last = std::max<int64_t>(0, s.info.frame_count - 1);
        // With 100 frames, a request for 250 becomes 99 and -5 becomes 0. A clip with a frame
        // count of 0 gives the range 0 to 0.
        frame = std::clamp<int64_t>(frame, 0, last);
        s.pending_seek = frame;
        ++s.generation;
        s.frames.clear();
        s.samples.clear();
        s.eof = false;
        // Set right away, so current_frame() reports the new position before its picture is
        // decoded.
        s.current = frame;
    }
    s.wake.notify_all();
}

bool VideoDecoder::end_reached() const {
    std::lock_guard lock(shared_->mutex);
    const Shared& s = *shared_;
    // The reader reaches the end before the viewer does, so the queued frames must be taken first.
    return s.open && s.eof && s.frames.empty() && !s.pending_seek;
}

void VideoDecoder::set_audio_enabled(bool on) {
    std::lock_guard lock(shared_->mutex);
    shared_->audio_on = on;
    // Drops what is already buffered, so old sound does not play when audio is switched on again.
    if (!on) shared_->samples.clear();
}

void VideoDecoder::set_lockstep(bool on) {
    std::lock_guard lock(shared_->mutex);
    shared_->lockstep = on;
}

bool VideoDecoder::audio_enabled() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->audio_on;
}

size_t VideoDecoder::read_audio(float* out, size_t frames) {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (!s.audio_on || !out) return 0;
    size_t channels = size_t(std::max(1, s.audio.channels));
    // Counts whole frames and does not wait for more: asked for 1,024 stereo frames with 1,000
    // floats buffered, it copies 500 frames, returns 500 and leaves the rest of `out` unwritten.
    size_t count = std::min(frames, s.samples.size() / channels);
    auto end = s.samples.begin() + ptrdiff_t(count * channels);
    std::copy(s.samples.begin(), end, out);
    s.samples.erase(s.samples.begin(), end);
    return count;
}

}  // namespace quorin
