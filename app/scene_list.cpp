#include "app/scene_list.h"

#include "scenes/account_scenes.h"
#include "scenes/drop_game_scenes.h"
#include "scenes/menu_scene.h"
#include "scenes/pair_matching_scenes.h"
#include "scenes/first_letter_scenes.h"
#include "scenes/information_scene.h"
#include "scenes/ox_scenes.h"
#include "scenes/row_choice_scenes.h"
#include "scenes/word_hunt_scene.h"
#include "scenes/keyboard_scenes.h"
#include "scenes/line_matching_scenes.h"
#include "scenes/media_scenes.h"
#include "scenes/picture_matching_scenes.h"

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
        // Joins drawn as lines: capital-picture-small and line matching
        {"LetterInitialization2", build_LetterInitialization2, "Pictures Aa-Dd", "Lesson 1"},
        {"Initialization_3_2", build_Initialization_3_2, "Pictures Ii-Ll", "Lesson 3"},
        {"Initialization_6_3", build_Initialization_6_3, "Lines V-Z", "Lesson 6"},
        {"Initialization_1_2_AtoZ", build_Initialization_1_2_AtoZ, "Pictures A-Z", "A to Z"},
        {"Initialization_6_3_AtoZ", build_Initialization_6_3_AtoZ, "Lines A-Z", "A to Z"},
        // Keyboard fill-in
        {"LetterInitialization3", build_LetterInitialization3, "Type Aa-Dd x4", "Lesson 1"},
        {"Initialization2", build_Initialization2, "Type A-H", "Lesson 2"},
        {"Initialization_3_1", build_Initialization_3_1, "Middle letter", "Lesson 3"},
        {"Initialization_3_3", build_Initialization_3_3, "Picture letters", "Lesson 3"},
        {"Initialization_4_3", build_Initialization_4_3, "Picture letters B-P", "Lesson 4"},
        {"InItialization_6_2", build_InItialization_6_2, "Type V-Z", "Lesson 6"},
        {"Initialization_6_4", build_Initialization_6_4, "Crossword", "Lesson 6"},
        {"Initialization2_AtoZ", build_Initialization2_AtoZ, "Type in order", "A to Z"},
        {"Initialization_1_3_AtoZ", build_Initialization_1_3_AtoZ, "Type 4 times", "A to Z"},
        {"Initialization_3_1_AtoZ", build_Initialization_3_1_AtoZ, "Middle letter A-Z", "A to Z"},
        {"Initialization_3_3_AtoZ", build_Initialization_3_3_AtoZ, "Picture letters A-Z", "A to Z"},
        // Letter arranging by drag and drop
        {"DropGame", build_DropGame, "Arrange A-H", "Lesson 2"},
        {"DropGame_AtoZ", build_DropGame_AtoZ, "Arrange A-Z", "A to Z"},
        // Account: the start-up checks, login and the child's profile
        {"start", build_start, "", ""},
        {"login", build_login, "", ""},
        {"register", build_register, "Profile", "Account"},
        // Shell screens
        {"information", build_information, "Information", "Information"},
        // Songs and videos: the song player, videos, the child's voice, recordings, screenshots
        {"songs", build_songs, "Songs", "Songs and videos"},
        {"videos", build_videos, "Videos", "Songs and videos"},
        {"voice", build_voice, "My voice", "Songs and videos"},
        {"recording", build_recording, "Record", "Songs and videos"},
        {"screenshot", build_screenshot, "Screenshot", "Songs and videos"},
    };
}

}  // namespace quorin::app
