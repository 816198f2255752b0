// SPDX-License-Identifier: Apache-2.0
#include "account/account_services.h"

#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/fsm/variables.h"

namespace quorin::account {

namespace {
bool is_client_identifier(const std::string& id) {
    if (id.size() != 13) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

void install_services(Engine& engine) {
    // Unset is a build for a service that takes any client (the local one): nothing to say.
    const std::string id = setting("QUORIN_CLIENT_ID");
    if (!id.empty() && !is_client_identifier(id))
        engine.log().write("account: QUORIN_CLIENT_ID is not 13 lowercase hexadecimal characters; the service may refuse");
}

void set_edition(Engine& engine, const std::string& edition) {
    if (edition != "tw" && edition != "cn")
        engine.log().write("unknown edition \"" + edition + "\"; using tw");
    // Comparing with "cn" rather than "tw" makes an unknown name set the flag to true, as the log
    // line says.
    global_variables(engine).set("APPLanguageTW", edition != "cn");
}

}  // namespace quorin::account
