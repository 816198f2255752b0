#include "media/media_services.h"

#include <chrono>

#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace quorin::media {

MediaServices& media_services(Engine& engine) {
    MediaServices& s = engine.services().get<MediaServices>();
    if (!s.clock_ns)
        s.clock_ns = [] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    return s;
}

void install_services(Engine& engine, const std::filesystem::path& data_dir, bool desktop_share) {
    MediaServices& s = media_services(engine);
    if (desktop_share) s.share_sheet = std::make_shared<DesktopShareSheet>();
    Application& app = engine.services().get<Application>();
    if (app.data_dir().empty() && !data_dir.empty()) app.set_data_dir(data_dir);
}

std::string data_file(Engine& engine, const std::string& name) {
    const std::filesystem::path& dir = engine.services().get<Application>().data_dir();
    if (dir.empty()) {
        engine.log().write("no data directory: " + name + " cannot be saved");
        return {};
    }
    // On a first start nothing has made the data directory yet.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) engine.log().write("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir.string() + "/" + name;
}

void share_file(Engine& engine, const std::string& path) {
    ShareSheet& sheet = *media_services(engine).share_sheet;
    if (!sheet.share({path})) engine.log().write("cannot share " + path + ": " + sheet.error());
}

}  // namespace quorin::media
