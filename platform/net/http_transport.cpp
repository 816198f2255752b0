// SPDX-License-Identifier: Apache-2.0
#include "platform/net/http_transport.h"

#include "platform/core/module_loader.h"

namespace quorin {
namespace {

// Loads the network module through the core module loader and keeps the outcome, backend or error
// text, in one function-local static. Both accessors read that static, so asking for the error
// first also triggers the load.
constexpr char entry[] = "quorin_curl_backend";

const LoadedModule<NetBackend>& loaded() {
    static const LoadedModule<NetBackend> once(net_module_path(), entry, "network");
    return once;
}

}  // namespace

std::string net_module_path() { return module_path("QUORIN_CURL_MODULE", "libquorin_curl.so"); }

NetBackend* load_net_backend(const std::string& path, std::string& error) {
    return load_module_backend<NetBackend>(path, entry, "network", error);
}

NetBackend* net_backend() { return loaded().backend; }
std::string net_backend_error() { return loaded().error; }

}  // namespace quorin
