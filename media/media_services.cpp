// SPDX-License-Identifier: Apache-2.0
#include "media/media_services.h"

#include <chrono>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/testing/driver_extension.h"

namespace quorin::media {

// Keeps one MediaServices record among the engine's services and gives the media components their
// file paths and their way to share. The share sheet is chosen when the module is installed; the
// default one records its requests, and the driver commands read them back. A component saves
// under the path from data_file and passes that path to share_file.
MediaServices& media_services(Engine& engine) {
    MediaServices& s = engine.services().state<MediaServices>();
    // Filled only when empty, so a clock that a test has put here stays in place.
    if (!s.clock_ns)
        s.clock_ns = [] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    return s;
}

Module module(bool desktop_share) {
    auto shares = driver_command("shares", 0, 0, [seen = std::size_t{0}](Engine& e, const DriverArgs&) mutable {
        auto* sheet = dynamic_cast<RecordingShareSheet*>(media_services(e).share_sheet.get());
        // Refused outright, since a desktop sheet has no request list to read; `opened` gives an
        // empty list in the same case.
        if (!sheet) throw DriverError("the share sheet of this run is the desktop's");
        nlohmann::json shared = nlohmann::json::array();
        const auto& requests = sheet->requests();
        // The counter lives in the lambda and survives between calls. After three requests the
        // first call lists 0 to 2 and leaves it at 3, so a fourth request is all the next call
        // shows.
        for (; seen < requests.size(); ++seen) shared.push_back(requests[seen].files);
        return nlohmann::json{{"shared", shared}};
    });
    // What the app asked of the platform since the last call: this module is the one that sees
    // the share sheet beside the application and the screen.
    auto opened = driver_command("opened", 0, 0, [urls = std::size_t{0}, shares = std::size_t{0}](
                                                     Engine& e, const DriverArgs&) mutable {
        nlohmann::json value;
        const Application& app = e.services().get<Application>();
        const auto& opened = app.opened_urls();
        value["urls"] = nlohmann::json::array();
        for (; urls < opened.size(); ++urls) value["urls"].push_back(opened[urls]);
        value["quit"] = app.quit_requested();
        const int sleep = e.services().get<Screen>().sleep_timeout();
        // The two special settings go out as words, so a script cannot mistake them for a timeout;
        // other values stay numbers.
        value["sleep"] = sleep == Screen::kNeverSleep ? nlohmann::json("never")
                         : sleep == Screen::kSystemSetting ? nlohmann::json("system")
                                                          : nlohmann::json(sleep);
        value["shares"] = nlohmann::json::array();
        // Counts apart from the `shares` command, so reading through one does not use up the
        // other's files.
        if (auto* sheet = dynamic_cast<RecordingShareSheet*>(media_services(e).share_sheet.get()))
            for (const auto& requests = sheet->requests(); shares < requests.size(); ++shares)
                value["shares"].push_back(requests[shares].files);
        return nlohmann::json{{"value", value}};
    });
    return {.name = "media",
            .install =
                [desktop_share](Engine& e) {
                    // Replaces the recording sheet, after which the casts in both commands give
                    // null.
                    if (desktop_share) media_services(e).share_sheet = std::make_shared<DesktopShareSheet>();
                },
            .commands = {shares, opened}};
}

std::string data_file(Engine& engine, const std::string& name) {
    const std::filesystem::path& dir = engine.services().get<Application>().data_dir();
    // The empty result is the caller's sign to stop; JPGReplayCam::take then asks for no
    // screenshot.
    if (dir.empty()) {
        engine.log().write("no data directory: " + name + " cannot be saved");
        return {};
    }
    // On a first start nothing has made the data directory yet.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error_code overload reports failure without throwing. It is logged, and the path is
    // still returned.
    if (ec) engine.log().write("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir.string() + "/" + name;
}

void share_file(Engine& engine, const std::string& path) {
    ShareSheet& sheet = *media_services(engine).share_sheet;
    if (!sheet.share({path})) engine.log().write("cannot share " + path + ": " + sheet.error());
}

}  // namespace quorin::media
