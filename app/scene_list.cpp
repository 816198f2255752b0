// SPDX-License-Identifier: Apache-2.0
#include "app/scene_list.h"

#include "scenes/exercise_table.h"
#include "scenes/menu_scene.h"
#include "scenes/screen_table.h"

namespace quorin::app {

// Joins the menu with the rows of the exercise and screen tables. The order of appending is the
// build index, so the menu must stay first for runs that start at "0".
std::vector<SceneEntry> build_list() {
    std::vector<SceneEntry> list{{"menu", scenes::build_menu}};
    for (const frame::Exercise& e : scenes::exercise_table()) list.push_back({std::string(e.name), e.build});
    for (const scenes::ScreenRow& s : scenes::screen_table()) list.push_back({std::string(s.name), s.build});
    return list;
}

}  // namespace quorin::app
