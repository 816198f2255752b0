// SPDX-License-Identifier: Apache-2.0
#include "platform/net/net_services.h"

#include "platform/core/engine.h"

namespace quorin {

// Installs one HttpClient as an engine service and moves it on from a frame system, which finds it
// again through http_client. Installing must therefore come before the first frame.
Module http_module(HttpClientOptions options) {
    return {.name = "http",
            .install =
                [options](Engine& engine) mutable {
                    // The logger holds the engine by reference, so it must not be called after the
                    // engine is gone.
                    if (!options.log) options.log = [&engine](const std::string& line) { engine.log().write(line); };
                    engine.services().set(std::make_shared<HttpClient>(options));
                },
            .systems = {{"http", [](Engine& e) {
                             HttpClient& client = http_client(e);
                             if (e.clock().lockstep()) client.settle();
                             else client.poll();
                         }}}};
}

HttpClient& http_client(Engine& engine) { return engine.services().get<HttpClient>(); }

}  // namespace quorin
