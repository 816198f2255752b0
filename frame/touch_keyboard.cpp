// SPDX-License-Identifier: Apache-2.0
#include "frame/touch_keyboard.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/core/engine.h"
#include "platform/ui/on_screen_keyboard.h"

// Asks for two keyboards at once: the Windows one, by starting a program or posting a window
// message, and the app's own. The system calls report failure by throwing, and ShowTouchKeyboard
// and HideTouchKeyboard turn that into a log line before going on to the app's keyboard. The
// keyboard component calls request_touch_keyboard instead.
extern char** environ;

namespace quorin::frame {

long showkeyboard::ExternalCall(const std::string& filename, const std::string& arguments, bool hideWindow) {
    // The arguments are one word here; nothing goes through a shell.
    std::vector<char*> argv{const_cast<char*>(filename.c_str())};
    if (!arguments.empty()) argv.push_back(const_cast<char*>(arguments.c_str()));
    // posix_spawn reads argv up to this null pointer. The entries point into the caller's strings,
    // which stay alive until the call returns.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (hideWindow) {
        // Descriptors 1 and 2 are the child's output and error streams; the app's own are
        // untouched.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    int rc = posix_spawn(&pid, filename.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so the text comes from rc and not from errno.
    if (rc != 0) throw std::runtime_error("cannot start " + filename + ": " + std::strerror(rc));
    return pid;
}

showkeyboard::WindowHandle showkeyboard::FindWindow(const char*, const char*) {
    throw std::runtime_error("the window library user32 is not available on this platform");
}

bool showkeyboard::PostMessage(WindowHandle, std::uint32_t, std::int32_t, std::int32_t) {
    throw std::runtime_error("the window library user32 is not available on this platform");
}

void showkeyboard::ShowTouchKeyboard() {
    try {
        ExternalCall(kProgram, "", false);
    } catch (const std::exception& e) {
        engine().log().write(e.what());
    }
    // Stands outside the try block, so the app's keyboard is asked for even when the program could
    // not start.
    show_on_screen_keyboard(engine());
}

void showkeyboard::HideTouchKeyboard() {
    try {
        // FindWindow throws here, so control goes straight to the log line and PostMessage is not
        // reached.
        WindowHandle touchhWnd = FindWindow("IPTip_Main_Window", nullptr);
        PostMessage(touchhWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } catch (const std::exception& e) {
        engine().log().write(e.what());
    }
    hide_on_screen_keyboard(engine());
}

void showkeyboard::describe(Members& m) {
    m.operation("ShowTouchKeyboard", [this] { ShowTouchKeyboard(); });
    m.operation("HideTouchKeyboard", [this] { HideTouchKeyboard(); });
}

void keyboard::ShowShow() { request_touch_keyboard(engine()); }

void keyboard::describe(Members& m) { m.operation("ShowShow", [this] { ShowShow(); }); }

}  // namespace quorin::frame
