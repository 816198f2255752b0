// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <stdexcept>
#include <string>

namespace quorin {

// Thrown by lookups of missing objects, children or components. The engine catches it at every
// entry it dispatches and logs it, so one failing operation never stops the scene.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorin
