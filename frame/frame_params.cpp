/*
 * Holds a constant table of win-sequence settings, one row per exercise controller, and gives
 * access to it by name or as a whole. Both functions hand out pointers or references into the
 * static array, so callers never own a row and may keep it for the life of the program.
 */
#include "frame/frame_params.h"

#include <stdexcept>
#include <string>

namespace quorin::frame {

namespace {
// Short names that keep each table row on one line.
constexpr Fade FS = Fade::fade_and_scale;
constexpr Fade SO = Fade::scale_only;
constexpr RestartBy EG = RestartBy::end_game;
constexpr RestartBy WT = RestartBy::win_trigger;

// The DropGame row, for example, shows the Win banner with fade and scale, waits 0.1 seconds for
// the cheer, restarts through end_game and offers neither menu nor keyboard request. The keyboard
// request appears in three spellings that differ in case, so they are distinct strings and must
// not be unified.
constexpr FrameParams kParams[] = {
    {"GameController", "Bingo", FS, 0.3, WT, false, ""},
    {"Initialization_1_1_AtoZ", "Win", SO, 0.3, EG, true, ""},
    {"Initialization_1_2_AtoZ", "Win", SO, 0.3, EG, true, ""},
    {"Initialization_3_2", "Win", FS, 0.3, EG, true, ""},
    {"LetterInitialization2", "Bingo", FS, 0.3, WT, true, ""},
    {"Initailization3", "Win", FS, 0.3, EG, true, ""},
    {"Initailization3_AtoZ", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_4_2", "Win", FS, 0.3, WT, true, ""},
    {"Initialization_6_1", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_6_1_AtoZ", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_5_1", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_4_1", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_4_1_AtoZ", "Win", FS, 0.3, EG, true, ""},
    {"Initialization_6_3", "Win", FS, 0.3, WT, true, ""},
    {"Initialization_6_3_AtoZ", "Win", FS, 0.3, WT, true, ""},
    {"InItialization_6_2", "Win", FS, 0.3, EG, true, "ShowKeyboard"},
    {"Initialization2", "Win", FS, 0.1, EG, true, "ShowKeyboard"},
    {"Initialization2_AtoZ", "Win", FS, 0.1, EG, true, "ShowKeyboard"},
    {"Initialization_1_3_AtoZ", "Win", SO, 0.3, WT, true, "ShowKeyboard"},
    {"LetterInitialization3", "Bingo", FS, 0.1, WT, true, ""},
    {"Initialization_3_1", "Win", FS, 0.3, EG, true, "ShowKeyBoard"},
    {"Initialization_3_1_AtoZ", "Win", FS, 0.3, EG, true, "ShowKeyBoard"},
    {"Initialization_3_3", "Win", FS, 0.3, EG, true, "showKeyboard"},
    {"Initialization_3_3_AtoZ", "Win", FS, 0.3, EG, true, "showKeyboard"},
    {"Initialization_4_3", "Win", FS, 0.3, EG, true, "showKeyboard"},
    {"Initialization_6_4", "Win", FS, 0.3, WT, true, "ShowKeyboard"},
    {"DropGame", "Win", FS, 0.1, EG, false, ""},
    {"DropGame_AtoZ", "Win", FS, 0.1, EG, false, ""},
};
}  // namespace

const FrameParams& frame_params(std::string_view controller) {
    // Names are compared exactly, so a controller must pass the same spelling and case as its row.
    for (const auto& p : kParams)
        if (p.controller == controller) return p;
    throw std::invalid_argument("unknown exercise controller " + std::string(controller));
}

const FrameParams* all_frame_params(std::size_t& count) {
    // The count comes from the array itself, so adding a row needs no other change here.
    count = std::size(kParams);
    return kParams;
}

}  // namespace quorin::frame
