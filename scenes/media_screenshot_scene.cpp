#include <string>

#include "media/jpg_replay_cam.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"

namespace quorin::scenes {

void build_screenshot(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Screenshot");

    // Something worth keeping: the song pictures.
    for (int i = 0; i < 5; ++i) {
        SceneObject& p = kit.image(kit.canvas(), "Picture" + std::to_string(i),
                                   {-720 + 360.0f * static_cast<float>(i), 100}, {320, 320},
                                   "Images/Songs/" + std::to_string(i));
        p.require<Image>().raycast_target = false;
    }
    SceneObject& take = kit.text_button(kit.canvas(), "TakeScreenshot", {0, -300}, {560, 160}, "Take a picture", 60);
    auto& cam = take.add<media::JPGReplayCam>();
    QUORIN_BIND(take.require<Button>().on_click, cam, StartRecording);
}

}  // namespace quorin::scenes
