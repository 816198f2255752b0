#include "app/scene_list.h"

#include "scenes/account_scenes.h"
#include "scenes/exercise_table.h"
#include "scenes/information_scene.h"
#include "scenes/media_scenes.h"
#include "scenes/menu_scene.h"
#include "scenes/progress_scene.h"

namespace quorin::app {

std::vector<SceneEntry> build_list() {
    using namespace scenes;
    // {scene name, builder, menu label, menu section}
    std::vector<SceneEntry> list{{"menu", build_menu, "", ""}};
    for (const frame::Exercise& e : exercise_table())
        list.push_back({std::string(e.scene), e.build, std::string(e.menu_label), std::string(e.lesson)});
    list.insert(list.end(), {
        // Account: the start-up checks, login and the child's profile
        {"start", build_start, "", ""},
        {"login", build_login, "", ""},
        {"register", build_register, "Profile", "Account"},
        // Shell screens
        {"information", build_information, "Information", "Information"},
        {"progress", build_progress, "", ""},
        // Songs and videos: the song player, videos, the child's voice, recordings, screenshots
        {"songs", build_songs, "Songs", "Songs and videos"},
        {"videos", build_videos, "Videos", "Songs and videos"},
        {"voice", build_voice, "My voice", "Songs and videos"},
        {"recording", build_recording, "Record", "Songs and videos"},
        {"screenshot", build_screenshot, "Screenshot", "Songs and videos"},
    });
    return list;
}

}  // namespace quorin::app
