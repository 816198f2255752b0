// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string_view>

namespace quorin::frame {

enum class Fade { fade_and_scale, scale_only };
enum class RestartBy { end_game, win_trigger };
// The operation a keyboard exercise offers its blanks, by the name its state machine calls.
enum class KeyboardRequest { none, ShowKeyboard, ShowKeyBoard, showKeyboard };

// The operation's name ("" for none).
std::string_view operation_name(KeyboardRequest request);

// How one exercise controller runs the shared win sequence and what else it offers.
struct FrameParams {
    std::string_view banner_field = "Win";  // "Win" or "Bingo": the banner object and the controller's field
    Fade fade = Fade::fade_and_scale;
    double cheer_delay = 0.3;  // seconds
    RestartBy restart_by = RestartBy::end_game;
    bool has_go_menu = true;
    KeyboardRequest keyboard = KeyboardRequest::none;
};

// The parameters of a controller by class name, read from the exercise table; throws for an
// unknown name.
const FrameParams& frame_params(std::string_view controller);

}  // namespace quorin::frame
