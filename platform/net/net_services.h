// SPDX-License-Identifier: Apache-2.0
#pragma once
// The HTTP client as an engine service, polled once per frame.
#include "platform/core/module.h"
#include "platform/net/http_client.h"

namespace quorin {
class Engine;

// The client and the frame system that moves its transfers on; on a lockstep clock it settles
// them, so each frame sees the replies of every request started before it. The client writes to
// the engine's log unless `options.log` says otherwise.
Module http_module(HttpClientOptions options = {});
// Throws EngineError when the engine was started without http_module.
HttpClient& http_client(Engine& engine);

}  // namespace quorin
