#include "app/scene_list.h"

#include "scenes/menu_scene.h"
#include "scenes/pair_matching_scenes.h"
#include "scenes/first_letter_scenes.h"
#include "scenes/ox_scenes.h"
#include "scenes/row_choice_scenes.h"
#include "scenes/word_hunt_scene.h"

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
        // O/X, first letters, word hunt, row choice
        {"Initailization3", build_Initailization3, "O or X: A-H", "Lesson 2"},
        {"Initialization_4_1", build_Initialization_4_1, "Find a-p", "Lesson 4"},
        {"Initialization_4_2", build_Initialization_4_2, "First letters", "Lesson 4"},
        {"Initialization_5_1", build_Initialization_5_1, "Word hunt", "Lesson 5"},
        {"Initialization_6_1", build_Initialization_6_1, "Which letter?", "Lesson 6"},
        {"Initailization3_AtoZ", build_Initailization3_AtoZ, "O or X: A-Z", "A to Z"},
        {"Initialization_4_1_AtoZ", build_Initialization_4_1_AtoZ, "Find a-z", "A to Z"},
        {"Initialization_6_1_AtoZ", build_Initialization_6_1_AtoZ, "Which letter? A-Z", "A to Z"},
    };
}

}  // namespace quorin::app
