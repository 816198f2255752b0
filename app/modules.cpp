// SPDX-License-Identifier: Apache-2.0
#include "app/modules.h"

#include "account/account_services.h"
#include "frame/answer_sign.h"
#include "frame/judgement.h"
#include "media/media_services.h"
#include "platform/audio/microphone.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/device/device_services.h"
#include "platform/net/net_services.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_microphone.h"
#include "platform/store/store_services.h"
#include "platform/testing/harness.h"
#include "platform/ui/collider2d.h"
#include "progress/progress_recorder.h"

namespace quorin::app {

namespace fs = std::filesystem;

// Assembles the modules an engine starts with, turning the options into concrete services on the
// way. The window and the driver share one list and differ in the front end at its head, in
// whether desktop services are real, and in the offscreen screen the driver appends. Position
// matters: an entry may use what earlier ones installed, as the progress listener does with the
// judgements and the edition with the account services.
ModuleList modules(const Options& options, Module front_end) {
    // default_data_dir() also creates its folder, so it is called only when no folder was given.
    const fs::path data_dir = options.data_dir.empty() ? default_data_dir() : fs::path(options.data_dir);
    const std::string edition = options.edition.empty() ? setting("QUORIN_DEFAULT_EDITION") : options.edition;
    // The window hears the microphone and shares with the desktop; headless runs have neither.
    const bool desktop = !options.drive;
    // With --drive, `desktop` is false: media gets false and the microphone module a null device.
    // The lambdas copy data_dir and edition because they run after this function has returned.
    return {
        std::move(front_end),
        overlaps_2d_module(),
        {.name = "data folder",
         .install = [data_dir](Engine& e) { e.services().get<Application>().set_data_dir(data_dir); }},
        {.name = "preferences", .install = [data_dir](Engine& e) { install_preferences(e, data_dir); }},
        http_module(),
        device_module({data_dir, ""}),
        {.name = "account", .install = account::install_services},
        media::module(desktop),
        microphone_module(desktop ? std::make_shared<sdl::SdlMicrophone>() : nullptr),
        frame::judgement_module(),
        frame::answer_sign_module(),
        progress::module(data_dir),
        {.name = "answers into progress",
         .install =
             [](Engine& engine) {
                 // The listener outlives this install call, so it captures a copy of the pointer;
                 // the engine must stay in place as long as the listener is registered.
                 Engine* e = &engine;
                 frame::judgements(engine).add(
                     [e](const frame::Judgement& j) {
                         // The verdict is stored by its name as text, not as the enum's number.
                         progress::record(*e, {j.exercise, j.family, j.asked, j.given,
                                               std::string(frame::verdict_name(j.verdict)), j.seconds});
                     },
                     "progress");
             }},
        {.name = "edition", .install = [edition](Engine& e) { account::set_edition(e, edition); }},
    };
}

// This front end has a name and no install step, since the window has already been made around the
// engine.
ModuleList window_modules(const Options& options) { return modules(options, {.name = "window"}); }

ModuleList driver_modules(const Options& options) {
    ModuleList list = modules(options, headless_front_end());
    // Last: its screen takes over the headless one's settings, and its frames are drawn once
    // everything else in the frame has moved.
    list.push_back(sdl::OffscreenScreen::module());
    return list;
}

}  // namespace quorin::app
