#include <string>

#include "media/jpg_replay_cam.h"
#include "platform/audio/audio_source.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/media_scenes.h"

namespace quorin::scenes {

namespace {
constexpr double kFlashSeconds = 0.4;

// A camera's answer to "Take a picture": the shutter sounds at once, and a white flash fades
// over the screen from the next frame on, so the picture itself is taken without it.
class CameraFlash : public Component {
public:
    QUORIN_COMPONENT(CameraFlash)
    Ref<AudioSource> shutter;
    Ref<Image> flash;
    void Snap() {
        if (AudioSource* s = shutter.get()) s->play();
        start_routine(Fade(), "flash");
    }

private:
    Routine Fade() {
        co_await next_frame();
        const double start = engine().clock().time();
        flash->object().set_active(true);
        for (double t = 0; t < kFlashSeconds; t = engine().clock().time() - start) {
            flash->set_color({1, 1, 1, static_cast<float>(0.85 * (1 - t / kFlashSeconds))});
            co_await next_frame();
        }
        flash->object().set_active(false);
    }
};
}  // namespace

void build_screenshot(Scene& scene) {
    Kit kit(scene);
    media_menu_button(kit);
    media_title(kit, "Screenshot");

    // Something worth keeping: the song pictures, pinned on one board so that none of them looks
    // like a button of its own.
    SceneObject& board = kit.image(kit.canvas(), "Board", {0, 100}, {1760, 400}, "Images/Panel");
    board.require<Image>().preserve_aspect = false;
    board.require<Image>().raycast_target = false;
    for (int i = 0; i < 5; ++i) {
        SceneObject& p = kit.image(board, "Picture" + std::to_string(i),
                                   {-680 + 340.0f * static_cast<float>(i), 0}, {300, 300},
                                   "Images/Songs/" + std::to_string(i));
        p.require<Image>().raycast_target = false;
    }
    SceneObject& take = kit.text_button(kit.canvas(), "TakeScreenshot", {0, -300}, {560, 160}, "Take a picture", 60);
    auto& cam = take.add<media::JPGReplayCam>();
    QUORIN_BIND(take.require<Button>().on_click, cam, StartRecording);

    SceneObject& flash = kit.rect(kit.canvas(), "Flash", {0, 0}, {4000, 1080});  // wider than any screen
    flash.add<Image>().raycast_target = false;
    flash.set_active(false);
    auto& camera = take.add<CameraFlash>();
    camera.flash = flash.require<Image>();
    camera.shutter = kit.sound("Shutter", "Sounds/shutter").require<AudioSource>();
    QUORIN_BIND(take.require<Button>().on_click, camera, Snap);
}

}  // namespace quorin::scenes
