// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

struct xkb_context;
struct xkb_compose_table;
struct xkb_compose_state;

namespace quorin::sdl {

// Dead keys and Compose sequences of typed text (´ then e gives é). The window reads the
// locale's Compose table only when a text field first takes the focus: parsing it at window
// creation cost a noticeable part of start-up.
class ComposeKeys {
public:
    ComposeKeys();
    ~ComposeKeys();
    ComposeKeys(const ComposeKeys&) = delete;
    ComposeKeys& operator=(const ComposeKeys&) = delete;

    // The table of the locale (or the user's own Compose file); false when there is none.
    bool load_locale(const std::string& locale);
    // A table given as text, in the Compose file format.
    bool load_text(const std::string& table, const std::string& locale = "C");
    bool loaded() const { return state_ != nullptr; }

    struct Result {
        bool swallow = false;  // the key's own text is part of a sequence: drop it
        std::string text;      // what a finished sequence typed
    };
    // One pressed key, as an X keysym. Without a table every key passes as it is.
    Result feed(std::uint32_t keysym);

private:
    bool take(xkb_compose_table* table);

    xkb_context* context_ = nullptr;
    xkb_compose_state* state_ = nullptr;
};

}  // namespace quorin::sdl
