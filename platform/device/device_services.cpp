/*
 * Installs the device services in the engine and keeps the device clock in step with the engine's
 * loop. install_device_services has to run first, because the accessors at the end only look up by
 * type what it stored. From then on a frame system converts the loop's total time to whole ticks
 * and advances the clock by the ticks gained since its previous run.
 */
#include "platform/device/device_services.h"

#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/device/date_text.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_id.h"
#include "platform/device/network.h"
#include "platform/device/network_interfaces.h"
#include "platform/device/os_text.h"
#include "platform/device/permissions.h"

namespace quorin {

namespace {
// Wraps the identifier in a type of its own, because services are looked up by type.
struct DeviceIdentity {
    std::string id;
};
}  // namespace

void install_device_services(Engine& engine, const DeviceSetup& setup) {
    Services& s = engine.services();
    s.set(std::make_shared<DeviceIdentity>(DeviceIdentity{device_unique_identifier(setup.data_dir)}));
    s.set(std::make_shared<DateTextFormat>(setup.locale));
    s.set(std::make_shared<DeviceClock>());
    s.set(std::make_shared<NetworkStatus>());
    s.set(std::make_shared<NetworkInterfaces>());
    s.set(std::make_shared<OperatingSystem>());
    s.set(std::make_shared<Permissions>());
    // Whole ticks of the loop's total time, so that 1/60 s frames add up without drift.
    auto loop_ticks = [](const Engine& e) {
        return static_cast<std::int64_t>(std::llround(e.clock().time() * ticks_per_second));
    };
    // last starts at the ticks already elapsed, so time before installation is not added to the
    // clock. Each frame adds the difference of two rounded totals, so a frame that rounds short is
    // made up by a later one.
    engine.add_frame_system("device clock", [loop_ticks, last = loop_ticks(engine)](Engine& e) mutable {
        const std::int64_t total = loop_ticks(e);
        device_clock(e).advance(static_cast<double>(total - last) / ticks_per_second);
        last = total;
    });
}

DeviceClock& device_clock(Engine& engine) { return engine.services().get<DeviceClock>(); }
NetworkStatus& network_status(Engine& engine) { return engine.services().get<NetworkStatus>(); }
Permissions& permissions(Engine& engine) { return engine.services().get<Permissions>(); }
const DateTextFormat& date_text_format(Engine& engine) { return engine.services().get<DateTextFormat>(); }
const std::string& device_identifier(Engine& engine) { return engine.services().get<DeviceIdentity>().id; }

}  // namespace quorin
