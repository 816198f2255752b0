// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the five screen recorders share: StartRecording records the drawn frames and one audio
// source with the fixed settings; StopRecording finishes in the background, then saves the
// single file "/Quorinvideo.mp4" in the data directory (replacing the last one whole), reports
// "true" or "false" in the log for whether one was there, and hands the path on. The variants
// (media/screen_recorders.h) differ only in the Variant they pass.
#include <memory>
#include <string>

#include "media/recording_inputs.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/fsm/state_machine.h"
#include "platform/media/media_backend.h"

namespace quorin::media {

struct RecorderVariant {
    enum class Audio { MicrophoneDevice, MicrophoneClip, Listener };
    enum class Share { None, AfterSaving, BeforeVariables };
    const char* name;
    bool video = true;              // the main camera's frames
    int width = 1920, height = 1080;
    Audio audio = Audio::Listener;
    bool audio_only_mp4 = false;    // sound alone, still a real MP4
    bool switch_screen = false;     // 1280 x 720 full screen while recording, then back
    bool log_saved = false;         // "Saved recording to: " and the path
    bool stop_microphone = false;   // at stop, before the audio input goes
    Share share = Share::None;
    bool set_variables = true;      // "Path" of fsm and global "SharePath"
};

class ScreenRecorder : public Component {
public:
    static constexpr const char* kSavedName = "Quorinvideo.mp4";

    Ref<StateMachine> fsm;

    void StartRecording();
    void StopRecording();

    void on_create() override;
    void on_destroy() override;
    void describe(Members& m) override;

    enum class Phase { Idle, Recording, Finishing };
    Phase phase() const { return phase_; }
    // How many recordings this component has saved (the screen tells a failed save by it).
    int saved_count() const { return saved_count_; }

protected:
    explicit ScreenRecorder(RecorderVariant variant) : variant_(variant) {}
    // Seconds of voice that the microphone clip holds (MicrophoneClip variants).
    virtual int voice_seconds() { return videoseconds; }
    // The listener whose output is recorded (Listener variants); null: the engine's mixer.
    virtual AudioSystem* listener() { return nullptr; }

    int videoWidth = 0;
    int videoHeight = 0;
    int videoseconds = 0;
    std::unique_ptr<RecordingSink> recorder;
    std::unique_ptr<CameraInput> cameraInput;
    std::unique_ptr<MicrophoneInput> microphoneInput;  // `audioInput` from a microphone
    std::unique_ptr<ListenerInput> listenerInput;      // `audioInput` from the listener
    Ref<AudioSource> microphoneSource;
    std::string audioDevice;

private:
    bool start_audio(RecorderSettings& settings, std::string& device, int& rate);
    void dispose_inputs();
    void restore_screen();
    Routine Finish(std::string final_path, bool existed);
    Routine Pump();
    void log(const std::string& line);

    RecorderVariant variant_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<RecordingClock> clock_;
    std::string final_path_;
    int saved_count_ = 0;
};

}  // namespace quorin::media
