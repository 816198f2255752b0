/*
 * Adds a command that reports share requests recorded by the headless share sheet, and refuses
 * with a DriverError when another kind of sheet is in use.
 */
#include "media/driver_commands.h"

#include "media/media_services.h"
#include "platform/testing/driver.h"

namespace quorin::media {

void add_driver_commands(Driver& driver) {
    // seen lives in the closure between calls: after three requests the first call lists three,
    // and after two more the next lists two.
    driver.add("shares", 0, 0, [seen = std::size_t{0}](Driver& d, const Driver::Args&) mutable {
        auto* sheet = dynamic_cast<RecordingShareSheet*>(media_services(d.engine()).share_sheet.get());
        if (!sheet) throw DriverError("the share sheet of this run is the desktop's");
        nlohmann::json shared = nlohmann::json::array();
        const auto& requests = sheet->requests();
        for (; seen < requests.size(); ++seen) shared.push_back(requests[seen].files);
        return nlohmann::json{{"ok", true}, {"shared", shared}};
    });
}

}  // namespace quorin::media
