// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/compose_keys.h"

#include <xkbcommon/xkbcommon-compose.h>

#include <algorithm>

namespace quorin::sdl {

// Runs each pressed key through an xkbcommon compose state and reports whether the key's own text
// is to be dropped and what a finished sequence typed. The constructor makes only the context;
// load_locale or load_text compiles a table and passes it to take, which builds the state that
// feed advances.
ComposeKeys::ComposeKeys() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

ComposeKeys::~ComposeKeys() {
    if (state_) xkb_compose_state_unref(state_);
    if (context_) xkb_context_unref(context_);
}

bool ComposeKeys::take(xkb_compose_table* table) {
    if (!table) return false;
    // A null table has already returned, so a failed compile leaves the earlier table in use.
    if (state_) xkb_compose_state_unref(state_);
    state_ = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
    xkb_compose_table_unref(table);  // the state keeps it
    return state_ != nullptr;
}

bool ComposeKeys::load_locale(const std::string& locale) {
    if (!context_) return false;
    return take(xkb_compose_table_new_from_locale(context_, locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
}

bool ComposeKeys::load_text(const std::string& table, const std::string& locale) {
    if (!context_) return false;
    return take(xkb_compose_table_new_from_buffer(context_, table.data(), table.size(), locale.c_str(),
                                                  XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS));
}

ComposeKeys::Result ComposeKeys::feed(std::uint32_t keysym) {
    Result r;
    // Modifier keysyms are ignored by the state, so pressing Shift in mid-sequence does not break
    // it.
    if (!state_ || xkb_compose_state_feed(state_, keysym) == XKB_COMPOSE_FEED_IGNORED) return r;
    switch (xkb_compose_state_get_status(state_)) {
        case XKB_COMPOSE_NOTHING: break;
        case XKB_COMPOSE_COMPOSING: r.swallow = true; break;
        case XKB_COMPOSE_COMPOSED: {
            r.swallow = true;
            char buf[64];
            int n = xkb_compose_state_get_utf8(state_, buf, sizeof buf);
            // n is the length the whole text needs, which can exceed the buffer; at most 63 bytes
            // are copied, leaving out the terminator.
            if (n > 0) r.text.assign(buf, static_cast<std::size_t>(std::min<int>(n, sizeof buf - 1)));
            xkb_compose_state_reset(state_);
            break;
        }
        case XKB_COMPOSE_CANCELLED:  // a key that breaks a sequence types nothing, as in other programs
            r.swallow = true;
            xkb_compose_state_reset(state_);
            break;
    }
    return r;
}

}  // namespace quorin::sdl
