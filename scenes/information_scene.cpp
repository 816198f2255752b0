// SPDX-License-Identifier: Apache-2.0
#include "scenes/information_scene.h"

#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/scene_link.h"
#include "shell/app_identifier.h"
#include "shell/information.h"
#include "shell/open_url.h"

namespace quorin::scenes {
using namespace shell;

namespace {
const Font kChinese{"Noto Sans CJK TC"};
const Font kLatin{"Andika"};

// Returns the Text so that callers can colour it or keep a reference to fill it later.
Text& line(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string value, int max_size,
           TextAlignment alignment, const Font& font) {
    Text& t = kit.text(kit.rect(parent, std::move(name), pos, size), std::move(value), max_size);
    t.font = font;
    t.alignment = alignment;
    return t;
}

// An English caption in the beginner's font with its Chinese under it in the CJK font.
void bilingual(Kit& kit, SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const char* english,
               const char* chinese, int max_size, TextAlignment alignment, Color color = palette::ink) {
    // The English takes the upper 58 percent of the box and the Chinese the rest, with no gap. For
    // a height of 180 they get 104.4 and 75.6, centred 37.8 above and 52.2 below the middle, and
    // so meet 14.4 below it.
    const float h = size.y * 0.58f;
    line(kit, parent, name, {pos.x, pos.y + size.y / 2 - h / 2}, {size.x, h}, english, max_size, alignment, kLatin)
        .color = color;
    // Two thirds in whole numbers, rounded down: 80 gives 53 and 46 gives 30.
    line(kit, parent, name + " zh", {pos.x, pos.y - h / 2}, {size.x, size.y - h}, chinese, max_size * 2 / 3,
         alignment, kChinese)
        .color = color;
}
}  // namespace

void build_information(Scene& scene) {
    Kit kit(scene);
    SceneObject& menu = kit.menu_button();
    auto& back = menu.add<SceneLink>("menu");
    QUORIN_BIND(menu.require<Button>().on_click, back, Open);

    SceneObject& title = kit.rect(kit.canvas(), "Heading", {0, -110}, {1200, 180});
    // Anchored to the top edge, so the heading keeps its distance from it whatever the canvas
    // height.
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    bilingual(kit, title, "Title", {0, 0}, {1200, 180}, "Information", "資訊", 80, TextAlignment::middle_center,
              palette::capital);

    // Made before the texts and the website button so that they are drawn on it; it spans y -400
    // to 320, which holds them all.
    Image& card = kit.image(kit.canvas(), "Card", {0, -40}, {1560, 720}, "Images/Panel").require<Image>();
    card.raycast_target = false;
    card.preserve_aspect = false;

    SceneObject& ctl = scene.create("Information");
    auto& identifier = ctl.add<APPidentifier>();
    identifier.identifiertext = line(kit, kit.canvas(), "identifiertext", {0, 240}, {1400, 100}, "", 64,
                                     TextAlignment::middle_center, kLatin);
    auto& info = ctl.add<Information>();

    struct Row {
        const char* label;
        const char* label_zh;
        const char* field;
        const char* initial;
        // A pointer to member lets one loop fill a different field of Information for each row; a
        // new row needs a Ref<Text> field there.
        Ref<Text> Information::*target;
    };
    const Row rows[] = {
        {"IP address", "IP位址", "IP", "-", &Information::IP},
        {"Connection", "網路", "NetWoker", "網路狀態：", &Information::NetWoker},
        {"System", "系統", "DeviceSystem", "-", &Information::DeviceSystem},
    };
    // Rows fall at y 100, -20 and -140; the last ends at -195, 30 above the website button.
    float y = 100;
    for (const Row& r : rows) {
        // Labels end at x -140, aligned right, and values start at -110, aligned left, so each
        // pair meets across a gap of 30.
        bilingual(kit, kit.canvas(), std::string(r.field) + " label", {-420, y}, {560, 110}, r.label, r.label_zh, 48,
                  TextAlignment::middle_right);
        // The connection state is Chinese; the address and system are Latin.
        const Font& font = r.target == &Information::NetWoker ? kChinese : kLatin;
        // Reads as info.*(r.target), since the dot binds tighter than .*; the initial text shows
        // until Information replaces it.
        info.*r.target = line(kit, kit.canvas(), r.field, {300, y}, {820, 100}, r.initial, 48,
                              TextAlignment::middle_left, font);
        y -= 120;
    }

    SceneObject& site = kit.image(kit.canvas(), "Website", {0, -300}, {620, 150}, "Images/Button");
    site.require<Image>().preserve_aspect = false;
    // Has to come before the tap is bound below, which requires the Button on this object.
    kit.button(site);
    // Below the button's shine, above its shadow.
    bilingual(kit, site, "Website label", {0, -14}, {540, 96}, "Web site", "官方網站", 46, TextAlignment::middle_center,
              palette::white);
    auto& open = site.add<Open_url>();
    QUORIN_BIND(site.require<Button>().on_click, open, Enter);
}

}  // namespace quorin::scenes
