#pragma once
#include <string_view>

namespace quorin::frame {

enum class Fade { fade_and_scale, scale_only };
enum class RestartBy { end_game, win_trigger };

// How one exercise controller runs the shared win sequence and what else it offers.
struct FrameParams {
    std::string_view banner_field;     // "Win" or "Bingo": the banner object and the controller's field
    Fade fade;
    double cheer_delay;                // seconds
    RestartBy restart_by;
    bool has_go_menu;
    std::string_view keyboard_request; // "ShowKeyboard", "ShowKeyBoard", "showKeyboard" or ""
};

// The parameters of a controller by class name, read from the exercise table; throws for an
// unknown name.
const FrameParams& frame_params(std::string_view controller);

}  // namespace quorin::frame
