// SPDX-License-Identifier: Apache-2.0
#include "media/screen_recorder.h"

#include <filesystem>

#include "media/media_services.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/screen.h"

namespace quorin::media {

namespace {
// Takes a recording through its phases: StartRecording moves from Idle to Recording, StopRecording
// to Finishing, and the Finish routine back to Idle once the sink is done. The sink needs its
// settings before it starts, so start_audio picks rate and channels first, and the inputs are
// attached only after a successful start. On the way out the inputs go before the sink is stopped
// or cancelled, because their callbacks write to it. Leaving the screen ends either active phase
// in on_destroy.
constexpr int kRecordWidth = 1280, kRecordHeight = 720;
constexpr int kAnyRate = 44100;  // a microphone that takes any rate records at this one
}  // namespace

void ScreenRecorder::describe(Members& m) {
    m.operation("StartRecording", [this] { StartRecording(); });
    m.operation("StopRecording", [this] { StopRecording(); });
    m.field("videoWidth", &videoWidth);
    m.field("videoHeight", &videoHeight);
    m.field("videoseconds", &videoseconds);
}

void ScreenRecorder::log(const std::string& line) { engine().log().write(line); }

void ScreenRecorder::on_create() {
    // With switch_screen these fields hold the resolution to go back to, not the recorded size;
    // restore_screen reads them.
    if (variant_.switch_screen) {
        videoWidth = engine().screen().width;
        videoHeight = engine().screen().height;
    } else {
        videoWidth = variant_.width;
        videoHeight = variant_.height;
    }
}

void ScreenRecorder::restore_screen() {
    if (variant_.switch_screen) engine().services().get<Screen>().set_resolution(videoWidth, videoHeight, true);
}

// Opens no device: it only works out the device name, the sample rate and the sink's settings.
// False means that neither picture nor sound would be recorded.
bool ScreenRecorder::start_audio(RecorderSettings& settings, std::string& device, int& rate) {
    AudioSystem& sys = audio(engine());
    Microphone& mic = microphone(engine());
    int channels = 0;
    switch (variant_.audio) {
        case RecorderVariant::Audio::MicrophoneDevice: {
            auto devices = mic.devices();
            if (devices.empty()) {
                log(std::string(variant_.name) + ": no microphone, recording without sound");
                // Rate and channel count both stay 0 and the device name stays empty, which makes
                // StartRecording skip the microphone later.
                rate = 0;
                break;
            }
            device = devices.front();
            int lo = 0, hi = 0;
            mic.device_caps(device, lo, hi);
            // The highest rate the device reports wins: a range of 8000 to 48000 gives 48000,
            // while an upper bound of 0 gives kAnyRate.
            rate = hi > 0 ? hi : kAnyRate;
            channels = 1;
            break;
        }
        case RecorderVariant::Audio::MicrophoneClip:
            // Must be set before StartRecording opens the microphone, which takes this as the
            // clip's length.
            videoseconds = voice_seconds();
            rate = sys.output_sample_rate();
            // Has to match the channel count given to MicrophoneInput for this variant, which
            // doubles the mono voice to fill both channels.
            channels = 2;
            break;
        case RecorderVariant::Audio::Listener:
            rate = sys.output_sample_rate();
            channels = sys.speaker_mode_channels();
            break;
    }
    const int w = variant_.switch_screen ? kRecordWidth : variant_.width;
    const int h = variant_.switch_screen ? kRecordHeight : variant_.height;
    settings = variant_.audio_only_mp4 ? RecorderSettings::mp4_audio(rate, channels)
                                       : RecorderSettings::mp4(variant_.video ? w : 0, variant_.video ? h : 0, rate, channels);
    return settings.has_video() || settings.has_audio();
}

void ScreenRecorder::StartRecording() {
    if (phase_ == Phase::Recording) return log(std::string(variant_.name) + ": a recording is already running");
    // The sink is still in use here: Finish has yet to read its result, so it cannot be started
    // again.
    if (phase_ == Phase::Finishing)
        return log(std::string(variant_.name) + ": the last recording is still being saved");
    const std::string final_path = data_file(engine(), kSavedName);
    if (final_path.empty()) return;
    // From here on, each failure return has to call restore_screen, or the app would stay at the
    // recording resolution.
    if (variant_.switch_screen) engine().services().get<Screen>().set_resolution(kRecordWidth, kRecordHeight, true);

    RecorderSettings settings;
    std::string device;
    int rate = 0;
    if (!start_audio(settings, device, rate)) {
        restore_screen();
        return log(std::string(variant_.name) + ": nothing to record");
    }
    MediaServices& services = media_services(engine());
    settings.block_when_behind = services.block_when_behind;
    // The sink is made once and reused by later recordings; if making it failed, the next start
    // tries again.
    if (!recorder) recorder = make_recorder();
    if (!recorder) {
        restore_screen();
        return log(std::string(variant_.name) + ": cannot record: " + media_backend_error());
    }
    // Each recording gets a new clock, so its stamps count from zero. The inputs point at this
    // object, so they must be gone before it is replaced.
    clock_ = std::make_unique<RecordingClock>(services.clock_ns);
    if (!recorder->start(final_path, settings)) {
        restore_screen();
        return log(std::string(variant_.name) + ": cannot record: " + recorder->error());
    }
    // Set only after the sink has started, so a failed start leaves the phase at Idle and can be
    // retried.
    final_path_ = final_path;
    phase_ = Phase::Recording;

    if (settings.has_video()) cameraInput = std::make_unique<CameraInput>(engine().services().get<Screen>(), *recorder, *clock_);
    Microphone& mic = microphone(engine());
    switch (variant_.audio) {
        case RecorderVariant::Audio::MicrophoneDevice:
            if (device.empty()) break;
            audioDevice = device;
            // If the microphone does not start, no input is attached and the recording goes on
            // without its samples.
            if (mic.start(engine(), audioDevice, true, 1, rate))
                microphoneInput = std::make_unique<MicrophoneInput>(mic, *recorder, *clock_, 1);
            break;
        case RecorderVariant::Audio::MicrophoneClip: {
            microphoneSource = object().require<AudioSource>();
            AudioClipRef clip = mic.start(engine(), "", false, videoseconds, rate);
            if (!clip) {
                log(std::string(variant_.name) + ": no microphone, recording without your voice");
                break;
            }
            microphoneSource->clip = clip;
            microphoneSource->mute = true;  // the voice goes to the file, not to the speaker
            microphoneSource->play();
            microphoneInput = std::make_unique<MicrophoneInput>(mic, *recorder, *clock_, 2);
            break;
        }
        case RecorderVariant::Audio::Listener:
            // Uses the channel count from the settings, so the interleaving matches what the sink
            // was told to expect.
            listenerInput = std::make_unique<ListenerInput>(listener() ? *listener() : audio(engine()), *recorder, *clock_, settings.channels);
            start_routine(Pump(), "Pump");
            break;
    }
}

// Commits the mixer's audio once a frame. The pointer is tested again after each wait, so
// dispose_inputs ends the loop by resetting it.
Routine ScreenRecorder::Pump() {
    while (listenerInput) {
        listenerInput->pump();
        co_await next_frame();
    }
}

void ScreenRecorder::dispose_inputs() {
    // Samples queued since the last frame would be lost without this last pump, so it comes before
    // the reset.
    if (listenerInput) listenerInput->pump();  // what the mixer gave up to now
    microphoneInput.reset();
    listenerInput.reset();
    cameraInput.reset();
}

void ScreenRecorder::StopRecording() {
    if (phase_ != Phase::Recording)
        return log(std::string(variant_.name) + ": StopRecording without a running recording");
    Microphone& mic = microphone(engine());
    if (variant_.audio == RecorderVariant::Audio::MicrophoneDevice && !audioDevice.empty()) mic.end(audioDevice);
    if (variant_.stop_microphone) mic.end("");
    dispose_inputs();
    std::error_code ec;
    // Checked before the sink finishes, since afterwards the new file would be found. The
    // error_code overload turns a failed check into false instead of an exception.
    const bool existed = std::filesystem::exists(final_path_, ec);
    if (!recorder->stop()) {
        phase_ = Phase::Idle;
        restore_screen();
        return log(std::string(variant_.name) + ": " + recorder->error());
    }
    // Set before the routine starts, because Finish itself puts the phase back to Idle.
    phase_ = Phase::Finishing;
    start_routine(Finish(final_path_, existed), "Finish");
}

// The path is taken by value because the coroutine goes on after StopRecording has returned; a
// reference could dangle across the wait.
Routine ScreenRecorder::Finish(std::string final_path, bool existed) {
    RecordingSink* rec = recorder.get();
    co_await wait_until([rec] { return rec->finished(); });
    RecordingResult result = rec->result();
    phase_ = Phase::Idle;
    restore_screen();
    if (!result.ok) {
        // The recorder kept whatever file was saved before.
        log(std::string(variant_.name) + ": " + result.error);
        co_return;
    }
    if (variant_.log_saved) log("Saved recording to: " + result.path);
    // The recorder replaced the saved file in one step once the new one was complete.
    ++saved_count_;
    log(existed ? "true" : "false");
    // share holds a single value, so at most one of the two share branches runs.
    if (variant_.share == RecorderVariant::Share::AfterSaving) {
        log(final_path);
        share_file(engine(), final_path);
    }
    if (variant_.share == RecorderVariant::Share::BeforeVariables) share_file(engine(), final_path);
    if (!variant_.set_variables) co_return;
    // A missing machine is only logged; the global "SharePath" is still set.
    if (StateMachine* m = fsm.get()) m->variables().set("Path", FsmValue(final_path));
    else log(std::string(variant_.name) + ": no state machine for \"Path\"");
    global_variables(engine()).set("SharePath", FsmValue(final_path));
}

void ScreenRecorder::on_destroy() {
    if (phase_ == Phase::Recording) {
        dispose_inputs();
        recorder->cancel();
        restore_screen();
        log(std::string(variant_.name) + ": the screen was left during a recording; nothing was saved");
    } else if (phase_ == Phase::Finishing) {
        // Blocks until the file is done. This path logs the outcome but neither shares the file
        // nor sets the variables, as Finish would.
        recorder->wait();  // the encoder is at most a few frames behind
        RecordingResult result = recorder->result();
        restore_screen();
        log(std::string(variant_.name) + (result.ok ? ": saved " + result.path + " after the screen was left"
                                                    : ": " + result.error));
    }
    phase_ = Phase::Idle;
}

}  // namespace quorin::media
