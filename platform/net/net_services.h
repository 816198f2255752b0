#pragma once
// The HTTP client as an engine service, polled once per frame.
#include "platform/net/http_client.h"

namespace quorin {
class Engine;

// Adds the client and the frame system that moves its transfers on; on a lockstep clock it
// settles them, so each frame sees the replies of every request started before it. The client
// writes to the engine's log unless `options.log` says otherwise.
void install_http_client(Engine& engine, HttpClientOptions options = {});
// Throws EngineError when install_http_client has not run.
HttpClient& http_client(Engine& engine);

}  // namespace quorin
