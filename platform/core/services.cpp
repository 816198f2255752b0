// SPDX-License-Identifier: Apache-2.0
#include "platform/core/services.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/engine_error.h"

namespace quorin {

// Turns type information into readable text, keeping the raw name when demangling fails, and uses
// that text in the error for a service that is not installed.
std::string type_name(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Services::missing(const std::type_info& type) {
    throw EngineError("no " + type_name(type) + " service installed");
}

}  // namespace quorin
