// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <string>

#include "media/jpg_replay_cam.h"
#include "platform/audio/audio_source.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "scenes/gate_question.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"
#include "scenes/media_scenes.h"
#include "shell/grown_ups_gate.h"

namespace quorin::scenes {

namespace {
constexpr double kFlashSeconds = 0.4;
constexpr int kPictures = 3;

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

    // Something worth keeping: three pictures pinned on a board like photos, flat and framed
    // in white, so that none of them looks like a button of its own. The board takes the width.
    const float board_w = std::min(1760.0f, scene.engine().canvas_width() - 2 * kEdge);
    const float pitch = board_w / kPictures;
    const Vec2 photo{std::min(480.0f, pitch - 80), std::min(480.0f, pitch - 80) * 9 / 16};
    SceneObject& board = kit.image(kit.canvas(), "Board", {0, 110}, {board_w, photo.y + 150}, "Images/Panel");
    board.require<Image>().preserve_aspect = false;
    board.require<Image>().raycast_target = false;
    for (int i = 0; i < kPictures; ++i) {
        media_photo(kit, board, "Picture" + std::to_string(i), {pitch * static_cast<float>(i - 1), 0}, photo,
                    "Images/Videos/" + std::to_string(i));
    }
    SceneObject& take = kit.text_button(kit.canvas(), "TakeScreenshot", {0, -300}, {560, 160}, "Take a picture", 60);
    auto& cam = take.add<media::JPGReplayCam>();

    SceneObject& flash = kit.rect(kit.canvas(), "Flash", {0, 0}, {4000, 1080});  // wider than any screen
    flash.add<Image>().raycast_target = false;
    flash.set_active(false);
    auto& camera = take.add<CameraFlash>();
    camera.flash = flash.require<Image>();
    camera.shutter = kit.sound("Shutter", "Sounds/shutter").require<AudioSource>();
    // The picture is offered to other apps: a grown-up answers the gate first.
    auto& gate = add_gate(kit, take, {560, 160}, false);
    QUORIN_BIND(take.require<Button>().on_click, gate, Ask);
    QUORIN_BIND(gate.on_open, cam, StartRecording);
    QUORIN_BIND(gate.on_open, camera, Snap);
}

}  // namespace quorin::scenes
