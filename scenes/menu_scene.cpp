#include "scenes/menu_scene.h"

#include <map>
#include <vector>

#include "scenes/account_scenes.h"
#include "scenes/kit.h"
#include "scenes/scene_link.h"

namespace quorin::scenes {

void build_menu(Scene& scene) {
    Kit kit(scene);
    SceneObject& title = kit.rect(kit.canvas(), "Title", {0, -80}, {1400, 120});
    title.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    kit.text(title, "Quorin ABC", 96, palette::capital);

    // Sections in the order they first appear in the build list.
    std::vector<std::string> groups;
    std::map<std::string, std::vector<int>> entries;
    const auto& list = scene.engine().build_list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].menu_label.empty()) continue;
        if (!entries.count(list[i].menu_group)) groups.push_back(list[i].menu_group);
        entries[list[i].menu_group].push_back(static_cast<int>(i));
    }
    const float row_h = 150, col_w = 300;
    float y = 330;
    for (const std::string& g : groups) {
        SceneObject& heading = kit.rect(kit.canvas(), "Section " + g, {0, y}, {1600, 60});
        kit.text(heading, g, 48, palette::ink);
        y -= 90;
        const auto& items = entries[g];
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0 && k % 6 == 0) y -= row_h;
            float x = (static_cast<float>(k % 6) - 2.5f) * col_w;
            const SceneEntry& e = list[items[k]];
            SceneObject& b = kit.text_button(kit.canvas(), e.name, {x, y}, {280, 130}, e.menu_label, 40);
            auto& link = b.add<SceneLink>(e.name);
            QUORIN_BIND(b.require<Button>().on_click, link, Open);
        }
        y -= row_h;
    }
    add_logout_button(kit);
}

}  // namespace quorin::scenes
