// SPDX-License-Identifier: Apache-2.0
#include "scenes/menu_scene.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "frame/exercise_table.h"
#include "platform/core/application.h"
#include "platform/core/parse_int.h"
#include "platform/ui/image.h"
#include "scenes/grown_ups_corner.h"
#include "scenes/kit.h"
#include "scenes/menu_cards.h"
#include "scenes/scene_link.h"
#include "scenes/screen_table.h"
#include "shell/main_big_scroll.h"
#include "shell/sleep_never.h"

namespace quorin::scenes {
using namespace shell;

namespace {

// The section whose panel was open when an exercise was chosen, so that coming back to the menu
// shows the same lesson again. Kept per engine, across menu loads.
struct MenuMemory {
    std::string open_section;
};

// What a picture button shows: a picture (optionally with a small one inside, tinted), or a big
// character when no picture fits.
struct Icon {
    std::string sprite;
    std::string inner;
    Color tint = palette::white;
    std::string glyph;
};

// Index in "Images/A-Z pic" of the first letter each lesson teaches.
int lesson_letter(const std::string& section) {
    static const std::map<std::string, int> first = {{"Lesson 1", 0},  {"Lesson 2", 4},  {"Lesson 3", 8},
                                                     {"Lesson 4", 12}, {"Lesson 5", 16}, {"Lesson 6", 21},
                                                     {"A to Z", 25}};
    auto it = first.find(section);
    return it == first.end() ? 0 : it->second;
}

Icon screen_icon(const std::string& name, const std::string& label) {
    static const std::map<std::string, Icon> icons = {
        {"songs", {"Images/Songs/0", "", palette::white, ""}},
        {"videos", {"Images/Play", "", palette::white, ""}},
        {"voice", {"Images/Record", "", palette::white, ""}},
        {"recording", {"Images/Panel", "Images/Record", {0.70f, 0.82f, 1, 1}, ""}},
        {"screenshot", {"Images/Panel", "Images/Mark", {0.70f, 0.82f, 1, 1}, ""}},
        {"information", {"", "", palette::white, "i"}},
        {"register", {"Images/WordHunt/girl", "", palette::white, ""}},
        {"logout", {"Images/Previous", "", palette::white, ""}},
        {"quit", {"Images/X", "", palette::white, ""}},
    };
    auto it = icons.find(name);
    if (it != icons.end()) return it->second;
    return {"", "", palette::white, label.empty() ? "?" : label.substr(0, 1)};
}

// x of item i of n centred in a row `width` wide, and the item width that fits.
float row_x(int i, int n, float step) { return (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step; }
float row_step(int n, float item, float width) { return std::min(item + 50, width / static_cast<float>(n)); }

// A card with a picture (or a big character) and a caption underneath; the card takes the tap.
SceneObject& picture_card(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, const Icon& icon,
                          SpriteRef picture, std::string caption, int caption_size) {
    SceneObject& card = kit.image(parent, std::move(name), pos, size, "Images/Panel");
    card.require<Image>().preserve_aspect = false;
    card.add<Button>();
    Vec2 pic_pos{0, size.y * 0.12f};
    float side = std::min(size.x * 0.82f, size.y * 0.62f);
    if (!icon.glyph.empty()) {
        SceneObject& g = kit.rect(card, "Picture", pic_pos, {side, side});
        kit.text(g, icon.glyph, static_cast<int>(side * 0.9f), palette::small).style = FontStyle::bold;
    } else {
        SceneObject& p = kit.rect(card, "Picture", pic_pos, {side, side});
        auto& img = p.add<Image>();
        img.sprite = picture ? picture : kit.resources().sprite(icon.sprite);
        img.set_color(icon.tint);
        img.preserve_aspect = true;
        img.raycast_target = false;
        if (!icon.inner.empty())
            kit.image(p, "Inner", {0, 0}, {side * 0.5f, side * 0.5f}, icon.inner).require<Image>().raycast_target =
                false;
    }
    SceneObject& label = kit.rect(card, "Label", {0, -size.y * 0.34f}, {size.x * 0.9f, size.y * 0.24f});
    kit.text(label, std::move(caption), caption_size, palette::ink);
    return card;
}

// A lesson (or the A-to-Z one) opens a panel with its exercises.
struct Section {
    frame::MenuSection where;
    std::string name;
    std::vector<const frame::Exercise*> entries;
};

// The panel of one section: heading, close button and one button per exercise, closed (zero
// scale) until its card is tapped.
SceneObject& section_panel(Kit& kit, const Section& s, SpriteRef picture, Vec2 size, Ref<Main_Big_Scroll> scroll) {
    Engine* engine = &kit.scene().engine();
    SceneObject& panel = kit.rect(kit.canvas(), s.name + " panel", {0, 0}, size);
    panel.transform().set_local_scale({0, 0, 0});
    // A dim veil over the whole screen keeps taps off the cards behind the open panel.
    const float open_scale = 0.95f;
    Vec2 veil{(kit.scene().engine().canvas_width() + 200) / open_scale, (kCanvasHeight + 200) / open_scale};
    kit.image(panel, "Veil", {0, 0}, veil, "Images/Panel", {0.15f, 0.15f, 0.25f, 0.35f})
        .require<Image>()
        .preserve_aspect = false;
    // The panel picture is a little see-through; a second layer makes the card solid.
    SceneObject& card = kit.image(panel, "Card", {0, 0}, size, "Images/Panel");
    card.require<Image>().preserve_aspect = false;
    kit.image(card, "Fill", {0, 0}, size, "Images/Panel").require<Image>().preserve_aspect = false;

    const float top = size.y / 2;
    SceneObject& pic = kit.rect(panel, "Picture", {-size.x / 2 + 130, top - 100}, {150, 150});
    auto& img = pic.add<Image>();
    img.sprite = picture;
    img.preserve_aspect = true;
    img.raycast_target = false;
    kit.text(kit.rect(panel, "Heading", {0, top - 100}, {size.x - 600, 120}), s.name, 80, palette::capital);

    SceneObject& close = kit.image(panel, s.name + " close", {size.x / 2 - 120, top - 110}, {150, 150}, "Images/X");
    close.add<Button>();
    Ref<SceneObject> panel_ref(panel);
    close.require<Button>().on_click.add(
        [scroll, panel_ref, engine] {
            scroll->ScaleClose(*panel_ref);
            engine->services().state<MenuMemory>().open_section.clear();
        },
        "close " + s.name);

    // Picture cards, at most four a row, each picture at least 240 x 160 on the opened panel.
    const int n = static_cast<int>(s.entries.size());
    const int cols = std::min(n, 4);
    const int rows = (n + cols - 1) / cols;
    const float grid_w = size.x - 80, grid_h = size.y - 190;
    const float cell_w = std::min(420.0f, grid_w / static_cast<float>(cols));
    const float cell_h = std::min(360.0f, grid_h / static_cast<float>(rows));
    const float grid_top = top - 180 - (grid_h - cell_h * static_cast<float>(rows)) / 2;
    for (int k = 0; k < n; ++k) {
        const frame::Exercise& e = *s.entries[k];
        int r = k / cols, c = k % cols;
        int in_row = std::min(cols, n - r * cols);
        Vec2 pos{row_x(c, in_row, cell_w), grid_top - cell_h * (static_cast<float>(r) + 0.5f)};
        SceneObject& b = exercise_card(kit, panel, e, pos, {cell_w - 20, cell_h - 20});
        auto& link = b.add<SceneLink>(std::string(e.name));
        link.voice = b.require<AudioSource>();  // the card says its name, then the exercise opens
        std::string section = s.name;
        b.require<Button>().on_click.add(
            [engine, section] { engine->services().state<MenuMemory>().open_section = section; }, "remember " + s.name);
        QUORIN_BIND(b.require<Button>().on_click, link, Open);
    }
    return panel;
}

}  // namespace

void build_menu(Scene& scene) {
    Kit kit(scene);
    Engine& engine = scene.engine();
    SceneObject& shell = scene.create("Shell");
    shell.add<SleepNever>();
    auto& scroll = shell.add<Main_Big_Scroll>();

    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -80}, {1400, 120});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, Application::product_name(), 96, palette::capital);

    // The exercises by section in row order: lessons by number, the A-to-Z editions after them.
    std::vector<Section> textbook;
    for (const frame::Exercise& e : frame::exercises()) {
        auto it = std::find_if(textbook.begin(), textbook.end(), [&](const Section& s) { return s.where == e.section; });
        if (it == textbook.end()) it = textbook.insert(textbook.end(), Section{e.section, frame::section_name(e.section), {}});
        it->entries.push_back(&e);
    }
    std::stable_sort(textbook.begin(), textbook.end(),
                     [](const Section& a, const Section& b) { return frame::section_before(a.where, b.where); });

    const float width = engine.canvas_width() - 160;
    const auto& letters = kit.resources().load_sprites("Images/A-Z pic");
    auto section_picture = [&](const std::string& name) {
        std::size_t i = static_cast<std::size_t>(lesson_letter(name));
        return i < letters.size() ? letters[i] : kit.resources().sprite("Images/Panel");
    };

    // Lesson cards: the thumbnails of the lesson's first exercises and its number; a tap says it.
    std::vector<Ref<SceneObject>> panels;
    std::vector<SceneObject*> cards;
    const int nt = static_cast<int>(textbook.size());
    if (nt > 0) {
        const float step = row_step(nt, 250, width);
        const Vec2 size{std::min(250.0f, step - 24), 310};
        for (int i = 0; i < nt; ++i) {
            const Section& s = textbook[i];
            std::string caption = s.name == "A to Z" ? "A-Z" : s.name.rfind("Lesson ", 0) == 0 ? s.name.substr(7) : s.name;
            cards.push_back(&lesson_card(kit, s.name, {row_x(i, nt, step), 120}, size, caption, s.entries,
                                         frame::section_clip(s.where)));
        }
    }

    // Songs, videos and the other screens of the child; the grown-ups' ones sit behind the gate.
    std::vector<const ScreenRow*> screens;
    for (const ScreenRow& r : screen_table())
        if (r.place == ScreenRow::menu_card) screens.push_back(&r);
    const int ns = static_cast<int>(screens.size());
    const float step = row_step(ns, 210, width);
    const Vec2 size{std::min(210.0f, step - 24), 250};
    for (int i = 0; i < ns; ++i) {
        Vec2 pos{row_x(i, ns, step), -290};
        const std::string name(screens[i]->name), label(screens[i]->menu_label);
        SceneObject& card = picture_card(kit, kit.canvas(), name, pos, size, screen_icon(name, label), nullptr, label, 44);
        auto& link = card.add<SceneLink>(name);
        QUORIN_BIND(card.require<Button>().on_click, link, Open);
    }

    SceneObject& grown_ups = add_grown_ups_button(kit);

    // Panels last, so that an open one lies over everything else.
    const Vec2 panel_size{std::min(1800.0f, engine.canvas_width() - 100), 1040};
    for (const Section& s : textbook) panels.emplace_back(section_panel(kit, s, section_picture(s.name), panel_size, scroll));
    Engine* eng = &engine;
    for (int i = 0; i < nt; ++i) {
        Ref<SceneObject> panel = panels[i];
        std::string section = textbook[i].name;
        cards[i]->require<Button>().on_click.add(
            [scroll = Ref<Main_Big_Scroll>(scroll), panels, panel, section, eng] {
                scroll->ScaleClose(panels);
                scroll->ScaleOpen(*panel);
                eng->services().state<MenuMemory>().open_section = section;
            },
            "open " + section);
    }

    add_grown_ups_corner(kit, grown_ups);

    // Back from an exercise: its lesson stays open.
    const std::string& open = engine.services().state<MenuMemory>().open_section;
    for (int i = 0; i < nt; ++i)
        if (textbook[i].name == open) scroll.ScaleOpen(*panels[i]);
}

}  // namespace quorin::scenes
