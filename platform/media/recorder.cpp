// SPDX-License-Identifier: Apache-2.0
#include "platform/media/recorder.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/media_writer.h"
#include "platform/media/temp_file.h"

namespace quorin {

namespace {

// Hands pictures and sound from the calling thread to a worker that encodes them into a temporary
// file and finally moves it into place. Input is copied into jobs on one queue and handled in
// order, so a stop or cancel takes effect after everything queued before it. One mutex guards the
// state, queue and counters. The writer and temporary file are used by the caller before the
// worker starts, then by the worker alone. Ending a recording makes it Finishing; the worker makes
// it Finished when it stores the result.
struct Job {
    enum class Kind { Video, Audio, Stop, Cancel };
    Kind kind = Kind::Stop;
    std::vector<uint8_t> pixels;  // compact rows, width * 4 bytes each
    std::vector<float> samples;
    int width = 0;
    int height = 0;
    int64_t pts = 0;           // video: slot on the frame-rate grid
    int64_t timestamp_ns = 0;  // audio: the caller's clock
};

// Rounds t * rate / 1e9 without overflowing for any clock value.
int64_t to_units(int64_t timestamp_ns, int64_t rate) {
    // Adding half the divisor rounds to the nearest unit: at 30 units per second, 16,666,666 ns
    // gives 0 and 16,666,667 ns gives 1.
    return int64_t((__int128(timestamp_ns) * rate + 500'000'000) / 1'000'000'000);
}

}  // namespace

struct Recorder::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;  // state became Finished
    std::condition_variable work;             // a job was queued
    std::condition_variable room;             // the worker took a picture from the queue

    State state = State::Idle;
    RecorderSettings settings;
    std::string target;
    std::string error;
    std::string failure;  // first write error of the worker
    RecordingResult result;
    std::string codec;
    int64_t dropped = 0;
    // Last grid slot claimed by a frame; -1 lets slot 0 be taken.
    int64_t last_pts = -1;
    // Stays set until the next start. Jobs that follow are still taken from the queue but no
    // longer written.
    bool write_failed = false;

    std::deque<Job> jobs;
    // Counts only the video jobs in `jobs`: audio shares the queue but does not use up the picture
    // limit.
    int queued_frames = 0;
    std::vector<std::vector<uint8_t>> spare;  // picture buffers handed back by the worker

    MediaWriter writer;  // the worker's while it runs
    media_detail::TempFile temp;
    std::thread thread;

    // Call with `mutex` held, since it changes the queue and its counter together.
    void queue(Job job) {
        if (job.kind == Job::Kind::Video) ++queued_frames;
        jobs.push_back(std::move(job));
        work.notify_one();
    }
    // Call with `mutex` held. Returning false lets a caller record the reason and refuse in one
    // statement.
    bool refuse(std::string why) {
        error = std::move(why);
        return false;
    }
};

Recorder::Recorder() : shared_(std::make_unique<Shared>()) {}

// cancel() leaves a recording that is already finishing alone, so the join waits for its file to
// be completed. The join is needed in any case: destroying a joinable std::thread terminates the
// program.
Recorder::~Recorder() {
    cancel();
    if (shared_->thread.joinable()) shared_->thread.join();
}

bool Recorder::start(const std::string& path, const RecorderSettings& settings) {
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        if (s.state == State::Recording) return s.refuse("a recording is already running");
        if (s.state == State::Finishing)
            return s.refuse("the previous recording is still being finished");
    }
    if (s.thread.joinable()) s.thread.join();  // the last worker has finished and is leaving

    // A start that fails is a finished recording with an error: whoever waits for the result
    // of this recording learns why.
    auto fail = [&](std::string why) {
        std::lock_guard lock(s.mutex);
        s.state = State::Finished;
        s.result = RecordingResult{false, {}, why};
        return s.refuse(std::move(why));
    };
    std::string why;
    if (!s.temp.create(path, why)) return fail(why);
    s.temp.close_descriptor();  // the writer opens it by name
    if (!s.writer.open(s.temp.path(), settings)) {
        s.temp.discard();
        return fail("cannot record to " + path + ": " + s.writer.error());
    }
    {
        std::lock_guard lock(s.mutex);
        s.state = State::Recording;
        s.settings = settings;
        s.target = path;
        s.error.clear();
        s.failure.clear();
        s.result = RecordingResult{};
        s.codec = s.writer.video_codec_name();
        s.dropped = 0;
        s.last_pts = -1;
        s.write_failed = false;
        s.jobs.clear();
        s.queued_frames = 0;
    }
    // Started last, because run() copies the settings without taking the lock and so needs them in
    // place before the thread exists.
    s.thread = std::thread([this] { run(); });
    return true;
}

// Locks twice with the pixel copy in between: first to claim a slot and check for room, then to
// queue the job. A frame skipped for a filled slot, a full queue or an earlier write error still
// returns true; false means that the call itself was refused.
bool Recorder::commit_frame(const uint8_t* rgba, int width, int height, int stride,
                            int64_t timestamp_ns) {
    Shared& s = *shared_;
    std::vector<uint8_t> pixels;
    int64_t pts = 0;
    {
        std::unique_lock lock(s.mutex);
        if (s.state != State::Recording) return s.refuse("no recording is running");
        if (!s.settings.has_video()) return s.refuse("this recording has no video");
        if (!rgba || width <= 0 || height <= 0 || stride < width * 4 || timestamp_ns < 0)
            return s.refuse("bad frame");
        pts = to_units(timestamp_ns, s.settings.frame_rate);
        // At 30 frames per second, stamps of 0 and 10 ms both round to slot 0, so the second is
        // skipped, while 20 ms rounds to slot 1. Stamps that run backwards are skipped too, which
        // keeps the slots rising.
        if (pts <= s.last_pts) return true;  // this slot of the grid is already filled
        // Claimed before the check for room, so a dropped frame still uses up its slot.
        s.last_pts = pts;
        if (s.write_failed) return true;  // the result will say why
        const int limit = std::max(1, s.settings.max_queued_frames);
        // The wait releases the mutex, which lets the worker take pictures and make room. A write
        // error ends it as well.
        if (s.settings.block_when_behind)
            s.room.wait(lock, [&] { return s.queued_frames < limit || s.write_failed; });
        if (s.queued_frames >= limit) {
            ++s.dropped;
            return true;
        }
        // Taking back a used buffer can save an allocation per frame; resize() below fits it to
        // this picture.
        if (!s.spare.empty()) {
            pixels = std::move(s.spare.back());
            s.spare.pop_back();
        }
    }
    // Only this thread queues jobs, so the copy can run without holding the lock.
    size_t row = size_t(width) * 4;
    pixels.resize(row * height);
    // Copied row by row because source rows may be padded: with width 100 and stride 512, each row
    // copies 400 bytes and skips 112.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + row * y, rgba + size_t(stride) * y, row);
    Job job;
    job.kind = Job::Kind::Video;
    job.pixels = std::move(pixels);
    job.width = width;
    job.height = height;
    job.pts = pts;
    std::lock_guard lock(s.mutex);
    s.queue(std::move(job));
    return true;
}

bool Recorder::commit_samples(const float* samples, int frames, int64_t timestamp_ns) {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.state != State::Recording) return s.refuse("no recording is running");
    if (!s.settings.has_audio()) return s.refuse("this recording has no audio");
    if (frames < 0 || (frames > 0 && !samples) || timestamp_ns < 0)
        return s.refuse("bad audio buffer");
    if (frames == 0 || s.write_failed) return true;
    Job job;
    job.kind = Job::Kind::Audio;
    // One frame holds a sample for each channel, so 480 stereo frames copy 960 floats.
    job.samples.assign(samples, samples + size_t(frames) * s.settings.channels);
    job.timestamp_ns = timestamp_ns;
    s.queue(std::move(job));
    return true;
}

bool Recorder::stop() {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.state == State::Finishing) return s.refuse("the recording is already being finished");
    if (s.state != State::Recording) return s.refuse("stop without a running recording");
    s.state = State::Finishing;
    // A default Job is of kind Stop.
    s.queue(Job{});
    return true;
}

// Queues a job instead of touching the file, which belongs to the worker while it runs. Jobs
// already in the queue are handled first.
void Recorder::cancel() {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.state != State::Recording) return;
    s.state = State::Finishing;
    Job job;
    job.kind = Job::Kind::Cancel;
    s.queue(std::move(job));
}

void Recorder::run() {
    Shared& s = *shared_;
    const RecorderSettings settings = s.settings;
    // Audio that arrives this much after where it should follow on is padded with silence.
    const int64_t gap_tolerance = settings.sample_rate / 50;
    // Keeps the first error, then wakes a commit_frame() that is waiting for room. It takes the
    // lock itself, so call it without holding the mutex.
    auto fail = [&](const std::string& why) {
        std::lock_guard lock(s.mutex);
        if (!s.write_failed) s.failure = why;
        s.write_failed = true;
        s.room.notify_one();
    };
    bool recorded_any = false;
    for (;;) {
        Job job;
        bool failed = false;
        {
            std::unique_lock lock(s.mutex);
            s.work.wait(lock, [&] { return !s.jobs.empty(); });
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
            if (job.kind == Job::Kind::Video) --s.queued_frames;
            failed = s.write_failed;
        }
        s.room.notify_one();
        switch (job.kind) {
            case Job::Kind::Video: {
                if (!failed && !s.writer.write_video(job.pixels.data(), job.width, job.height,
                                                     job.width * 4, job.pts))
                    fail(s.writer.error());
                recorded_any = true;
                std::lock_guard lock(s.mutex);
                // Keeps no more spare buffers than the queue limit, so their number cannot grow
                // with the length of the recording.
                if (int(s.spare.size()) < settings.max_queued_frames)
                    s.spare.push_back(std::move(job.pixels));
                break;
            }
            case Job::Kind::Audio: {
                if (failed) break;
                int64_t frames = int64_t(job.samples.size()) / settings.channels;
                // Frames due by this stamp minus frames already written. At 48,000 Hz the
                // tolerance is 960 frames (20 ms): a buffer stamped 1 s with 47,000 frames written
                // has a gap of 1,000 and gets that much silence first, while with 47,500 written
                // it is simply appended. A negative gap adds no silence either.
                int64_t gap = to_units(job.timestamp_ns, settings.sample_rate) -
                              s.writer.audio_frames_written();
                bool ok = gap <= gap_tolerance || s.writer.write_silence(gap);
                if (!ok || !s.writer.write_audio(job.samples.data(), frames))
                    fail(s.writer.error());
                recorded_any = true;
                break;
            }
            case Job::Kind::Stop:
            case Job::Kind::Cancel: {
                RecordingResult result;
                std::string why;
                // The order of these cases matters: a cancel wins over an earlier write error, and
                // the file is finished only when no write failed and something was recorded.
                if (job.kind == Job::Kind::Cancel) {
                    s.writer.abort();
                    s.temp.discard();
                    result.error = "the recording to " + s.target + " was cancelled";
                } else if (failed) {
                    s.writer.abort();
                    s.temp.discard();
                    result.error = "recording to " + s.target + " failed: " + s.failure;
                } else if (!recorded_any) {
                    // An empty file would only replace a good earlier recording.
                    s.writer.abort();
                    s.temp.discard();
                    result.error = "nothing was recorded to " + s.target;
                } else if (!s.writer.finish()) {
                    s.temp.discard();
                    result.error = "recording to " + s.target + " failed: " + s.writer.error();
                } else if (!s.temp.commit(why)) {
                    // No discard() here, because commit() removes the temporary file itself when
                    // it fails.
                    result.error = why;
                } else {
                    result.ok = true;
                    result.path = s.target;
                }
                // Locked only after the file work, so that state() and the other getters need not
                // wait for it. Result and state change under one lock, so whoever sees Finished
                // also sees the matching result.
                std::lock_guard lock(s.mutex);
                s.result = std::move(result);
                s.state = State::Finished;
                s.jobs.clear();
                s.queued_frames = 0;
                s.changed.notify_all();
                return;
            }
        }
    }
}

Recorder::State Recorder::state() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

RecordingResult Recorder::result() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->result;
}

// Checks the state before sleeping, so a recording that has already finished returns at once. A
// recorder that was never started waits out the whole timeout and returns false.
bool Recorder::wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout,
                                     [&] { return shared_->state == State::Finished; });
}

std::string Recorder::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

int64_t Recorder::dropped_frames() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->dropped;
}

std::string Recorder::video_codec() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->codec;
}

}  // namespace quorin
