/*
 * Ties each exercise's scene name to the function that builds it, the way it ends and its
 * instruction in Chinese and English, all as constant data. Nothing is built here: a row only
 * refers to its builder, and exercise_table() lends out the whole array. The constants before the
 * array stand for settings and texts that recur, so an edit to one reaches each row that uses it.
 * Fields are filled by position, so a new row must follow the order given above the array, and its
 * builder must be declared in one of the included scene headers.
 */
#include "scenes/exercise_table.h"

#include "scenes/drop_game_scenes.h"
#include "scenes/first_letter_scenes.h"
#include "scenes/keyboard_scenes.h"
#include "scenes/line_matching_scenes.h"
#include "scenes/ox_scenes.h"
#include "scenes/pair_matching_scenes.h"
#include "scenes/picture_matching_scenes.h"
#include "scenes/row_choice_scenes.h"
#include "scenes/word_hunt_scene.h"

namespace quorin::scenes {

namespace {
// The usual fade. The two-letter names keep the inner braces of a row short enough to compare down
// the columns.
constexpr frame::Fade FS = frame::Fade::fade_and_scale;
// Used by three rows, the A to Z exercises numbered 1_1, 1_2 and 1_3; the rest take FS.
constexpr frame::Fade SO = frame::Fade::scale_only;
// The choice between EG and WT belongs to the single exercise, not to its family: among the CH
// rows, Initialization_4_1 has EG and Initialization_4_2 has WT. Don't set it by copying a
// neighbour.
constexpr frame::RestartBy EG = frame::RestartBy::end_game;
// Eight rows restart this way, among them both line matching rows (6_3 and 6_3_AtoZ) and the
// crossword (6_4).
constexpr frame::RestartBy WT = frame::RestartBy::win_trigger;
// Families of exercises, for the progress records.
constexpr std::string_view MT = "match";
// A family groups exercises across lessons: this one joins Initailization3 and its A to Z partner,
// so the two share one family text although their scenes differ.
constexpr std::string_view TF = "true_false";
// Covers picking letters in a row, choosing a first letter and filling one in by tapping;
// Initialization_4_2 fills blanks but belongs here, not to KY, because nothing is typed.
constexpr std::string_view CH = "choice";
// A family of one row, Initialization_5_1.
constexpr std::string_view WH = "word_hunt";
// The typed exercises, crossword included. Each of these rows has a keyboard request except
// LetterInitialization3, which leaves it empty. The requests come in three capitalisations
// (ShowKeyboard, ShowKeyBoard, showKeyboard), so check what reads them before making them alike.
constexpr std::string_view KY = "keying";
// The two drag and drop rows. Like the GameController row, they have the go menu flag off; it is
// on in the other rows.
constexpr std::string_view AR = "arrange";

// Label texts that several exercises share.
constexpr std::string_view kMatch11Zh = "對對看：點選四周的大寫字母後，再點選出相對應的小寫字母。";
// Shared by the A-H and A-Z rows. The inner quotation marks are escaped because they are part of
// the text shown.
constexpr std::string_view kOXZh = "是非題：下列各組大小寫字母相對應的選\"○\"，否則選\"X\"";
// The part before the colon is the exercise's title and the rest its instruction, a pattern that
// most of the English texts follow within one string.
constexpr std::string_view kOXEn =
    "\"O\" or \"X\":Look closely at the letters below. Pick \"O\" if the letters match, otherwise \"X\"";
// Names no range of letters, so it serves both Initialization_6_1 and Initialization_6_1_AtoZ; a
// change of wording has to suit both.
constexpr std::string_view kChoose61Zh = "選選看：請將下列各圖中的第一個字母選出來。";
// The English of kChoose61Zh; both rows that use one use the other, so edit them as a pair.
constexpr std::string_view kChoose61En = "Choose the letter:Click on the capital letter that the word begins with.";
// Says that the capital stands on the left, so it depends on the layout of both 4_1 scenes: moving
// the capital there means rewording this.
constexpr std::string_view kRow41Zh = "找找看：根據左邊的大寫字母，找出相對應的小寫字母。";
constexpr std::string_view kRow41En =
    "Look at the capital letters:Click on the small letters that match the capital letter.";
// Goes with the 6_3 rows, which join letters by lines; the tapping exercises of the same family
// have longer texts of their own.
constexpr std::string_view kLine63Zh = "對對看：點選相對應的字母。";
constexpr std::string_view kLine63En = "Matching:Click on the capital letter than click on the small letter.";
// Used by Initialization2 and its A to Z partner. InItialization_6_2 writes its own Chinese, which
// differs by a closing full stop, yet shares the English, so an edit here does not reach that row.
constexpr std::string_view kSeqZh = "填填看：請依序鍵入大小寫字母";
// Used by three rows, one more than kSeqZh: the two Initialization2 rows and InItialization_6_2.
constexpr std::string_view kSeqEn = "Fill in the blanks:Key in the capital and small letters in alphabetical order.";
// Has no English partner among the constants: the two rows that share it spell out their English,
// since LetterInitialization3 breaks it into lines with \n and Initialization_1_3_AtoZ keeps it on
// one.
constexpr std::string_view kFourZh = "填填看：把各題相對應的大小寫字母鍵入4次";
// For the two 3_1 rows, where the child types the letter missing between its neighbours.
constexpr std::string_view kMidZh = "填填看：請按字母順序鍵入正確的字母";
constexpr std::string_view kMidEn = "Fill in the blanks:Key in the correct letter in the middle space.";
// Shared by three rows, 3_3, 4_3 and 3_3_AtoZ, so it must hold for each of their picture sets.
constexpr std::string_view kPicZh = "填填看：請鍵入下列各圖的第一個英文字母大小寫";
constexpr std::string_view kPicEn =
    "Look at the pictures:Key in the capital and small letters according to the pictures.";
// Speaks only of order, not of a range, so it fits both the A-H and the A-Z arranging rows.
constexpr std::string_view kDragZh = "排排看：請將下列各題的字母依序排好";
constexpr std::string_view kDragEn = "Arrange the letters:Drag and arrange the letters below in alphabetical order.";

// {scene, controller, lesson, menu label, builder,
//  {banner, fade, cheer delay, restart by, go menu, keyboard request},
//  {label kind, Chinese, English, touch}, family}
// clang-format off
const frame::Exercise kExercises[] = {
    {"GameController", "GameController", "Lesson 1", "Aa Bb Cc Dd", build_GameController,
     {"Bingo", FS, 0.3, WT, false, ""},
     {"TouchEngToChn", "對對看：點選四周的大寫字母後，再點選出相對應\n的小寫字母",
      "Matching:Click on the capital letter and then\nclick on its small letter.", true}, MT},
    {"Initialization_1_1_AtoZ", "Initialization_1_1_AtoZ", "A to Z", "Match Aa-Zz", build_Initialization_1_1_AtoZ,
     {"Win", SO, 0.3, EG, true, ""},
     {"EngToChn_1_1_AtoZ", kMatch11Zh,
      "Matching:Click on the capital letter and then click on its small letter.", false}, MT},
    {"Initailization3", "Initailization3", "Lesson 2", "O or X: A-H", build_Initailization3,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn3", kOXZh, kOXEn, false}, TF},
    {"Initialization_4_1", "Initialization_4_1", "Lesson 4", "Find a-p", build_Initialization_4_1,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_4_1", kRow41Zh, kRow41En, false}, CH},
    {"Initialization_4_2", "Initialization_4_2", "Lesson 4", "First letters", build_Initialization_4_2,
     {"Win", FS, 0.3, WT, true, ""},
     {"EngToChn_4_2", "填填看：請點選下列各題單字的第一個字母，並將填入空格中。",
      "Look at the picture:Click on the first letter of each word to fill in the blanks.", false}, CH},
    {"Initialization_5_1", "Initialization_5_1", "Lesson 5", "Word hunt", build_Initialization_5_1,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_5_1", "對對看：依序根據右邊圖形，在表格中將相對應的生字點選出來。",
      "Word Hunting:Find the words in the letter square and pick it accrording to the pictures.", false}, WH},
    {"Initialization_6_1", "Initialization_6_1", "Lesson 6", "Which letter?", build_Initialization_6_1,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_6_1", kChoose61Zh, kChoose61En, false}, CH},
    {"Initailization3_AtoZ", "Initailization3_AtoZ", "A to Z", "O or X: A-Z", build_Initailization3_AtoZ,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn3_AtoZ", kOXZh, kOXEn, false}, TF},
    {"Initialization_4_1_AtoZ", "Initialization_4_1_AtoZ", "A to Z", "Find a-z", build_Initialization_4_1_AtoZ,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_4_1_AtoZ", kRow41Zh, kRow41En, false}, CH},
    {"Initialization_6_1_AtoZ", "Initialization_6_1_AtoZ", "A to Z", "Which letter? A-Z", build_Initialization_6_1_AtoZ,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_6_1_AtoZ", kChoose61Zh, kChoose61En, false}, CH},
    {"LetterInitialization2", "LetterInitialization2", "Lesson 1", "Pictures Aa-Dd", build_LetterInitialization2,
     {"Bingo", FS, 0.3, WT, true, ""},
     {"TouchEngToChn2", "對對看：點選大寫字母與相對應的圖片，然後再點\n成對的小寫字母",
      "Matching:Pick the capital letter to the picture and\nthen from the picture to the small letter.", true}, MT},
    {"Initialization_3_2", "Initialization_3_2", "Lesson 3", "Pictures Ii-Ll", build_Initialization_3_2,
     {"Win", FS, 0.3, EG, true, ""},
     {"EngToChn_3_2", "對對看：點選大寫字母與小寫字母，然後再點相對應的圖片",
      "Matching:Match the capital letter to the small letter and then from the small letter to the picture.", false}, MT},
    {"Initialization_6_3", "Initialization_6_3", "Lesson 6", "Lines V-Z", build_Initialization_6_3,
     {"Win", FS, 0.3, WT, true, ""},
     {"EngToChn_6_3", kLine63Zh, kLine63En, false}, MT},
    {"Initialization_1_2_AtoZ", "Initialization_1_2_AtoZ", "A to Z", "Pictures A-Z", build_Initialization_1_2_AtoZ,
     {"Win", SO, 0.3, EG, true, ""},
     {"EngToChn_1_2_AtoZ", "對對看：點選大寫字母與相對應的圖片，然後再點成對的小寫字母。",
      "Matching:Pick the capital letter to the picture and then from the picture to the small letter.", false}, MT},
    {"Initialization_6_3_AtoZ", "Initialization_6_3_AtoZ", "A to Z", "Lines A-Z", build_Initialization_6_3_AtoZ,
     {"Win", FS, 0.3, WT, true, ""},
     {"EngToChn_6_3_AtoZ", kLine63Zh, kLine63En, false}, MT},
    {"LetterInitialization3", "LetterInitialization3", "Lesson 1", "Type Aa-Dd x4", build_LetterInitialization3,
     {"Bingo", FS, 0.1, WT, true, ""},
     {"TouchEngToChn3", kFourZh,
      "Fill in the blanks:Key in the small letter for the capital\nletter.Then key in the capital letter for the small "
      "letter.\n(Key in each letter four times)",
      true}, KY},
    {"Initialization2", "Initialization2", "Lesson 2", "Type A-H", build_Initialization2,
     {"Win", FS, 0.1, EG, true, "ShowKeyboard"},
     {"EngToChn2", kSeqZh, kSeqEn, false}, KY},
    {"Initialization_3_1", "Initialization_3_1", "Lesson 3", "Middle letter", build_Initialization_3_1,
     {"Win", FS, 0.3, EG, true, "ShowKeyBoard"},
     {"EngToChn_3_1", kMidZh, kMidEn, false}, KY},
    {"Initialization_3_3", "Initialization_3_3", "Lesson 3", "Picture letters", build_Initialization_3_3,
     {"Win", FS, 0.3, EG, true, "showKeyboard"},
     {"EngToChn_3_3", kPicZh, kPicEn, false}, KY},
    {"Initialization_4_3", "Initialization_4_3", "Lesson 4", "Picture letters B-P", build_Initialization_4_3,
     {"Win", FS, 0.3, EG, true, "showKeyboard"},
     {"EngToChn_4_3", kPicZh, kPicEn, false}, KY},
    {"InItialization_6_2", "InItialization_6_2", "Lesson 6", "Type V-Z", build_InItialization_6_2,
     {"Win", FS, 0.3, EG, true, "ShowKeyboard"},
     {"EngToChn_6_2", "填填看：請依序鍵入大小寫字母。", kSeqEn, false}, KY},
    {"Initialization_6_4", "Initialization_6_4", "Lesson 6", "Crossword", build_Initialization_6_4,
     {"Win", FS, 0.3, WT, true, "ShowKeyboard"},
     {"EngToChn_6_4", "填字遊戲：請將圖畫的英文名稱，填入方格中。",
      "Crossword Puzzle:Look at the pictures. Key in the word in the space with the corresponding number.", false}, KY},
    {"Initialization2_AtoZ", "Initialization2_AtoZ", "A to Z", "Type in order", build_Initialization2_AtoZ,
     {"Win", FS, 0.1, EG, true, "ShowKeyboard"},
     {"EngToChn2_AtoZ", kSeqZh, kSeqEn, false}, KY},
    {"Initialization_1_3_AtoZ", "Initialization_1_3_AtoZ", "A to Z", "Type 4 times", build_Initialization_1_3_AtoZ,
     {"Win", SO, 0.3, WT, true, "ShowKeyboard"},
     {"EngToChn_1_3_AtoZ", kFourZh,
      "Fill in the blanks:Key in the small letter for the capital letter.Then key in the capital letter for the small "
      "letter.(Key in each letter four times)",
      false}, KY},
    {"Initialization_3_1_AtoZ", "Initialization_3_1_AtoZ", "A to Z", "Middle letter A-Z", build_Initialization_3_1_AtoZ,
     {"Win", FS, 0.3, EG, true, "ShowKeyBoard"},
     {"EngToChn_3_1_AtoZ", kMidZh, kMidEn, false}, KY},
    {"Initialization_3_3_AtoZ", "Initialization_3_3_AtoZ", "A to Z", "Picture letters A-Z",
     build_Initialization_3_3_AtoZ,
     {"Win", FS, 0.3, EG, true, "showKeyboard"},
     {"EngToChn_3_3_AtoZ", kPicZh, kPicEn, false}, KY},
    {"DropGame", "DropGame", "Lesson 2", "Arrange A-H", build_DropGame,
     {"Win", FS, 0.1, EG, false, ""},
     {"EngToChn", kDragZh, kDragEn, false}, AR},
    {"DropGame_AtoZ", "DropGame_AtoZ", "A to Z", "Arrange A-Z", build_DropGame_AtoZ,
     {"Win", FS, 0.1, EG, false, ""},
     {"EngToChn_AtoZ", kDragZh, kDragEn, false}, AR},
};
// clang-format on
}  // namespace

// The span views the static array without copying it, so it stays valid for the whole run and
// keeps the rows in the order written. Its length comes from the array itself: adding or removing
// a row needs no count changed elsewhere.
std::span<const frame::Exercise> exercise_table() { return kExercises; }

}  // namespace quorin::scenes
