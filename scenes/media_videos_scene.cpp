// SPDX-License-Identifier: Apache-2.0
#include <string>

#include "media/video_normal.h"
#include "media/video_player_script.h"
#include "platform/fsm/actions.h"
#include "platform/media/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"

namespace quorin::scenes {

namespace {
// The index ties a video to its label, its poster "Images/Videos/i" and the number its card passes
// on, so all of them must keep the same order.
constexpr const char* kVideos[] = {"Videos/0_ABC", "Videos/1_Colours", "Videos/2_Animals"};
constexpr const char* kLabels[] = {"ABC", "Colours", "Animals"};

// Turns the machine's "play" (set every frame while a clip sits at its end) into the event
// "ended". A flag left from before a clip was started again is stale and only cleared.
class VideoEndWatch : public Component {
public:
    QUORIN_COMPONENT(VideoEndWatch)
    Ref<StateMachine> fsm;
    Ref<VideoPlayer> player;
    void on_frame() override {
        StateMachine* m = fsm.get();
        if (!m || !m->variables().get_bool("play")) return;
        // Cleared before the player is checked, so that one setting of the flag sends at most one
        // event, and a stale flag is used up as well.
        m->variables().set("play", FsmValue(false));
        // Only a player that is present and not at its end makes the flag stale; without a player
        // the event is still sent.
        if (VideoPlayer* p = player.get(); p && !p->end_reached()) return;
        m->send("ended");
    }
};

// A clip's card: its poster with its name under it, all of it one button.
SceneObject& clip_card(Kit& kit, int i, Vec2 pos) {
    SceneObject& card =
        kit.image(kit.canvas(), std::string("Clip") + std::to_string(i), pos, {380, 240}, "Images/Panel");
    card.require<Image>().preserve_aspect = false;
    card.add<Button>();
    // Measured from the card's centre, the poster spans -68 to 112 and the label -117 to -67, both
    // inside the card's -120 to 120.
    SceneObject& poster =
        kit.image(card, "Poster", {0, 22}, {320, 180}, "Images/Videos/" + std::to_string(i));
    // Lets a tap on the poster through to the card's button.
    poster.require<Image>().raycast_target = false;
    kit.text(kit.rect(card, "Label", {0, -92}, {360, 50}), kLabels[i], 44);
    return card;
}
}  // namespace

void build_videos(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Videos");

    // Until a clip is chosen the stage shows the first clip's poster; the video draws over it.
    constexpr Vec2 kStage{-120, 140}, kStageSize{800, 450};
    SceneObject& poster = kit.image(kit.canvas(), "StagePoster", kStage, kStageSize, "Images/Videos/0");
    poster.require<Image>().raycast_target = false;
    // Same place and size as the poster but created after it, so the video covers the poster.
    SceneObject& surface = kit.rect(kit.canvas(), "VideoPlayer", kStage, kStageSize);
    surface.add<RawImage>();
    auto& player = surface.add<VideoPlayer>();
    std::vector<VideoClipRef> clips;
    for (const char* v : kVideos) clips.push_back(load_video_clip(kit.resources(), v));

    SceneObject& machine_obj = scene.create("VideoScreen");
    auto& fsm = machine_obj.add<StateMachine>();
    // Set before the watch first reads it, so no "ended" is sent on opening the screen.
    fsm.variables().set("play", FsmValue(false));
    auto& watch = machine_obj.add<VideoEndWatch>();
    watch.fsm = fsm;
    watch.player = player;

    SceneObject& starter = scene.create("video_normal");
    auto& normal = starter.add<media::video_normal>();
    normal.fsm = fsm;
    normal.aaa = player;
    normal.videoClips = clips;

    SceneObject& seek = kit.rect(kit.canvas(), "Seek", {kStage.x, -160}, {kStageSize.x, 120});
    seek.add<Slider>();
    auto& script = seek.add<media::video_player_script>();
    script.fsm = fsm;
    script.aaa = player;
    script.videoClips = clips;
    // Press and release both go to the script, so it knows when a drag of the seek bar begins and
    // ends.
    auto& trigger = seek.add<EventTrigger>();
    QUORIN_BIND(trigger.pointer_down, script, OnPointerDown);
    QUORIN_BIND(trigger.pointer_up, script, OnPointerUp);

    // The clip cards, centred under the stage, start a clip; the machine then shows the controls.
    Ref<media::video_normal> normal_ref(normal);
    for (int i = 0; i < 3; ++i) {
        // Centres at -440, 0 and 440; with cards 380 wide this leaves gaps of 60.
        SceneObject& b = clip_card(kit, i, {-440 + 440.0f * static_cast<float>(i), -375});
        b.require<Button>().on_click.add([normal_ref, i] { normal_ref->Number(i); }, "video_normal.Number");
    }
    // Pause, Play and Again share this one place, so no more than one of them may be active at a
    // time.
    constexpr Vec2 kControl{600, 250}, kControlSize{280, 140};
    SceneObject& pause = kit.text_button(kit.canvas(), "Pause", kControl, kControlSize, "Pause", 56);
    QUORIN_BIND(pause.require<Button>().on_click, script, Pause);
    SceneObject& play = kit.text_button(kit.canvas(), "Play", kControl, kControlSize, "Play", 56);
    QUORIN_BIND(play.require<Button>().on_click, script, Play);
    SceneObject& quiet = kit.text_button(kit.canvas(), "Quiet", {kControl.x, 60}, kControlSize, "Quiet", 56);
    QUORIN_BIND(quiet.require<Button>().on_click, script, RecordPlay);
    SceneObject& again = kit.text_button(kit.canvas(), "Again", kControl, kControlSize, "Again", 56);
    // Again is a new start, wherever the slider was left.
    Ref<VideoPlayer> player_ref(player);
    Ref<media::video_player_script> script_ref(script);
    // Stop has to come before Play, otherwise Play would go on from the old position.
    again.require<Button>().on_click.add([player_ref, script_ref] {
        player_ref->stop();
        script_ref->Play();
    }, "again from the start");
    // Choose has no enter actions of its own, so the hiding done here is what the screen shows
    // until a clip starts.
    pause.set_active(false);
    play.set_active(false);
    again.set_active(false);
    quiet.set_active(false);
    Ref<SceneObject> pause_ref(pause), play_ref(play);
    // Pause and Play change places without an event: the machine stays in Playing meanwhile, and
    // entering Playing anew brings Pause back.
    pause.require<Button>().on_click.add([pause_ref, play_ref] { pause_ref->set_active(false); play_ref->set_active(true); }, "swap");
    play.require<Button>().on_click.add([pause_ref, play_ref] { play_ref->set_active(false); pause_ref->set_active(true); }, "swap");

    fsm.add_state("Choose");
    fsm.add_state("Playing")
        .enter(fsm::activate(pause, true))
        .enter(fsm::activate(play, false))
        .enter(fsm::activate(again, false))
        .enter(fsm::activate(quiet, true));
    // Has no action for Quiet, which therefore stays visible after the end and can start the clip
    // again.
    fsm.add_state("Ended")
        .enter(fsm::activate(pause, false))
        .enter(fsm::activate(play, false))
        .enter(fsm::activate(again, true));
    // Accepted in any state, so choosing another clip while one is paused or has ended also resets
    // the controls.
    fsm.on_any("1", "Playing");
    fsm.on_any("ended", "Ended");
    // Whatever starts a clip again shows the playing controls.
    for (SceneObject* b : {&again, &quiet})
        b->require<Button>().on_click.add([m = Ref<StateMachine>(fsm)] { m->send("1"); }, "playing again");
}

}  // namespace quorin::scenes
