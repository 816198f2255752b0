#include <string>

#include "media/video_normal.h"
#include "media/video_player_script.h"
#include "platform/fsm/actions.h"
#include "platform/media/video_player.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"

namespace quorin::scenes {

namespace {
constexpr const char* kVideos[] = {"Videos/0_ABC", "Videos/1_Colours", "Videos/2_Animals"};
constexpr const char* kLabels[] = {"ABC", "Colours", "Animals"};

// Turns the machine's "play" (set when a clip reaches its end) into the event "ended".
class VideoEndWatch : public Component {
public:
    QUORIN_COMPONENT(VideoEndWatch)
    Ref<StateMachine> fsm;
    void on_frame() override {
        StateMachine* m = fsm.get();
        if (!m || !m->variables().get_bool("play")) return;
        m->variables().set("play", FsmValue(false));
        m->send("ended");
    }
};
}  // namespace

void build_videos(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Videos");

    SceneObject& surface = kit.rect(kit.canvas(), "VideoPlayer", {0, 120}, {1067, 600});
    surface.add<RawImage>();
    auto& player = surface.add<VideoPlayer>();
    std::vector<VideoClipRef> clips;
    for (const char* v : kVideos) clips.push_back(load_video_clip(kit.resources(), v));

    SceneObject& machine_obj = scene.create("VideoScreen");
    auto& fsm = machine_obj.add<StateMachine>();
    fsm.variables().set("play", FsmValue(false));
    machine_obj.add<VideoEndWatch>().fsm = fsm;

    SceneObject& starter = scene.create("video_normal");
    auto& normal = starter.add<media::video_normal>();
    normal.fsm = fsm;
    normal.aaa = player;
    normal.videoClips = clips;

    SceneObject& seek = kit.rect(kit.canvas(), "Seek", {0, -230}, {1067, 120});
    seek.add<Slider>();
    auto& script = seek.add<media::video_player_script>();
    script.fsm = fsm;
    script.aaa = player;
    script.videoClips = clips;
    auto& trigger = seek.add<EventTrigger>();
    QUORIN_BIND(trigger.pointer_down, script, OnPointerDown);
    QUORIN_BIND(trigger.pointer_up, script, OnPointerUp);

    // The clip buttons start a clip; the machine then shows the playing controls.
    Ref<media::video_normal> normal_ref(normal);
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = kit.text_button(kit.canvas(), std::string("Clip") + std::to_string(i),
                                         {-560 + 280.0f * static_cast<float>(i), -400}, {260, 140}, kLabels[i], 56);
        b.require<Button>().on_click.add([normal_ref, i] { normal_ref->Number(i); }, "video_normal.Number");
    }
    SceneObject& pause = kit.text_button(kit.canvas(), "Pause", {320, -400}, {240, 140}, "Pause", 56);
    QUORIN_BIND(pause.require<Button>().on_click, script, Pause);
    SceneObject& play = kit.text_button(kit.canvas(), "Play", {320, -400}, {240, 140}, "Play", 56);
    QUORIN_BIND(play.require<Button>().on_click, script, Play);
    SceneObject& quiet = kit.text_button(kit.canvas(), "Quiet", {600, -400}, {240, 140}, "Quiet", 56);
    QUORIN_BIND(quiet.require<Button>().on_click, script, RecordPlay);
    SceneObject& again = kit.text_button(kit.canvas(), "Again", {320, -400}, {240, 140}, "Again", 56);
    QUORIN_BIND(again.require<Button>().on_click, script, Play);
    pause.set_active(false);
    play.set_active(false);
    again.set_active(false);
    quiet.set_active(false);
    Ref<SceneObject> pause_ref(pause), play_ref(play), again_ref(again);
    pause.require<Button>().on_click.add([pause_ref, play_ref] { pause_ref->set_active(false); play_ref->set_active(true); }, "swap");
    play.require<Button>().on_click.add([pause_ref, play_ref] { play_ref->set_active(false); pause_ref->set_active(true); }, "swap");

    fsm.add_state("Choose");
    fsm.add_state("Playing")
        .enter(fsm::activate(pause, true))
        .enter(fsm::activate(play, false))
        .enter(fsm::activate(again, false))
        .enter(fsm::activate(quiet, true));
    fsm.add_state("Ended")
        .enter(fsm::activate(pause, false))
        .enter(fsm::activate(play, false))
        .enter(fsm::activate(again, true));
    fsm.on_any("1", "Playing");
    fsm.on_any("ended", "Ended");
    again.require<Button>().on_click.add([m = Ref<StateMachine>(fsm)] { m->send("1"); }, "again");
}

}  // namespace quorin::scenes
