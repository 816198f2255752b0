#include "account/account_services.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/device/date_text.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_id.h"
#include "platform/device/network.h"
#include "platform/device/permissions.h"
#include "platform/fsm/variables.h"
#include "platform/store/preferences.h"

namespace quorin::account {

namespace {
struct DeviceIdentity {
    std::string id;
};

bool is_client_identifier(const std::string& id) {
    if (id.size() != 13) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

void install_services(Engine& engine, const AccountSetup& setup) {
    Services& s = engine.services();
    Log& log = engine.log();
    s.set(std::make_shared<Preferences>(setup.data_dir, [&log](std::string line) { log.write(std::move(line)); }));
    s.set(std::make_shared<DeviceIdentity>(DeviceIdentity{device_unique_identifier(setup.data_dir)}));
    s.set(std::make_shared<DateTextFormat>(setup.locale));
    s.set(std::make_shared<HttpClient>(setup.http));
    s.get<DeviceClock>();
    s.get<NetworkStatus>();
    s.get<Permissions>();
    engine.add_frame_system("http", [](Engine& e) { http_client(e).poll(); });
    // Whole ticks of the loop's total time, so that 1/60 s frames add up without drift.
    auto loop_ticks = [](const Engine& e) {
        return static_cast<std::int64_t>(std::llround(e.clock().time() * ticks_per_second));
    };
    engine.add_frame_system("device clock", [loop_ticks, last = loop_ticks(engine)](Engine& e) mutable {
        const std::int64_t total = loop_ticks(e);
        device_clock(e).advance(static_cast<double>(total - last) / ticks_per_second);
        last = total;
    });
    if (!is_client_identifier(setting("QUORIN_CLIENT_ID")))
        log.write("account: QUORIN_CLIENT_ID is not 13 lowercase hexadecimal characters; the service may refuse");
}

void set_edition(Engine& engine, const std::string& edition) {
    if (edition != "tw" && edition != "cn")
        engine.log().write("unknown edition \"" + edition + "\"; using tw");
    global_variables(engine).set("APPLanguageTW", edition != "cn");
}

Preferences& preferences(Engine& engine) {
    if (Preferences* p = engine.services().find<Preferences>()) return *p;
    throw EngineError("no preferences store installed");
}

HttpClient& http_client(Engine& engine) {
    if (HttpClient* c = engine.services().find<HttpClient>()) return *c;
    throw EngineError("no HTTP client installed");
}

DeviceClock& device_clock(Engine& engine) { return engine.services().get<DeviceClock>(); }
NetworkStatus& network_status(Engine& engine) { return engine.services().get<NetworkStatus>(); }
Permissions& permissions(Engine& engine) { return engine.services().get<Permissions>(); }
const DateTextFormat& date_text_format(Engine& engine) { return engine.services().get<DateTextFormat>(); }

const std::string& device_identifier(Engine& engine) {
    if (DeviceIdentity* d = engine.services().find<DeviceIdentity>()) return d->id;
    throw EngineError("no device identifier installed");
}

}  // namespace quorin::account
