#pragma once
// The engine services the account components use: preferences, HTTP, the device's clock,
// network, permissions, date texts and identifier. Installed once per engine, by the app at
// start and by tests; the driver's prefs, now and network commands reach the same ones.
#include <filesystem>
#include <string>

#include "platform/net/http_client.h"

namespace quorin {
class Engine;
class Preferences;
class DeviceClock;
class NetworkStatus;
class Permissions;
class DateTextFormat;
}  // namespace quorin

namespace quorin::account {

struct AccountSetup {
    std::filesystem::path data_dir;  // preferences file and the device-id fallback
    HttpClientOptions http = {};
    std::string locale;              // date texts; "" takes the device's settings
};

// Adds the services and the two frame systems: the HTTP client polled once per frame, and the
// device clock running on with the loop's time.
void install_services(Engine& engine, const AccountSetup& setup);

// "tw" or "cn" into the global flag "APPLanguageTW"; anything else is logged and taken as TW.
void set_edition(Engine& engine, const std::string& edition);

// Installed services; the first two throw EngineError when install_services has not run.
Preferences& preferences(Engine& engine);
HttpClient& http_client(Engine& engine);
DeviceClock& device_clock(Engine& engine);
NetworkStatus& network_status(Engine& engine);
Permissions& permissions(Engine& engine);
const DateTextFormat& date_text_format(Engine& engine);
// The device's unique identifier text (never a secret).
const std::string& device_identifier(Engine& engine);

}  // namespace quorin::account
