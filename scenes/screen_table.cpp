// SPDX-License-Identifier: Apache-2.0
#include "scenes/screen_table.h"

#include "scenes/account_scenes.h"
#include "scenes/information_scene.h"
#include "scenes/media_scenes.h"
#include "scenes/progress_scene.h"

namespace quorin::scenes {

namespace {
// Ties each screen's name to the function that builds its scene and to its place in the menu.
// screen_table hands out the whole array as a span and find_screen scans it by name, so both give
// views into the same constant storage, which lasts for the whole run. Rows that set no place,
// such as start and login, keep the default hidden and an empty label.
const ScreenRow kScreens[] = {
    // Account: the start-up checks, login and the child's profile
    {.name = "start", .build = build_start},
    {.name = "login", .build = build_login},
    {.name = "register", .build = build_register, .place = ScreenRow::grown_ups, .menu_label = "Profile"},
    // Shell screens
    {.name = "information", .build = build_information, .place = ScreenRow::grown_ups, .menu_label = "Information"},
    {.name = "progress", .build = build_progress},
    // Songs and videos: the song player, videos, the child's voice, recordings, screenshots
    {.name = "songs", .build = build_songs, .place = ScreenRow::menu_card, .menu_label = "Songs"},
    {.name = "videos", .build = build_videos, .place = ScreenRow::menu_card, .menu_label = "Videos"},
    {.name = "voice", .build = build_voice, .place = ScreenRow::menu_card, .menu_label = "My voice"},
    {.name = "recording", .build = build_recording, .place = ScreenRow::menu_card, .menu_label = "Record"},
    {.name = "screenshot", .build = build_screenshot, .place = ScreenRow::menu_card, .menu_label = "Screenshot"},
};
}  // namespace

std::span<const ScreenRow> screen_table() { return kScreens; }

const ScreenRow* find_screen(std::string_view name) {
    // The match is exact and case-sensitive, and the first row wins, so a second row with the same
    // name would not be found here.
    for (const ScreenRow& s : kScreens)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace quorin::scenes
