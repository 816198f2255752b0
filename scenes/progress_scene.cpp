// SPDX-License-Identifier: Apache-2.0
#include "scenes/progress_scene.h"

#include <algorithm>
#include <vector>

#include "frame/exercise_table.h"
#include "media/media_services.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_services.h"
#include "platform/ui/image.h"
#include "progress/progress_recorder.h"
#include "scenes/kit.h"
#include "scenes/shape_fit.h"
#include "scenes/scene_link.h"

namespace quorin::scenes {

namespace {
constexpr Color kUnknown{0.86f, 0.86f, 0.88f, 1};
constexpr Color kUnsure{0.95f, 0.45f, 0.40f, 1};
constexpr Color kGetting{0.98f, 0.78f, 0.30f, 1};
constexpr Color kSure{0.40f, 0.78f, 0.45f, 1};
constexpr Color kBar{0.35f, 0.60f, 0.90f, 1};

Color sureness_colour(double s) { return s < 0 ? kUnknown : s < 0.5 ? kUnsure : s < 0.8 ? kGetting : kSure; }

SceneObject& box(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Color tint) {
    SceneObject& o = kit.image(parent, std::move(name), pos, size, "Images/Panel", tint);
    Image& img = o.require<Image>();
    img.preserve_aspect = false;
    img.raycast_target = false;
    return o;
}

Text& label(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string text, int max,
            Color color = palette::ink, TextAlignment align = TextAlignment::middle_center) {
    Text& t = kit.text(kit.rect(parent, std::move(name), pos, size), std::move(text), max, color);
    t.alignment = align;
    return t;
}

std::string menu_label_of(const std::string& scene) {
    const frame::Exercise* e = frame::find_exercise(scene);
    return e ? std::string(e->menu_label) : scene;
}

// The day of the month `days_ago` days before today on the device's clock.
std::string day_label(Engine& engine, int days_ago) {
    const DateTime local = device_clock(engine).now_local();
    return std::to_string(local.plus_ticks(-static_cast<std::int64_t>(days_ago) * ticks_per_day).civil().day);
}

void letters_grid(Kit& kit, const progress::Summary& s) {
    SceneObject& grid = kit.rect(fit_width_stage(kit.canvas()), "Letters", {-400, 215}, {1060, 420});
    label(kit, grid, "Heading", {0, 180}, {1040, 60}, "How sure of each letter", 44, palette::ink);
    const float cell = 78;
    for (int i = 0; i < 52; ++i) {
        const int row = i / 13;
        const int col = i % 13;
        const float y = 110 - static_cast<float>(row) * (cell + 8) - (i >= 26 ? 16.0f : 0.0f);
        const float x = (static_cast<float>(col) - 6) * (cell + 2);
        const progress::LetterTally& t = s.letters[static_cast<std::size_t>(i)];
        SceneObject& c = box(kit, grid, "Letter " + progress::letter_at(i), {x, y}, {cell, cell},
                             sureness_colour(t.sureness()));
        kit.text(c, progress::letter_at(i), 52, palette::ink).style = FontStyle::bold;
    }
    // The legend.
    struct Key {
        Color colour;
        const char* text;
    };
    const Key keys[] = {{kSure, "sure"}, {kGetting, "getting there"}, {kUnsure, "not yet"}, {kUnknown, "too few tries"}};
    float x = -470;
    for (const Key& k : keys) {
        box(kit, grid, std::string("Key ") + k.text, {x, -245}, {36, 36}, k.colour);
        label(kit, grid, std::string("Key text ") + k.text, {x + 130, -245}, {200, 40}, k.text, 30, palette::ink,
              TextAlignment::middle_left);
        x += 260;
    }
}

void confusions(Kit& kit, const progress::Summary& s) {
    SceneObject& list = kit.rect(fit_width_stage(kit.canvas()), "Confusions", {560, 250}, {620, 360});
    label(kit, list, "Heading", {0, 150}, {600, 60}, "Often mixed up", 44);
    if (s.confusions.empty()) label(kit, list, "None", {0, 60}, {600, 60}, "nothing yet", 36, {0.5f, 0.5f, 0.55f, 1});
    for (std::size_t i = 0; i < s.confusions.size(); ++i) {
        const progress::Confusion& c = s.confusions[i];
        const float y = 80 - static_cast<float>(i) * 62;
        label(kit, list, "Pair" + std::to_string(i + 1), {-90, y}, {300, 58}, c.first + "  /  " + c.second, 48,
              palette::capital, TextAlignment::middle_left);
        label(kit, list, "Count" + std::to_string(i + 1), {190, y}, {200, 58}, progress::times_text(c.count), 36,
              palette::ink, TextAlignment::middle_right);
    }
}

void minutes_chart(Kit& kit, const progress::Summary& s) {
    SceneObject& chart = kit.rect(fit_width_stage(kit.canvas()), "Minutes", {-400, -290}, {1060, 380});
    label(kit, chart, "Heading", {0, 160}, {1040, 56}, "Minutes played, last 14 days", 40);
    const double top = std::max(10.0, *std::max_element(s.minutes.begin(), s.minutes.end()));
    const float base = -130, height = 230, step = 72;
    for (int d = 0; d < progress::kDaysShown; ++d) {
        const double m = s.minutes[static_cast<std::size_t>(d)];
        const float x = (static_cast<float>(d) - (progress::kDaysShown - 1) / 2.0f) * step;
        const float h = std::max(4.0f, static_cast<float>(m / top) * height);
        box(kit, chart, "Bar" + std::to_string(d + 1), {x, base + h / 2}, {step - 18, h}, m > 0 ? kBar : kUnknown);
        if (m >= 0.5)
            label(kit, chart, "Value" + std::to_string(d + 1), {x, base + h + 22}, {step, 36},
                  std::to_string(static_cast<int>(m + 0.5)), 28);
        label(kit, chart, "Day" + std::to_string(d + 1), {x, base - 30}, {step, 36},
              d == progress::kDaysShown - 1 ? "today" : day_label(kit.scene().engine(), progress::kDaysShown - 1 - d), 26,
              {0.4f, 0.4f, 0.45f, 1});
    }
}

void wins(Kit& kit, const progress::Summary& s) {
    SceneObject& list = kit.rect(fit_width_stage(kit.canvas()), "Won", {560, -150}, {620, 360});
    int total = 0;
    std::vector<std::pair<int, std::string>> won;
    for (const auto& [name, t] : s.exercises) {
        total += t.won;
        if (t.won > 0) won.push_back({t.won, menu_label_of(name)});
    }
    std::stable_sort(won.begin(), won.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    label(kit, list, "Heading", {0, 150}, {600, 60}, "Exercises won: " + std::to_string(total), 44);
    for (std::size_t i = 0; i < won.size() && i < 4; ++i) {
        const float y = 80 - static_cast<float>(i) * 58;
        label(kit, list, "Exercise" + std::to_string(i + 1), {-60, y}, {460, 54}, won[i].second, 36, palette::ink,
              TextAlignment::middle_left);
        label(kit, list, "Times" + std::to_string(i + 1), {230, y}, {140, 54}, std::to_string(won[i].first) + "x", 36,
              palette::small, TextAlignment::middle_right);
    }
}

void actions(Kit& kit, const progress::Summary& s) {
    Engine* engine = &kit.scene().engine();
    const progress::ProgressRecorder* recorder = progress::recorder(*engine);
    Text& status = label(kit, fit_width_stage(kit.canvas()), "Status", {560, -318}, {620, 50},
                         recorder && recorder->read_only() ? "Cannot record: the data folder is read-only" : "", 32,
                         palette::small);
    Ref<Text> status_ref(status);
    SceneObject& exp = kit.text_button(fit_width_stage(kit.canvas()), "Export", {410, -412}, {300, 130}, "Export", 52, palette::white);
    auto percent = [status_ref](std::string doing) {
        return [status_ref, doing](double share) {
            if (status_ref.alive()) status_ref->set_text(doing + " " + std::to_string(static_cast<int>(share * 100)) + "%");
        };
    };
    exp.require<Button>().on_click.add(
        [engine, status_ref, percent] {
            const bool started = progress::start_export(*engine, percent("Saving..."), [engine, status_ref](const std::string& file) {
                if (!status_ref.alive()) return;
                if (file.empty()) {
                    status_ref->set_text("Could not save the answers");
                    return;
                }
                status_ref->set_text("Saved as progress.csv");
                media::share_file(*engine, file);
            });
            if (started) status_ref->set_text("Saving... 0%");
        },
        "export progress");

    // Forgetting asks first, on a veil over everything else.
    SceneObject& forget = kit.text_button(fit_width_stage(kit.canvas()), "Forget", {740, -412}, {300, 130}, "Forget...", 52,
                                          palette::white);
    SceneObject& confirm = kit.rect(kit.canvas(), "ForgetConfirm", {0, 0}, {1100, 560});
    box(kit, confirm, "Veil", {0, 0}, {engine->canvas_width() + 200, kCanvasHeight + 200}, {0.15f, 0.15f, 0.25f, 0.55f})
        .require<Image>()
        .raycast_target = true;
    box(kit, confirm, "Card", {0, 0}, {1100, 560}, palette::white);
    box(kit, confirm, "Fill", {0, 0}, {1100, 560}, palette::white);
    const std::string who = s.account.empty() ? std::string("this device") : s.account;
    label(kit, confirm, "Question", {0, 120}, {1000, 160}, "Forget every answer kept for " + who + "?", 56);
    SceneObject& yes = kit.text_button(confirm, "ForgetYes", {-220, -130}, {360, 140}, "Forget", 56, palette::white);
    SceneObject& no = kit.text_button(confirm, "ForgetNo", {220, -130}, {360, 140}, "Keep", 56, palette::white);
    confirm.set_active(false);
    Ref<SceneObject> confirm_ref(confirm);
    yes.require<Button>().on_click.add(
        [engine, confirm_ref, status_ref, percent] {
            confirm_ref->set_active(false);
            const int scene = engine->active_scene_index();
            const bool started = progress::start_forget(*engine, percent("Forgetting..."), [engine, status_ref, scene](bool ok) {
                if (!status_ref.alive()) return;
                if (!ok) return status_ref->set_text("Could not forget the answers");
                engine->load_scene(scene);
            });
            if (started) status_ref->set_text("Forgetting... 0%");
        },
        "forget progress");
    no.require<Button>().on_click.add([confirm_ref] { confirm_ref->set_active(false); }, "keep progress");
    forget.require<Button>().on_click.add([confirm_ref] { confirm_ref->set_active(true); }, "ask to forget");
}
}  // namespace

void build_progress(Scene& scene) {
    Kit kit(scene);
    const progress::Summary s = progress::summary(scene.engine());
    box(kit, kit.canvas(), "Card", {0, -40}, {scene.engine().canvas_width() - 120, 900}, palette::panel);
    SceneObject& menu = kit.menu_button();
    auto& back = menu.add<SceneLink>("menu");
    QUORIN_BIND(menu.require<Button>().on_click, back, Open);

    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -75}, {1300, 100});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, "Progress of " + (s.account.empty() ? std::string("this device") : s.account) + "  (" +
                        std::to_string(s.answers) + " answers)",
             64, palette::capital);
    letters_grid(kit, s);
    confusions(kit, s);
    minutes_chart(kit, s);
    wins(kit, s);
    actions(kit, s);
}

}  // namespace quorin::scenes
