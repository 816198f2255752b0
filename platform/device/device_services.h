// SPDX-License-Identifier: Apache-2.0
#pragma once
// The device's services in the engine: its clock, network status and interfaces, permissions,
// operating-system text, date texts and identifier.
#include <filesystem>
#include <string>

#include "platform/core/module.h"

namespace quorin {
class Engine;
class DeviceClock;
class NetworkStatus;
class Permissions;
class DateTextFormat;

struct DeviceSetup {
    std::filesystem::path data_dir;  // the device-id fallback
    std::string locale;              // date texts; "" takes the device's settings
};

// The services, and the frame system that runs the device clock on with the loop's time.
Module device_module(DeviceSetup setup);

// Installed services; each throws EngineError when the engine was started without device_module.
DeviceClock& device_clock(Engine& engine);
NetworkStatus& network_status(Engine& engine);
Permissions& permissions(Engine& engine);
const DateTextFormat& date_text_format(Engine& engine);
// The device's unique identifier text (never a secret).
const std::string& device_identifier(Engine& engine);

}  // namespace quorin
