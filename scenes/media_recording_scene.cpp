// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/media_services.h"
#include "media/mixer_audio.h"
#include "media/screen_recorders.h"
#include "platform/audio/audio_source.h"
#include "platform/fsm/actions.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "scenes/gate_question.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"
#include "scenes/media_scenes.h"
#include "shell/grown_ups_gate.h"

namespace quorin::scenes {

namespace {
// Reaches the machine only as its variable "secondsInt"; in the states below a recording is left
// by the "stop" event alone.
constexpr int kVoiceSeconds = 30;
constexpr const char* kSaveProblem = "Oh no, the video could not be kept. Let's try again!";
constexpr const char* kCannotRecord = "Oh no, this device cannot make videos.";
constexpr Color kQuiet{0.45f, 0.48f, 0.56f, 1};

// Laid out from the width: the picture (and the recording's light and time under it) in the
// left part, the camera, its status and the share button in a column at the right, and the three
// ways of recording in a row across, where the stop button takes their place.
constexpr float kRightColumn = 480;
// layout_for also uses this width to work out how far the row of three reaches, so a change here
// moves the row as well.
constexpr Vec2 kChoice{400, 140};
struct Layout {
    float left_x, left_w;  // the left part's centre and width
    float right_x;         // the camera column's centre
    float choice_x, choice_pitch;  // the row's middle: under the picture where the width allows
};
// The usable width runs from -inner / 2 to inner / 2. The row reaches one pitch plus half a button
// to either side of its middle: with inner 1840 and a pitch of 440 that is 640, so the middle is
// held between -280 and 280. std::clamp needs its low bound not above its high one, so the pitch
// must not exceed (inner - kChoice.x) / 2.
Layout layout_for(float width) {
    const float inner = width - 2 * kEdge;
    const float right_x = inner / 2 - kRightColumn / 2;
    const float left_w = inner - kRightColumn - kEdge;
    const float left_x = -inner / 2 + left_w / 2;
    const float pitch = spread_pitch(inner - kChoice.x, 2, 440);
    const float reach = pitch + kChoice.x / 2;
    return {left_x, left_w, right_x, std::clamp(left_x, -inner / 2 + reach, inner / 2 - reach), pitch};
}

// What the child sees of a recording: a blinking red light and the time while it runs, a
// friendly line when it could not be saved or not even started (the log has the detail), and
// the camera-off icon beside the quiet camera status once the preview has found no camera.
class RecordingLook : public Component {
public:
    QUORIN_COMPONENT(RecordingLook)
    Ref<StateMachine> fsm;
    std::vector<Ref<media::ScreenRecorder>> recorders;
    Ref<SceneObject> light, elapsed, problem, camera_off, preview;
    Ref<Text> problem_text;

    // Polls the machine and finds the start and end of a recording by comparing its state with the
    // one of the frame before. The three state names must match those added in build_recording;
    // the "Done" states count as not recording.
    void on_frame() override {
        StateMachine* m = fsm.get();
        if (!m) return;
        const std::string& state = m->current_state();
        const bool recording = state == "Voice" || state == "Sound" || state == "SoundOnly";
        const double now = engine().clock().time();
        if (recording && !was_recording_) {
            started_ = now;
            waiting_ = false;
            // The count before this recording is what the result is later measured against. A
            // check still pending from the previous recording has just been dropped.
            saved_before_ = saved();
            refused_ = false;
            // A refusal may have replaced the text last time, so it is put back while the line is
            // hidden.
            if (Text* t = problem_text.get()) t->set_text(kSaveProblem);
            if (SceneObject* p = problem.get()) p->set_active(false);
        } else if (recording && !refused_ && !busy()) {
            // The recorder could not start (no way to record here): told at once.
            refused_ = true;
            // This text outlives the stop: as long as the saved count has not risen, the check
            // below leaves the line showing, and the wording changes back only at the next start.
            if (Text* t = problem_text.get()) t->set_text(kCannotRecord);
            if (SceneObject* p = problem.get()) p->set_active(true);
        }
        // The result cannot be judged at the stop itself, since a recorder may still be out of
        // Idle; the check waits until none is. This has to come before was_recording_ is
        // overwritten.
        if (!recording && was_recording_) waiting_ = true;
        was_recording_ = recording;
        if (waiting_ && !busy()) {
            waiting_ = false;
            // An unchanged count means that nothing was saved: 2 before and 2 after shows the
            // line, 3 after hides it.
            if (SceneObject* p = problem.get()) p->set_active(saved() == saved_before_);
        }
        const double t = now - started_;
        const bool running = recording && !refused_;
        // Lit for the first three quarters of each second: on at 2.5 s, off at 2.8 s.
        if (SceneObject* l = light.get()) l->set_active(running && std::fmod(t, 1.0) < 0.75);
        if (SceneObject* e = elapsed.get()) {
            e->set_active(running);
            const int s = static_cast<int>(t);
            // Whole seconds, cut and not rounded, with a leading zero: 65.9 s gives "1:05" and 75
            // s gives "1:15".
            if (recording) e->require<Text>().set_text(std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") +
                                                       std::to_string(s % 60));
        }
        // Follows the preview's own active flag every frame, so the icon goes away again if the
        // preview comes back.
        if (SceneObject* c = camera_off.get(); c && preview.get()) c->set_active(!preview->active_self());
    }

private:
    // One recorder out of Idle is enough, whichever it is; null references are passed over.
    bool busy() const {
        for (const auto& r : recorders)
            if (r && r->phase() != media::ScreenRecorder::Phase::Idle) return true;
        return false;
    }
    // The sum over the recorders, so the caller need not know which of them ran.
    int saved() const {
        int n = 0;
        for (const auto& r : recorders)
            if (r) n += r->saved_count();
        return n;
    }
    bool was_recording_ = false, waiting_ = false, refused_ = false;
    int saved_before_ = 0;
    double started_ = 0;
};

// The share button appears once a recording has been saved ("SharePath").
class ShareButton : public Component {
public:
    QUORIN_COMPONENT(ShareButton)
    Ref<SceneObject> button;
    // Set anew every frame, so the button also disappears if the path becomes empty again.
    void on_frame() override {
        if (SceneObject* b = button.get()) b->set_active(!global_variables(engine()).get_text("SharePath").empty());
    }
    // Reads the path when the gate opens, not when the button is tapped.
    void Share() { media::share_file(engine(), global_variables(engine()).get_text("SharePath")); }
};
}  // namespace

// The choice buttons and the stop button only send events to the state machine; its states start
// and stop the recorders and the song and swap the buttons. RecordingLook and ShareButton watch
// the outcome from the machine's object, apart from the things they show and hide.
void build_recording(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Record the screen");

    SceneObject& machine_obj = scene.create("RecordingScreen");
    auto& fsm = machine_obj.add<StateMachine>();
    fsm.variables().set("secondsInt", FsmValue(kVoiceSeconds));
    fsm.variables().set("Path", FsmValue(std::string()));

    const Layout l = layout_for(scene.engine().canvas_width());
    // The voice recorder also shows the front camera when there is one.
    SceneObject& preview = kit.rect(kit.canvas(), "CameraPreview", {l.right_x, 150}, {300, 400});
    auto& raw = preview.add<RawImage>();
    preview.add<AudioSource>();
    auto& voice = preview.add<media::ReplayCam>();
    voice.fsm = fsm;
    voice.rawImage = raw;
    voice.aspectFitter = raw;
    // The camera's status is a quiet line: no camera is no fault of the child's.
    SceneObject& camera_text = kit.rect(kit.canvas(), "CameraText", {l.right_x + 40, -110}, {kRightColumn - 80, 70});
    voice.text2 = kit.text(camera_text, "", 34, kQuiet);
    // Icon and text share the column without touching: the icon ends 168 left of the column's
    // centre and the text begins 160 left of it.
    SceneObject& camera_off =
        kit.image(kit.canvas(), "CameraOff", {l.right_x - kRightColumn / 2 + 36, -110}, {72, 72}, "Images/CameraOff");
    camera_off.require<Image>().raycast_target = false;
    camera_off.set_active(false);

    SceneObject& sound_obj = scene.create("SoundRecorder");
    auto& sound = sound_obj.add<media::ReplayCam1>();
    sound.fsm = fsm;
    SceneObject& only_obj = scene.create("SoundOnlyRecorder");
    only_obj.add<media::ReplayCam2>().fsm = fsm;
    SceneObject& mixer_obj = scene.create("MixerAudio");
    mixer_obj.add<media::MixerAudio>();
    SceneObject& music = kit.sound("Music", "Songs/0_ABC Song");
    music.require<AudioSource>().loop = true;

    // The 24 is the white frame of media_photo, 12 on each side, which must fit into the left part
    // too.
    const float photo_w = std::min(640.0f, l.left_w - 24);
    media_photo(kit, kit.canvas(), "Picture", {l.left_x, 150}, {photo_w, photo_w * 9 / 16}, "Images/Videos/0");

    // The handler keeps its own reference to the machine and its own copy of the event name,
    // because it outlives this function. The event must be one that "Idle" listens for.
    auto button = [&](const char* name, float x, float y, const char* label, const char* event) -> SceneObject& {
        SceneObject& b = kit.text_button(kit.canvas(), name, {x, y}, kChoice, label, 52);
        b.require<Button>().on_click.add([m = Ref<StateMachine>(fsm), e = std::string(event)] { m->send(e); }, event);
        return b;
    };
    SceneObject& with_voice = button("WithVoice", l.choice_x - l.choice_pitch, -250, "With my voice", "voice");
    SceneObject& with_sound = button("WithSound", l.choice_x, -250, "With the song", "sound");
    SceneObject& sound_only = button("SoundOnly", l.choice_x + l.choice_pitch, -250, "Song only", "soundonly");
    SceneObject& stop = kit.image(kit.canvas(), "Stop", {l.left_x, -290}, {240, 240}, "Images/Stop");
    stop.add<Button>().on_click.add([m = Ref<StateMachine>(fsm)] { m->send("stop"); }, "stop");

    auto& look = machine_obj.add<RecordingLook>();
    look.fsm = fsm;
    look.recorders = {Ref<media::ScreenRecorder>(voice), Ref<media::ScreenRecorder>(sound),
                      Ref<media::ScreenRecorder>(only_obj.require<media::ReplayCam2>())};
    look.light = kit.image(kit.canvas(), "RecordingLight", {l.left_x - 90, -100}, {80, 80}, "Images/RecordLight");
    look.light->require<Image>().raycast_target = false;
    look.light->set_active(false);
    SceneObject& elapsed = kit.rect(kit.canvas(), "Elapsed", {l.left_x + 30, -100}, {220, 80});
    kit.text(elapsed, "0:00", 72, palette::red);
    elapsed.set_active(false);
    look.elapsed = elapsed;
    SceneObject& problem = kit.rect(kit.canvas(), "SaveProblem", {l.left_x, -440}, {l.left_w, 80});
    look.problem_text = kit.text(problem, kSaveProblem, 48, palette::capital);
    problem.set_active(false);
    look.problem = problem;
    look.camera_off = camera_off;
    look.preview = preview;

    SceneObject& share_obj = kit.text_button(kit.canvas(), "Share", {l.right_x, -420}, {300, 140}, "Share", 52);
    auto& share = machine_obj.add<ShareButton>();
    share.button = share_obj;
    share_obj.set_active(false);
    // Sharing sends the recording out of the app: a grown-up answers the gate first.
    auto& gate = add_gate(kit, share_obj, {300, 140}, false);
    // The tap reaches the gate alone. Share hangs on on_open; bound to the click it would run
    // without the question.
    QUORIN_BIND(share_obj.require<Button>().on_click, gate, Ask);
    QUORIN_BIND(gate.on_open, share, Share);

    // Adds the button switches as the state's first enter actions and returns the state, so that
    // the caller can chain its own actions and transitions after them. Stop is shown exactly when
    // the three choices are hidden.
    auto choosing = [&](FsmState& st, bool on) -> FsmState& {
        return st.enter(fsm::activate(with_voice, on))
            .enter(fsm::activate(with_sound, on))
            .enter(fsm::activate(sound_only, on))
            .enter(fsm::activate(stop, !on));
    };
    // Only this state hears the three choices, so a second recording cannot begin while one is
    // running.
    choosing(fsm.add_state("Idle"), true).on("voice", "Voice").on("sound", "Sound").on("soundonly", "SoundOnly");
    // The mixer starts before the recorder and stops after it, so it spans the whole recording.
    // The call names are plain strings: renaming a class or method means changing them here by
    // hand.
    choosing(fsm.add_state("Voice"), false)
        .enter(fsm::call(mixer_obj, "MixerAudio.StartRecording"))
        .enter(fsm::call(preview, "ReplayCam.StartRecording"))
        .on("stop", "VoiceDone");
    // A passing state: its last enter action sends the event that leads back to "Idle". "done"
    // must stay last, after both stops.
    fsm.add_state("VoiceDone")
        .enter(fsm::call(preview, "ReplayCam.StopRecording"))
        .enter(fsm::call(mixer_obj, "MixerAudio.StopRecording"))
        .enter(fsm::send("done"))
        .on("done", "Idle");
    // Captured by value in the actions below, which run long after this function has returned.
    Ref<AudioSource> music_ref(music.require<AudioSource>());
    // The song starts before the recorder and, in "SoundDone", stops after it, so neither end of
    // the video is cut off from the music.
    choosing(fsm.add_state("Sound"), false)
        .enter(fsm::run("play the song", [music_ref](StateMachine&) { music_ref->play(); }))
        .enter(fsm::call(sound_obj, "ReplayCam1.StartRecording"))
        .on("stop", "SoundDone");
    fsm.add_state("SoundDone")
        .enter(fsm::call(sound_obj, "ReplayCam1.StopRecording"))
        .enter(fsm::run("stop the song", [music_ref](StateMachine&) { music_ref->stop(); }))
        .enter(fsm::send("done"))
        .on("done", "Idle");
    // Same order as "Sound", but with the recorder on its own object, ReplayCam2.
    choosing(fsm.add_state("SoundOnly"), false)
        .enter(fsm::run("play the song", [music_ref](StateMachine&) { music_ref->play(); }))
        .enter(fsm::call(only_obj, "ReplayCam2.StartRecording"))
        .on("stop", "SoundOnlyDone");
    // Leaves the buttons as they are; "Idle" brings the choices back on entry.
    fsm.add_state("SoundOnlyDone")
        .enter(fsm::call(only_obj, "ReplayCam2.StopRecording"))
        .enter(fsm::run("stop the song", [music_ref](StateMachine&) { music_ref->stop(); }))
        .enter(fsm::send("done"))
        .on("done", "Idle");
}

}  // namespace quorin::scenes
