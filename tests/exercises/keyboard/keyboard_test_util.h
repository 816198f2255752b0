// SPDX-License-Identifier: Apache-2.0
#pragma once
// Shared by the keyboard exercise tests: the state of a blank, played sounds, bad entries.
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace keyboard_test {

using quorin::Harness;

inline std::string letter(int code) { return std::string(1, static_cast<char>(code)); }

// Neither its input field nor its event trigger is enabled.
inline bool locked(Harness& h, const std::string& ref) {
    auto& o = h.object(ref);
    return !o.require<quorin::InputField>().enabled() && !o.require<quorin::EventTrigger>().enabled();
}
inline bool editable(Harness& h, const std::string& ref) {
    auto& o = h.object(ref);
    return o.require<quorin::InputField>().enabled() && o.require<quorin::EventTrigger>().enabled();
}

// What the blank's child "Text" shows.
inline const std::string& shown(Harness& h, const std::string& blank) {
    return h.object(blank).child("Text").require<quorin::Text>().text();
}

inline std::vector<std::string> played(Harness& h) {
    std::vector<std::string> out;
    for (auto& p : quorin::audio(h.engine()).take_played()) out.push_back(p.object);
    return out;
}

inline int keyboard_requests(Harness& h) {
    auto& app = h.engine().services().get<quorin::Application>();
    int n = 0;
    for (const auto& url : app.opened_urls()) n += url == quorin::frame::kTouchKeyboardUrl;
    return n;
}

// Entries that must never count for a one-letter answer `a` (a capital or small letter).
inline std::vector<std::string> wrong_entries_for(const std::string& a) {
    const char c = a.at(0);
    const std::string other(1, static_cast<char>(c >= 'a' ? c - 32 : c + 32));
    return {other,           a + " ",         " " + a,          a + a,          "",
            a + "\n",        a + "\xCC\x81",  "\xF0\x9F\x90\xB0", "\xE5\x85\x94", "\xEF\xBC\xA1",
            std::string(20000, c)};
}

}  // namespace keyboard_test
