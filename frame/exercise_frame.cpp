// SPDX-License-Identifier: Apache-2.0
#include "frame/exercise_frame.h"

#include <algorithm>

#include "frame/exercise_table.h"
#include "frame/instruction_speaker.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_keyboard.h"
#include "platform/ui/text.h"

namespace quorin::frame {

// Runs what the exercises share: unique draws, the keyboard request and the win sequence. A
// controller reports a solved deal through win_when() or win_at(), which latches the win, raises
// the judgement, shows the banner and starts the fade and the cheer as routines. The scene reload
// is a third routine, started here or by the controller's own end_game. The parameters come from
// the controller's row in the exercise table, so that table must be installed before a controller
// is constructed.
const char* const kTouchKeyboardUrl =
    "C:\\\\Program Files\\\\Common Files\\\\Microsoft Shared\\\\ink\\\\tabtip.exe";

std::vector<int> unique_random_draw(Random& random, int n, int lo, int hi) {
    // Without this check a range with too few values would keep the duplicate scan below running
    // for ever. The sum is done in long long so that a wide range cannot overflow; 65..74 holds 10
    // values.
    if (n < 0 || static_cast<long long>(hi) - lo + 1 < n)
        throw EngineError("unique draw of " + std::to_string(n) + " from " + std::to_string(lo) + ".." +
                          std::to_string(hi) + " cannot be made");
    std::vector<int> a(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The upper bound of range() is exclusive, hence hi + 1.
        a[i] = random.range(lo, hi + 1);
        for (int j = 0; j < i; ++j) {
            if (a[j] == a[i]) {
                a[i] = random.range(lo, hi + 1);
                // The loop's ++j brings this to 0, so the new value is compared with all the
                // earlier ones, including those the old value had passed.
                j = -1;  // restart the scan
            }
        }
    }
    return a;
}

void go_menu(Engine& engine) { engine.load_scene(0); }

void request_touch_keyboard(Engine& engine) {
    Application& app = engine.services().get<Application>();
    app.open_url(kTouchKeyboardUrl);
    app.show_on_screen_keyboard();
    show_on_screen_keyboard(engine);
}

std::string letter(int code) { return std::string(1, static_cast<char>(code)); }

const FrameParams& frame_params(std::string_view controller) { return exercise(controller).win; }

// Keeps a reference into the table row, not a copy, and throws for a name the table does not have.
ExerciseFrame::ExerciseFrame(std::string_view controller) : params_(frame_params(controller)) {}

void ExerciseFrame::GoMenu() { go_menu(engine()); }

void ExerciseFrame::request_keyboard() { request_touch_keyboard(engine()); }

void ExerciseFrame::describe(Members& m) {
    if (params_.has_go_menu) m.operation("GoMenu", [this] { GoMenu(); });
    // The operation is registered under the spelling the row asks for, since the caller finds it
    // by name.
    if (params_.keyboard != KeyboardRequest::none)
        m.operation(std::string(operation_name(params_.keyboard)), [this] { request_keyboard(); });
}

Routine ExerciseFrame::FadeTo(float aValue, float aTime) {
    Ref<SceneObject> target(banner());
    // Only the fading kind needs an Image on the banner; the other starts from its x scale and
    // never touches the colour.
    const bool fade = params_.fade == Fade::fade_and_scale;
    Ref<Image> image;
    float start;
    if (fade) {
        image = target->require<Image>();
        start = image->color().a;
    } else {
        start = target->transform().local_scale().x;
    }
    float t = 0;
    while (true) {
        float v = start + (aValue - start) * std::clamp(t, 0.0f, 1.0f);
        if (fade) image->set_color({1, 1, 1, v});
        target->transform().set_local_scale({v, 1, 0});
        co_await next_frame();
        // The factor 3 makes the run last a third of aTime. With aTime 1 and frames of 0.1 s, t
        // goes 0, 0.3, 0.6, 0.9, so a rise from 0 to 1 ends with 0.9 applied.
        t = t + static_cast<float>(engine().clock().delta()) / aTime * 3;
        if (!(t < 1)) break;  // the value for the final t is never applied
    }
}

// Win is the object that carries the cheer, "very good" when called from show_win(), and not the
// banner.
Routine ExerciseFrame::PlayBingoSound(Ref<SceneObject> Win) {
    co_await wait_seconds(params_.cheer_delay);
    Win->require<AudioSource>().play();
}

Routine ExerciseFrame::Restart() {
    co_await wait_seconds(3);
    // The mark records the active scene, so it is set before the load is requested.
    note_reload(engine());
    engine().load_scene(engine().active_scene_index());
}

void ExerciseFrame::show_win() {
    judged(Verdict::won);
    banner().set_active(true);
    start_routine(FadeTo(1, 1), "FadeTo");
    start_routine(PlayBingoSound(find("very good")), "PlayBingoSound");
}

void ExerciseFrame::start_restart() { start_routine(Restart(), "Restart"); }

// The latch must make the caller's condition false, or the next frame wins again. A given end_game
// replaces the restart, so it has to call start_restart() itself if the scene is to reload.
bool ExerciseFrame::win_when(bool solved, const std::function<void()>& latch, const std::function<void()>& end_game) {
    if (!solved) return false;
    latch();
    show_win();
    if (end_game) end_game();
    else start_restart();
    return true;
}

// latched must differ from target: with 1 and 0, the field equals the target for one win only.
bool ExerciseFrame::win_at(int& field, int target, int latched, const std::function<void()>& end_game) {
    return win_when(field == target, [&] { field = latched; }, end_game);
}

void ExerciseFrame::play(std::string_view name) { find(name).require<AudioSource>().play(); }

void ExerciseFrame::set_text_of(std::string_view name, std::string text) {
    find(name).require<Text>().set_text(std::move(text));
}

const std::string& ExerciseFrame::text_of(std::string_view name) { return find(name).require<Text>().text(); }

std::vector<int> ExerciseFrame::unique_draw(int n, int lo, int hi) {
    return unique_random_draw(engine().random(), n, lo, hi);
}

void ExerciseFrame::judged(Verdict verdict, std::string asked, std::string given) {
    // The qualifier is needed because the member of the same name hides the namespace function.
    frame::judged(engine(), verdict, std::move(asked), std::move(given));
}

}  // namespace quorin::frame
