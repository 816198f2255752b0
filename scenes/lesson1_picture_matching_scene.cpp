// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/lesson1_picture_matching.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "scenes/chosen_capital.h"
#include "scenes/join_line.h"
#include "scenes/kit.h"
#include "scenes/picture_matching_scenes.h"

namespace quorin::scenes {
using namespace click;

namespace {
// The lines are drawn in rows 100 line units apart; a child scaled (1.5, 2) makes the rows 200
// canvas units apart and the items wide enough for small fingers. The line starts then sit on
// the right edges of the capitals (40 x 1.5 = 60 of 120) and pictures (60 x 1.5 = 90 of 180).
constexpr Vec3 kLineScale{1.5f, 2, 1};
constexpr float kRowTop = 250, kRowPitch = 100 * kLineScale.y;
constexpr Vec2 kLetter{2 * 40 * kLineScale.x, 170};
constexpr float kPictureSide = 2 * 60 * kLineScale.x;
const char* const kWords[4] = {"apple", "bear", "car", "duck"};  // the pictures MatchA..MatchD

float row_y(int k) { return kRowTop - kRowPitch * static_cast<float>(k - 1); }

void own_sound(SceneObject& obj, AudioClipRef clip) { obj.add<AudioSource>().clip = std::move(clip); }
}  // namespace

void build_LetterInitialization2(Scene& scene) {
    Kit kit(scene);
    kit.sound("very good", "Sounds/very good");
    auto& ctl = kit.exercise<LetterInitialization2>("LetterInitialization2");

    // The line ends follow the screen width the components read when they start: place the
    // columns where those ends fall, so every join lands on the item's edge.
    const float check = static_cast<float>(scene.engine().screen().width) / 800;
    const float to_picture = LessonLineJoin::end_x(GameController2_1::kGeometry, check) * kLineScale.x;
    const float to_small = LessonLineJoin::end_x(GameController2_2::kGeometry, check) * kLineScale.x;
    const float capital_x = -(to_picture + kPictureSide / 2);
    const float small_x = to_small + kLetter.x / 2;
    // Every letter button taps with the same clip: read it once.
    const AudioClipRef tap = load_clip(kit.resources(), "Sounds/click");

    for (int k = 1; k <= 4; ++k) {
        SceneObject& b = kit.text_button(kit.canvas(), "ButtonU" + std::to_string(k), {capital_x, row_y(k)}, kLetter, "",
                                         120, palette::capital, kLetterCard);
        own_sound(b, tap);
        join_line_child(b, kLineScale, palette::red);
        auto& c = b.add<GameController2_1>();
        QUORIN_BIND(b.require<Button>().on_click, c, ButtonClick);
        show_when_chosen(kit, b);
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string name = std::string("Match") + static_cast<char>('A' + i - 1);
        SceneObject& p = kit.image(kit.canvas(), name, {0, row_y(i)}, {kPictureSide, kPictureSide}, "Images/" + name);
        own_sound(p, load_clip(kit.resources(), std::string("Sounds/Words/") + kWords[i - 1]));
        join_line_child(p, kLineScale, palette::red);
        auto& c = p.add<GameController2_2>();
        QUORIN_BIND(p.add<Button>().on_click, c, OnClick);
    }
    for (int k = 1; k <= 4; ++k) {
        SceneObject& b = kit.text_button(kit.canvas(), "ButtonL" + std::to_string(k), {small_x, row_y(k)}, kLetter, "",
                                         120, palette::small, kLetterCard);
        own_sound(b, tap);
        auto& c = b.add<GameController2_3>();
        QUORIN_BIND(b.require<Button>().on_click, c, onClick);
    }
    // The controller hides its banner when the scene starts.
    kit.finish(ctl, ctl.Bingo);
    ctl.Bingo->set_active(true);
}

}  // namespace quorin::scenes
