// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the account components need of the engine beyond the platform's own services
// (preferences, HTTP client, device): the client identifier check and the edition.
#include <string>

#include "platform/device/device_services.h"
#include "platform/net/net_services.h"
#include "platform/store/store_services.h"

namespace quorin {
class Engine;
}

namespace quorin::account {

// Checks the account settings (a client identifier the service accepts); run after the
// preferences, the HTTP client and the device services are installed.
void install_services(Engine& engine);

// "tw" or "cn" into the global flag "APPLanguageTW"; anything else is logged and taken as TW.
void set_edition(Engine& engine, const std::string& edition);

}  // namespace quorin::account
