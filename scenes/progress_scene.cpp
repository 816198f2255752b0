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
// Draws a progress screen from a single summary taken when the scene is built. The canvas width is
// first split into two columns, and each panel function then places its own part inside the column
// it is given, sharing the small box and label helpers. Nothing here redraws a panel later, so
// after the answers are forgotten the whole scene is loaded again. Export and forgetting run
// through callbacks that may come after the screen has gone, which is why they hold Refs and test
// them.
constexpr Color kUnknown{0.86f, 0.86f, 0.88f, 1};
constexpr Color kUnsure{0.95f, 0.45f, 0.40f, 1};
constexpr Color kGetting{0.98f, 0.78f, 0.30f, 1};
constexpr Color kSure{0.40f, 0.78f, 0.45f, 1};
constexpr Color kBar{0.35f, 0.60f, 0.90f, 1};

// Laid out from the width: the letters and the minutes in a column on the left, the mix-ups,
// the wins and the buttons in one on the right, both as wide as the card leaves them.
struct Columns {
    float left_x, left_w, right_x, right_w;
};
// The right column is sized first and the left takes what remains, each up to its cap. The pair is
// then centred as one block: with both at their caps and a gap of 120 the block is 1800 wide, so
// the centres are at -370 and 590. On a canvas 1440 wide, inner is 1240 and the right column
// shrinks to about 471.
Columns columns_for(float width) {
    const float inner = width - 200;  // the card's 60 each side and 40 inside it
    const float right_w = std::min(620.0f, inner * 0.38f);
    const float left_w = std::min(1060.0f, inner - right_w - kEdge);
    const float gap = std::min(120.0f, inner - left_w - right_w);
    const float both = left_w + gap + right_w;
    return {-both / 2 + left_w / 2, left_w, both / 2 - right_w / 2, right_w};
}

// A negative value means there is no verdict yet and must be tested first, or it would count as
// unsure. The limits belong to the better class: 0.5 is already kGetting and 0.8 already kSure.
Color sureness_colour(double s) { return s < 0 ? kUnknown : s < 0.5 ? kUnsure : s < 0.8 ? kGetting : kSure; }

// The panel picture is stretched to any size asked for, and taps pass through it. A box that must
// stop taps, such as the veil in actions, has to turn raycast_target on again.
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

// A scene that is not in the exercise table is shown under its scene name instead of being
// dropped.
std::string menu_label_of(const std::string& scene) {
    const frame::Exercise* e = frame::find_exercise(scene);
    return e ? std::string(e->menu_label) : scene;
}

// The day of the month `days_ago` days before today on the device's clock.
std::string day_label(Engine& engine, int days_ago) {
    // Whole days are taken off the full date before the day number is read, so month ends come out
    // right: 5 days before 2 May gives 27.
    const DateTime local = device_clock(engine).now_local();
    return std::to_string(local.plus_ticks(-static_cast<std::int64_t>(days_ago) * ticks_per_day).civil().day);
}

void letters_grid(Kit& kit, const progress::Summary& s, const Columns& c) {
    SceneObject& grid = kit.rect(kit.canvas(), "Letters", {c.left_x, 200}, {c.left_w, 420});
    label(kit, grid, "Heading", {0, 180}, {c.left_w - 20, 60}, "How sure of each letter", 44, palette::ink);
    // The cell is 2 less than the pitch, which is the gap between neighbours in a row; the rows
    // below use a gap of 8.
    const float pitch = spread_pitch(c.left_w, 13, 80), cell = pitch - 2;
    for (int i = 0; i < 52; ++i) {
        const int row = i / 13;
        const int col = i % 13;
        // Letters 26 to 51 fill the last two rows, set 16 lower to part them from the first 26.
        // With a pitch of 80 and cells of 78, i = 30 is row 2, column 4, so y = 110 - 172 - 16 =
        // -78 and x = -160.
        const float y = 110 - static_cast<float>(row) * (cell + 8) - (i >= 26 ? 16.0f : 0.0f);
        const float x = (static_cast<float>(col) - 6) * pitch;
        const progress::LetterTally& t = s.letters[static_cast<std::size_t>(i)];
        SceneObject& box_of_letter = box(kit, grid, "Letter " + progress::letter_at(i), {x, y}, {cell, cell},
                             sureness_colour(t.sureness()));
        kit.text(box_of_letter, progress::letter_at(i), 52, palette::ink).style = FontStyle::bold;
    }
    // The legend.
    struct Key {
        Color colour;
        const char* text;
    };
    const Key keys[] = {{kSure, "sure"}, {kGetting, "getting there"}, {kUnsure, "not yet"}, {kUnknown, "too few tries"}};
    // The legend's height is reckoned from the grid: the centre of the fourth row, half a cell
    // down to its bottom edge, then 45 more. A change to the row spacing or to the 16 above must
    // be made here too.
    const float step = c.left_w / 4, legend_y = 110 - 3 * (cell + 8) - 16 - cell / 2 - 45;
    float x = -c.left_w / 2 + 20;
    for (const Key& k : keys) {
        box(kit, grid, std::string("Key ") + k.text, {x, legend_y}, {36, 36}, k.colour);
        // One size for all four, that the longest fits.
        const int size = std::min(30, static_cast<int>((step - 60) / 6.5f));
        // The text starts 30 right of the swatch's centre, 12 clear of its edge, and ends 30
        // before the next swatch's centre. In a column 900 wide the step is 225, which leaves 165
        // for the text and gives size 25.
        label(kit, grid, std::string("Key text ") + k.text, {x + 30 + (step - 60) / 2, legend_y}, {step - 60, 40},
              k.text, size, palette::ink, TextAlignment::middle_left);
        x += step;
    }
}

void confusions(Kit& kit, const progress::Summary& s, const Columns& c) {
    SceneObject& list = kit.rect(kit.canvas(), "Confusions", {c.right_x, 235}, {c.right_w, 360});
    // The offsets below are written for a column of 620 and shrink with it. The names then span
    // -240 to 60 and the counts 90 to 290, times k, so the two never meet; heights and font sizes
    // are not scaled.
    const float k = c.right_w / 620;  // the rows' columns keep their shares of the width
    label(kit, list, "Heading", {0, 150}, {c.right_w - 20, 60}, "Often mixed up", 44);
    if (s.confusions.empty())
        label(kit, list, "None", {0, 60}, {c.right_w - 20, 60}, "nothing yet", 36, {0.5f, 0.5f, 0.55f, 1});
    for (std::size_t i = 0; i < s.confusions.size(); ++i) {
        const progress::Confusion& pair = s.confusions[i];
        const float y = 80 - static_cast<float>(i) * 62;
        label(kit, list, "Pair" + std::to_string(i + 1), {-90 * k, y}, {300 * k, 58}, pair.first + "  /  " + pair.second,
              48, palette::capital, TextAlignment::middle_left);
        label(kit, list, "Count" + std::to_string(i + 1), {190 * k, y}, {200 * k, 58}, progress::times_text(pair.count),
              36, palette::ink, TextAlignment::middle_right);
    }
}

void minutes_chart(Kit& kit, const progress::Summary& s, const Columns& c) {
    SceneObject& chart = kit.rect(kit.canvas(), "Minutes", {c.left_x, -290}, {c.left_w, 380});
    label(kit, chart, "Heading", {0, 160}, {c.left_w - 20, 56}, "Minutes played, last 14 days", 40);
    // The scale never tops out below 10 minutes, so a quiet fortnight does not look busy and a
    // span with no play does not divide by zero. If the longest day is 4 minutes, its bar is 4 /
    // 10 * 230 = 92 high.
    const double top = std::max(10.0, *std::max_element(s.minutes.begin(), s.minutes.end()));
    const float base = -130, height = 230, step = spread_pitch(c.left_w, progress::kDaysShown, 72);
    for (int d = 0; d < progress::kDaysShown; ++d) {
        const double m = s.minutes[static_cast<std::size_t>(d)];
        const float x = (static_cast<float>(d) - (progress::kDaysShown - 1) / 2.0f) * step;
        // A day without play keeps a stub 4 high in the grey colour. Boxes are placed by their
        // centre, so adding h / 2 to the base keeps all the bars standing on one line.
        const float h = std::max(4.0f, static_cast<float>(m / top) * height);
        box(kit, chart, "Bar" + std::to_string(d + 1), {x, base + h / 2}, {step - 18, h}, m > 0 ? kBar : kUnknown);
        // Rounding is to the nearest minute, and the test keeps a written 0 off the chart: 0.5
        // shows as 1, while 0.4 has a bar but no number.
        if (m >= 0.5)
            label(kit, chart, "Value" + std::to_string(d + 1), {x, base + h + 22}, {step, 36},
                  std::to_string(static_cast<int>(m + 0.5)), 28);
        // The oldest day is on the left: bar d lies kDaysShown - 1 - d days back, and the last one
        // is today.
        label(kit, chart, "Day" + std::to_string(d + 1), {x, base - 30}, {step, 36},
              d == progress::kDaysShown - 1 ? "today" : day_label(kit.scene().engine(), progress::kDaysShown - 1 - d), 26,
              {0.4f, 0.4f, 0.45f, 1});
    }
}

void wins(Kit& kit, const progress::Summary& s, const Columns& c) {
    SceneObject& list = kit.rect(kit.canvas(), "Won", {c.right_x, -165}, {c.right_w, 360});
    const float k = c.right_w / 620;
    int total = 0;
    std::vector<std::pair<int, std::string>> won;
    // The total counts the wins of every exercise, also those beyond the four listed below;
    // exercises without a win stay off the list.
    for (const auto& [name, t] : s.exercises) {
        total += t.won;
        if (t.won > 0) won.push_back({t.won, menu_label_of(name)});
    }
    // The stable sort leaves exercises with equal wins in the order the summary gave them.
    std::stable_sort(won.begin(), won.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    label(kit, list, "Heading", {0, 150}, {c.right_w - 20, 60}, "Exercises won: " + std::to_string(total), 44);
    for (std::size_t i = 0; i < won.size() && i < 4; ++i) {
        const float y = 80 - static_cast<float>(i) * 58;
        label(kit, list, "Exercise" + std::to_string(i + 1), {-60 * k, y}, {460 * k, 54}, won[i].second, 36,
              palette::ink, TextAlignment::middle_left);
        label(kit, list, "Times" + std::to_string(i + 1), {230 * k, y}, {140 * k, 54},
              std::to_string(won[i].first) + "x", 36, palette::small, TextAlignment::middle_right);
    }
}

void actions(Kit& kit, const progress::Summary& s, const Columns& c) {
    Engine* engine = &kit.scene().engine();
    const progress::ProgressRecorder* recorder = progress::recorder(*engine);
    Text& status = label(kit, kit.canvas(), "Status", {c.right_x, -318}, {c.right_w, 50},
                         recorder && recorder->read_only() ? "Cannot record: the data folder is read-only" : "", 32,
                         palette::small);
    Ref<Text> status_ref(status);
    // Two buttons side by side under the status line, 300 wide where the column allows.
    const float button_w = std::min(300.0f, (c.right_w - 30) / 2);
    // Measured from the column's centre to each button's centre. In a column of 620 the buttons
    // are 295 wide and button_x is 152.5, so they stand 10 apart and end 10 inside the column.
    const float button_x = c.right_w / 2 - button_w / 2 - 10;
    SceneObject& exp = kit.text_button(kit.canvas(), "Export", {c.right_x - button_x, -412}, {button_w, 130}, "Export", 52,
                                       palette::white);
    // Makes a progress callback for a given wording. The share runs from 0 to 1 and is cut, not
    // rounded, so 0.999 still reads 99%.
    auto percent = [status_ref](std::string doing) {
        return [status_ref, doing](double share) {
            if (status_ref.alive()) status_ref->set_text(doing + " " + std::to_string(static_cast<int>(share * 100)) + "%");
        };
    };
    exp.require<Button>().on_click.add(
        [engine, status_ref, percent] {
            // An empty file name is the sign of failure. If the screen has been left by the time
            // the export ends, the callback returns before sharing, so no share request comes up
            // over another scene. When the export does not start, the status line keeps its text.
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
    SceneObject& forget = kit.text_button(kit.canvas(), "Forget", {c.right_x + button_x, -412}, {button_w, 130},
                                          "Forget...", 52, palette::white);
    SceneObject& confirm = kit.rect(kit.canvas(), "ForgetConfirm", {0, 0}, {1100, 560});
    // The veil takes taps, so the buttons beneath cannot be pressed while the question is open. It
    // reaches 100 beyond the canvas on each side.
    box(kit, confirm, "Veil", {0, 0}, {engine->canvas_width() + 200, kCanvasHeight + 200}, {0.15f, 0.15f, 0.25f, 0.55f})
        .require<Image>()
        .raycast_target = true;
    box(kit, confirm, "Card", {0, 0}, {1100, 560}, palette::white);
    box(kit, confirm, "Fill", {0, 0}, {1100, 560}, palette::white);
    const std::string who = s.account.empty() ? std::string("this device") : s.account;
    label(kit, confirm, "Question", {0, 120}, {1000, 160}, "Forget every answer kept for " + who + "?", 56);
    SceneObject& yes = kit.text_button(confirm, "ForgetYes", {-220, -130}, {360, 140}, "Forget", 56, palette::white);
    SceneObject& no = kit.text_button(confirm, "ForgetNo", {220, -130}, {360, 140}, "Keep", 56, palette::white);
    // Hidden only once it is fully built; Forget... shows it, and both answers hide it again.
    confirm.set_active(false);
    Ref<SceneObject> confirm_ref(confirm);
    yes.require<Button>().on_click.add(
        [engine, confirm_ref, status_ref, percent] {
            confirm_ref->set_active(false);
            // The index is read at the press, while this scene is still the active one. On success
            // that scene is loaded again to draw from a fresh summary, but not if the user has
            // left meanwhile, as that would pull them back.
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
    // One summary feeds every panel, so the figures on the screen agree with each other.
    const progress::Summary s = progress::summary(scene.engine());
    box(kit, kit.canvas(), "Card", {0, -40}, {scene.engine().canvas_width() - 120, 900}, palette::panel);
    SceneObject& menu = kit.menu_button();
    auto& back = menu.add<SceneLink>("menu");
    QUORIN_BIND(menu.require<Button>().on_click, back, Open);

    // Between the menu button and the same width on the right.
    const float width = scene.engine().canvas_width();
    // The title gives up 200 on each side, so a canvas of 1440 leaves it 1040; from 1700 on it
    // stays at 1300.
    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -75}, {std::min(1300.0f, width - 400), 100});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, "Progress of " + (s.account.empty() ? std::string("this device") : s.account) + "  (" +
                        std::to_string(s.answers) + " answers)",
             64, palette::capital);
    const Columns c = columns_for(width);
    letters_grid(kit, s, c);
    confusions(kit, s, c);
    minutes_chart(kit, s, c);
    wins(kit, s, c);
    // Called last, so that the veil and the question it makes come after the other panels and lie
    // over them.
    actions(kit, s, c);
}

}  // namespace quorin::scenes
