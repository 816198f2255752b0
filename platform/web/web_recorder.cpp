// SPDX-License-Identifier: Apache-2.0
#include "platform/web/web_recorder.h"

#include <emscripten.h>

#include <filesystem>

namespace quorin::web {

namespace {
// Records the canvas and the app's sound with the browser's MediaRecorder. The script functions
// keep each recording in a numbered list on Module, and WebRecorder holds its number and a state
// of its own. After start(), pictures come from the canvas by themselves while commit_samples()
// schedules the sound. stop() only begins the ending: the script writes the file later, and
// state() must be polled to learn of it, which result() and wait() do too.
constexpr char kNoRecorder[] = "this browser cannot record the screen";
// The script functions below use these values as bare numbers in r.state, so both must change
// together.
enum : int { kRecording = 0, kFinishing = 1, kDone = 2, kFailed = 3 };
}  // namespace

// The page's recordings by number (Module.quorinRecordings). 0 with the reason in `why` when
// the browser cannot record.
EM_JS(int, quorin_recording_start, (int video, int rate, int channels, int bit_rate, const char* no_recorder,
                                    char* why, int why_size, char* codec, int codec_size), {
    const canvas = Module.canvas;
    if (typeof MediaRecorder === 'undefined' || (video && !(canvas && canvas.captureStream))) {
        stringToUTF8(UTF8ToString(no_recorder), why, why_size);
        return 0;
    }
    const all = Module.quorinRecordings = Module.quorinRecordings || {list : {}, next : 1};
    try {
        const tracks = video ? canvas.captureStream(30).getVideoTracks() : [];
        let sound = null;
        if (channels > 0) {
            const sdl = Module.SDL2;
            const ctx = sdl && sdl.audioContext ? sdl.audioContext : new AudioContext();
            // A suspended context's clock stands still, so scheduled sound would not play. A
            // refused resume is ignored.
            if (ctx.state === 'suspended') ctx.resume().catch(function() {});
            const dest = ctx.createMediaStreamDestination();
            dest.channelCount = channels;
            // `next` is the context time at which the next buffer starts. With the clock at 5.0
            // the first one is set to 5.1, and 480 frames at 48000 Hz move `next` to 5.11, so
            // buffers join without a gap until `next` falls less than 0.02 s ahead of the clock.
            sound = {ctx : ctx, dest : dest, next : 0, channels : channels};
            for (const t of dest.stream.getAudioTracks()) tracks.push(t);
        }
        // H.264 in MP4 first: what the tablets' own players open; else what the browser writes.
        const types = video ? [ 'video/mp4;codecs=avc1,mp4a.40.2', 'video/mp4;codecs=avc1,opus', 'video/mp4',
                                'video/webm;codecs=vp8,opus', 'video/webm' ]
                            : [ 'audio/mp4;codecs=mp4a.40.2', 'audio/mp4', 'audio/webm;codecs=opus', 'audio/webm' ];
        // With no supported type the option is left out and the browser chooses; the recorder's
        // own mimeType is then read for the codec's name.
        const type = types.find(function(t) { return MediaRecorder.isTypeSupported(t); }) || "";
        const options = {audioBitsPerSecond : 128000};
        if (type) options.mimeType = type;
        if (video) options.videoBitsPerSecond = bit_rate;
        const stream = new MediaStream(tracks);
        const mr = new MediaRecorder(stream, options);
        const r = {mr : mr, stream : stream, sound : sound, chunks : [], state : 0, error : "", orphan : false};
        mr.ondataavailable = function(e) { if (e.data && e.data.size) r.chunks.push(e.data); };
        // Only noted here; finish() turns it into a failed recording.
        mr.onerror = function(e) { r.error = 'the browser stopped recording: ' + (e.error ? e.error.message : 'error'); };
        // Data arrives in pieces of about a second, which finish() joins in order.
        mr.start(1000);
        // Numbers begin at 1, which leaves 0 to mean failure.
        const id = all.next++;
        all.list[id] = r;
        const m = mr.mimeType || type;
        const name = /avc1|h264/i.test(m) ? 'h264' : /vp9/i.test(m) ? 'vp9' : /vp8/i.test(m) ? 'vp8'
                   : /av01/i.test(m) ? 'av1' : video ? m : "";
        stringToUTF8(name, codec, codec_size);
        return id;
    } catch (e) {
        stringToUTF8('the browser cannot record: ' + e.message, why, why_size);
        return 0;
    }
});

// The sound goes out in the order it came, a little behind the context's clock.
EM_JS(void, quorin_recording_samples, (int id, const float* samples, int frames, int channels, int rate), {
    const r = Module.quorinRecordings.list[id];
    const s = r && r.sound;
    if (!s || r.state !== 0) return;
    const buffer = s.ctx.createBuffer(channels, frames, rate);
    const base = samples >> 2;
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        // The heap is indexed in floats and the samples are interleaved: with 2 channels, frame 3
        // of channel 1 is at base + 7.
        for (let i = 0; i < frames; ++i) out[i] = HEAPF32[base + i * channels + c];
    }
    const node = s.ctx.createBufferSource();
    node.buffer = buffer;
    node.connect(s.dest);
    const now = s.ctx.currentTime;
    if (s.next < now + 0.02) s.next = now + 0.1;
    node.start(s.next);
    s.next += frames / rate;
});

// Ends the recording; the file is written under `temp` and renamed to `path` once complete.
EM_JS(void, quorin_recording_stop, (int id, const char* temp_c, const char* path_c), {
    const r = Module.quorinRecordings.list[id];
    const temp = UTF8ToString(temp_c), path = UTF8ToString(path_c);
    r.state = 1;
    const finish = function() {
        for (const t of r.stream.getTracks()) t.stop();
        // Reading the blob is asynchronous, so the file does not exist yet when stop() returns.
        // Each throw below ends in the catch, which removes the temporary file and sets state 3.
        new Blob(r.chunks, {type : r.mr.mimeType}).arrayBuffer().then(function(data) {
            if (!data.byteLength) throw new Error('the browser recorded nothing');
            if (r.error) throw new Error(r.error);
            if (r.discard) throw new Error('the recording was cancelled');
            FS.writeFile(temp, new Uint8Array(data));
            FS.rename(temp, path);
            r.state = 2;
        }).catch(function(e) {
            try { FS.unlink(temp); } catch (ignored) {}
            r.error = e.message || String(e);
            r.state = 3;
        }).then(function() {
            r.chunks = [];
            // Nobody polls an orphan any more, so it takes itself off the list.
            if (r.orphan) delete Module.quorinRecordings.list[id];
        });
    };
    // A recorder the browser stopped by itself (an error) has nothing more to hand over.
    if (r.mr.state === 'inactive') {
        finish();
        return;
    }
    r.mr.onstop = finish;
    r.mr.stop();
});

// The recording must still be listed, so it may not be asked for after its release. `why` is
// written only in state 3.
EM_JS(int, quorin_recording_state, (int id, char* why, int why_size), {
    const r = Module.quorinRecordings.list[id];
    if (r.state === 3) stringToUTF8(r.error, why, why_size);
    return r.state;
});

// Lets go of a recording: one still running is thrown away; one being written is finished
// first when `keep`, else thrown away too.
EM_JS(void, quorin_recording_release, (int id, int keep), {
    const r = Module.quorinRecordings.list[id];
    if (!r) return;
    if (r.state === 1) {
        // The entry stays until the writing ends; finish() reads `discard` just before it writes
        // the file.
        r.orphan = true;
        r.discard = !keep;
        return;
    }
    if (r.state === 0) {
        // Stopping still delivers a last piece of data, so the handlers are taken off first.
        r.mr.ondataavailable = null;
        r.mr.onstop = null;
        if (r.mr.state !== 'inactive') r.mr.stop();
        for (const t of r.stream.getTracks()) t.stop();
    }
    delete Module.quorinRecordings.list[id];
});

WebRecorder::~WebRecorder() {
    // A file already being written is still completed after this object is gone.
    if (recording_ > 0) quorin_recording_release(recording_, 1);
}

bool WebRecorder::start(const std::string& path, const RecorderSettings& settings) {
    // Asks state(), not state_, so that a recording finished since the last poll does not block a
    // new one.
    const State now = state();
    if (now == State::Recording || now == State::Finishing) {
        error_ = "a recording is already running";
        return false;
    }
    if (recording_ > 0) quorin_recording_release(recording_, 1);
    recording_ = 0;
    if (!settings.has_video() && !settings.has_audio()) {
        error_ = "nothing to record";
        // Makes the failure show in result() as well as in error_.
        finish(false, error_);
        return false;
    }
    // A WAV is asked for sound alone: the browser writes sound in its own container.
    char why[256] = "", codec[64] = "";
    recording_ = quorin_recording_start(settings.has_video() ? 1 : 0, settings.sample_rate, settings.channels,
                                        static_cast<int>(settings.video_bit_rate), kNoRecorder, why, sizeof why, codec,
                                        sizeof codec);
    if (recording_ <= 0) {
        recording_ = 0;
        error_ = why;
        finish(false, error_);
        return false;
    }
    error_.clear();
    codec_ = codec;
    settings_ = settings;
    path_ = path;
    result_ = {};
    state_ = State::Recording;
    return true;
}

// Only checks the call: the pixels are neither read nor copied.
bool WebRecorder::commit_frame(const uint8_t* rgba, int width, int height, int, int64_t) {
    if (state_ != State::Recording || !settings_.has_video() || !rgba || width <= 0 || height <= 0) {
        error_ = state_ != State::Recording ? "not recording" : "no video in this recording";
        return false;
    }
    return true;  // the canvas's own stream has this picture
}

bool WebRecorder::commit_samples(const float* samples, int frames, int64_t) {
    if (state_ != State::Recording || !settings_.has_audio() || !samples || frames < 0) {
        error_ = state_ != State::Recording ? "not recording" : "no audio in this recording";
        return false;
    }
    // An empty block is accepted but not passed on, as the browser refuses a buffer of no frames.
    if (frames > 0)
        quorin_recording_samples(recording_, samples, frames, settings_.channels, settings_.sample_rate);
    return true;
}

bool WebRecorder::stop() {
    if (state_ != State::Recording) {
        error_ = "no recording is running";
        return false;
    }
    const std::filesystem::path target(path_);
    // For /clips/a.mp4 this is /clips/.a.mp4.recording: the same directory, so the rename only
    // changes a name.
    const std::string temp = (target.parent_path() / ("." + target.filename().string() + ".recording")).string();
    quorin_recording_stop(recording_, temp.c_str(), path_.c_str());
    state_ = State::Finishing;
    return true;
}

void WebRecorder::cancel() {
    if (state_ != State::Recording && state_ != State::Finishing) return;
    quorin_recording_release(recording_, 0);
    // The number is no longer valid, and 0 keeps the destructor and start() from releasing it
    // again.
    recording_ = 0;
    finish(false, "the recording was cancelled");
}

// Const because state() calls it while polling. The path is given only on success, the reason only
// on failure.
void WebRecorder::finish(bool ok, const std::string& why) const {
    state_ = State::Finished;
    result_ = {ok, ok ? path_ : std::string(), ok ? std::string() : why};
}

// Only a poll here moves Finishing to Finished. The number is kept afterwards, and the next
// start() or the destructor releases it.
RecordingSink::State WebRecorder::state() const {
    if (state_ == State::Finishing) {
        char why[256] = "";
        const int s = quorin_recording_state(recording_, why, sizeof why);
        if (s == kDone) finish(true, {});
        else if (s == kFailed) finish(false, why);
    }
    return state_;
}

RecordingResult WebRecorder::result() const {
    if (state() == State::Finishing) return {false, {}, "the browser is still writing the recording"};
    return result_;
}

// Returns at once whatever the time given: the browser's callbacks need the main thread, so
// blocking it would hold up the writing. The caller has to ask again later.
bool WebRecorder::wait(std::chrono::milliseconds) const { return state() == State::Finished; }

}  // namespace quorin::web
