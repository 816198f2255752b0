// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace quorin::frame {

// Shows and hides the Windows touch keyboard. Elsewhere the program and the window library are
// missing: every failure is caught and logged and the exercise goes on. The app's own on-screen
// keyboard shows and hides with it.
class showkeyboard : public Component {
public:
    QUORIN_COMPONENT(showkeyboard)

    using WindowHandle = std::intptr_t;

    void ShowTouchKeyboard();
    void HideTouchKeyboard();

    // Starts the program without a shell; returns its process id. Throws when it cannot start.
    static long ExternalCall(const std::string& filename, const std::string& arguments, bool hideWindow);
    // Bound to the window library's functions; throw where that library does not exist.
    static WindowHandle FindWindow(const char* sClassName, const char* sAppName);
    static bool PostMessage(WindowHandle hWnd, std::uint32_t Msg, std::int32_t wParam, std::int32_t lParam);

    static constexpr const char* kProgram = "C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\tabtip.exe";
    static constexpr std::uint32_t WM_SYSCOMMAND = 274;
    static constexpr std::int32_t SC_CLOSE = 61536;

    void describe(Members& m) override;
};

// A component whose one operation asks for the on-screen keyboard.
class keyboard : public Component {
public:
    QUORIN_COMPONENT(keyboard)
    void ShowShow();
    void describe(Members& m) override;
};

}  // namespace quorin::frame
