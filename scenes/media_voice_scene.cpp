// SPDX-License-Identifier: Apache-2.0
#include "media/micphone_script.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"

namespace quorin::scenes {

namespace {
// Only the written hint. The spoken one is the clip Sounds/Hints/voice, so new wording has to be
// changed in both places.
constexpr const char* kHint = "Tap the red button and speak. Tap it again to stop.";

// Says the screen's hint when the screen opens; tapping the hint says it again.
class SpokenHint : public Component {
public:
    QUORIN_COMPONENT(SpokenHint)
    void on_start() override { Say(); }
    // Plays the AudioSource on its own object, so whatever carries this component needs one with
    // its clip set, as build_voice does for the hint.
    void Say() { object().require<AudioSource>().play(); }
};
}  // namespace

void build_voice(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "My voice");

    SceneObject& hint = kit.rect(kit.canvas(), "Hint", {0, 200}, {1400, 120});
    kit.text(hint, kHint, 56);
    hint.add<AudioSource>().clip = load_clip(kit.resources(), "Sounds/Hints/voice", "voice hint");
    auto& say = hint.add<SpokenHint>();
    hint.add<Button>();
    QUORIN_BIND(hint.require<Button>().on_click, say, Say);

    SceneObject& record = kit.image(kit.canvas(), "Record", {-200, -40}, {240, 240}, "Images/Record");
    record.add<AudioSource>();
    record.add<Button>();
    // One script serves both buttons: Record's click goes to MicRecord and PlayBack's to MicPlay,
    // so it has to exist before either is bound.
    auto& mic = record.add<media::Micphone_script>();
    // The same picture the button is created with, so the two paths must change together.
    mic.recordImage = kit.resources().sprite("Images/Record");
    mic.recordImage_p = kit.resources().sprite("Images/Stop");
    QUORIN_BIND(record.require<Button>().on_click, mic, MicRecord);

    SceneObject& play = kit.image(kit.canvas(), "PlayBack", {200, -40}, {240, 240}, "Images/Play");
    play.add<Button>();
    QUORIN_BIND(play.require<Button>().on_click, mic, MicPlay);

    SceneObject& warning = kit.image(kit.canvas(), "Microphone_waring", {0, -330}, {1200, 160}, "Images/Panel");
    // Lets the panel picture stretch to the wide 1200 x 160 strip instead of keeping its own
    // proportions.
    warning.require<Image>().preserve_aspect = false;
    warning.require<Image>().raycast_target = false;
    Text& text = kit.text(kit.rect(warning, "Text", {0, 0}, {1140, 140}), "No microphone found  找不到麥克風", 60,
                          palette::red);
    // The message is half Chinese, so its font needs those glyphs.
    text.font = Font{"Noto Sans CJK TC"};
    warning.set_active(false);
    mic.Microphone_waring = warning;
}

}  // namespace quorin::scenes
