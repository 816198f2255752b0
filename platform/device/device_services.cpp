// SPDX-License-Identifier: Apache-2.0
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
struct DeviceIdentity {
    std::string id;
};

// Whole ticks of the loop's total time, so that 1/60 s frames add up without drift.
std::int64_t loop_ticks(const Engine& e) { return static_cast<std::int64_t>(std::llround(e.clock().time() * ticks_per_second)); }

struct ClockFollow {
    std::int64_t last = 0;  // loop ticks the device clock has been moved on to
};

void install_device_services(Engine& engine, const DeviceSetup& setup) {
    Services& s = engine.services();
    s.set(std::make_shared<DeviceIdentity>(DeviceIdentity{device_unique_identifier(setup.data_dir)}));
    s.set(std::make_shared<DateTextFormat>(setup.locale));
    s.set(std::make_shared<DeviceClock>());
    s.set(std::make_shared<NetworkStatus>());
    s.set(std::make_shared<NetworkInterfaces>());
    s.set(std::make_shared<OperatingSystem>());
    s.set(std::make_shared<Permissions>());
    s.set(std::make_shared<ClockFollow>(ClockFollow{loop_ticks(engine)}));
}
}  // namespace

Module device_module(DeviceSetup setup) {
    return {.name = "device",
            .install = [setup](Engine& e) { install_device_services(e, setup); },
            .systems = {{"device clock", [](Engine& e) {
                             ClockFollow& follow = e.services().get<ClockFollow>();
                             const std::int64_t total = loop_ticks(e);
                             device_clock(e).advance(static_cast<double>(total - follow.last) / ticks_per_second);
                             follow.last = total;
                         }}}};
}

DeviceClock& device_clock(Engine& engine) { return engine.services().get<DeviceClock>(); }
NetworkStatus& network_status(Engine& engine) { return engine.services().get<NetworkStatus>(); }
Permissions& permissions(Engine& engine) { return engine.services().get<Permissions>(); }
const DateTextFormat& date_text_format(Engine& engine) { return engine.services().get<DateTextFormat>(); }
const std::string& device_identifier(Engine& engine) { return engine.services().get<DeviceIdentity>().id; }

}  // namespace quorin
