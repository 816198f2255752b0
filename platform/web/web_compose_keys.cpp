// SPDX-License-Identifier: Apache-2.0
// ComposeKeys in the browser build: the browser composes dead keys and input-method text
// itself and hands SDL the finished text, so there is no table to read and every key passes.
#include "platform/sdl/compose_keys.h"

namespace quorin::sdl {

ComposeKeys::ComposeKeys() = default;
ComposeKeys::~ComposeKeys() = default;
// There is no xkb context here, so no table is ever taken.
bool ComposeKeys::take(xkb_compose_table*) { return context_ != nullptr; }
bool ComposeKeys::load_locale(const std::string&) { return false; }
bool ComposeKeys::load_text(const std::string&, const std::string&) { return false; }
ComposeKeys::Result ComposeKeys::feed(std::uint32_t) { return {}; }

}  // namespace quorin::sdl
