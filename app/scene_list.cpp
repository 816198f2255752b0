#include "app/scene_list.h"

#include "scenes/menu_scene.h"
#include "scenes/pair_matching_scenes.h"

namespace quorin::app {

std::vector<SceneEntry> build_list() {
    using namespace scenes;
    // {scene name, builder, menu label, menu section}
    return {
        {"menu", build_menu, "", ""},
        // Lesson 1
        {"GameController", build_GameController, "Aa Bb Cc Dd", "Lesson 1"},
        // A to Z
        {"Initialization_1_1_AtoZ", build_Initialization_1_1_AtoZ, "Match Aa-Zz", "A to Z"},
    };
}

}  // namespace quorin::app
