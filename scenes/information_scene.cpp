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

Text& line(Kit& kit, std::string name, Vec2 pos, Vec2 size, std::string value, int max_size,
           TextAlignment alignment) {
    Text& t = kit.text(kit.rect(kit.canvas(), std::move(name), pos, size), std::move(value), max_size);
    t.font = kChinese;  // the connection texts and labels are Chinese; the face has Latin too
    t.alignment = alignment;
    return t;
}
}  // namespace

void build_information(Scene& scene) {
    Kit kit(scene);
    SceneObject& menu = kit.menu_button();
    auto& back = menu.add<SceneLink>("menu");
    QUORIN_BIND(menu.require<Button>().on_click, back, Open);

    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -90}, {1200, 120});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, "Information  資訊", 80, palette::capital).font = kChinese;

    Image& card = kit.image(kit.canvas(), "Card", {0, -40}, {1560, 720}, "Images/Panel").require<Image>();
    card.raycast_target = false;
    card.preserve_aspect = false;

    SceneObject& ctl = scene.create("Information");
    auto& identifier = ctl.add<APPidentifier>();
    identifier.identifiertext = line(kit, "identifiertext", {0, 240}, {1400, 100}, "", 64, TextAlignment::middle_center);
    auto& info = ctl.add<Information>();

    struct Row {
        const char* label;
        const char* field;
        const char* initial;
        Ref<Text> Information::*target;
    };
    const Row rows[] = {
        {"IP address  IP位址", "IP", "-", &Information::IP},
        {"Connection  網路", "NetWoker", "網路狀態：", &Information::NetWoker},
        {"System  系統", "DeviceSystem", "-", &Information::DeviceSystem},
    };
    float y = 100;
    for (const Row& r : rows) {
        line(kit, std::string(r.field) + " label", {-420, y}, {560, 100}, r.label, 48, TextAlignment::middle_right);
        info.*r.target = line(kit, r.field, {300, y}, {820, 100}, r.initial, 48, TextAlignment::middle_left);
        y -= 120;
    }

    SceneObject& site = kit.text_button(kit.canvas(), "Website", {0, -300}, {620, 150}, "Web site  官方網站", 52,
                                        palette::white);
    site.require<Text>().font = kChinese;
    auto& open = site.add<Open_url>();
    QUORIN_BIND(site.require<Button>().on_click, open, Enter);
}

}  // namespace quorin::scenes
