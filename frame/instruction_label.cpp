#include "frame/instruction_label.h"

#include <stdexcept>
#include <string>

#include "platform/core/scene_object.h"

namespace quorin::frame {

namespace {
// Texts of the 28 label kinds.
constexpr std::string_view kMatch11Zh = "對對看：點選四周的大寫字母後，再點選出相對應的小寫字母。";
constexpr std::string_view kOXZh = "是非題：下列各組大小寫字母相對應的選\"○\"，否則選\"X\"";
constexpr std::string_view kOXEn =
    "\"O\" or \"X\":Look closely at the letters below. Pick \"O\" if the letters match, otherwise \"X\"";
constexpr std::string_view kChoose61Zh = "選選看：請將下列各圖中的第一個字母選出來。";
constexpr std::string_view kChoose61En = "Choose the letter:Click on the capital letter that the word begins with.";
constexpr std::string_view kRow41Zh = "找找看：根據左邊的大寫字母，找出相對應的小寫字母。";
constexpr std::string_view kRow41En = "Look at the capital letters:Click on the small letters that match the capital letter.";
constexpr std::string_view kLine63Zh = "對對看：點選相對應的字母。";
constexpr std::string_view kLine63En = "Matching:Click on the capital letter than click on the small letter.";
constexpr std::string_view kSeqZh = "填填看：請依序鍵入大小寫字母";
constexpr std::string_view kSeqEn = "Fill in the blanks:Key in the capital and small letters in alphabetical order.";
constexpr std::string_view kFourZh = "填填看：把各題相對應的大小寫字母鍵入4次";
constexpr std::string_view kMidZh = "填填看：請按字母順序鍵入正確的字母";
constexpr std::string_view kMidEn = "Fill in the blanks:Key in the correct letter in the middle space.";
constexpr std::string_view kPicZh = "填填看：請鍵入下列各圖的第一個英文字母大小寫";
constexpr std::string_view kPicEn = "Look at the pictures:Key in the capital and small letters according to the pictures.";
constexpr std::string_view kDragZh = "排排看：請將下列各題的字母依序排好";
constexpr std::string_view kDragEn = "Arrange the letters:Drag and arrange the letters below in alphabetical order.";

constexpr LabelKind kKinds[] = {
    {"EngToChn_1_1_AtoZ", kMatch11Zh, "Matching:Click on the capital letter and then click on its small letter.", false},
    {"EngToChn_1_2_AtoZ", "對對看：點選大寫字母與相對應的圖片，然後再點成對的小寫字母。",
     "Matching:Pick the capital letter to the picture and then from the picture to the small letter.", false},
    {"EngToChn_3_2", "對對看：點選大寫字母與小寫字母，然後再點相對應的圖片",
     "Matching:Match the capital letter to the small letter and then from the small letter to the picture.", false},
    {"EngToChn3", kOXZh, kOXEn, false},
    {"EngToChn3_AtoZ", kOXZh, kOXEn, false},
    {"EngToChn_4_2", "填填看：請點選下列各題單字的第一個字母，並將填入空格中。",
     "Look at the picture:Click on the first letter of each word to fill in the blanks.", false},
    {"EngToChn_6_1", kChoose61Zh, kChoose61En, false},
    {"EngToChn_6_1_AtoZ", kChoose61Zh, kChoose61En, false},
    {"EngToChn_5_1", "對對看：依序根據右邊圖形，在表格中將相對應的生字點選出來。",
     "Word Hunting:Find the words in the letter square and pick it accrording to the pictures.", false},
    {"EngToChn_4_1", kRow41Zh, kRow41En, false},
    {"EngToChn_4_1_AtoZ", kRow41Zh, kRow41En, false},
    {"EngToChn_6_3", kLine63Zh, kLine63En, false},
    {"EngToChn_6_3_AtoZ", kLine63Zh, kLine63En, false},
    {"EngToChn2", kSeqZh, kSeqEn, false},
    {"EngToChn2_AtoZ", kSeqZh, kSeqEn, false},
    {"EngToChn_6_2", "填填看：請依序鍵入大小寫字母。", kSeqEn, false},
    {"EngToChn_1_3_AtoZ", kFourZh,
     "Fill in the blanks:Key in the small letter for the capital letter.Then key in the capital letter for the small "
     "letter.(Key in each letter four times)",
     false},
    {"EngToChn_3_1", kMidZh, kMidEn, false},
    {"EngToChn_3_1_AtoZ", kMidZh, kMidEn, false},
    {"EngToChn_3_3", kPicZh, kPicEn, false},
    {"EngToChn_3_3_AtoZ", kPicZh, kPicEn, false},
    {"EngToChn_4_3", kPicZh, kPicEn, false},
    {"EngToChn_6_4", "填字遊戲：請將圖畫的英文名稱，填入方格中。",
     "Crossword Puzzle:Look at the pictures. Key in the word in the space with the corresponding number.", false},
    {"EngToChn", kDragZh, kDragEn, false},
    {"EngToChn_AtoZ", kDragZh, kDragEn, false},
    {"TouchEngToChn", "對對看：點選四周的大寫字母後，再點選出相對應\n的小寫字母",
     "Matching:Click on the capital letter and then\nclick on its small letter.", true},
    {"TouchEngToChn2", "對對看：點選大寫字母與相對應的圖片，然後再點\n成對的小寫字母",
     "Matching:Pick the capital letter to the picture and\nthen from the picture to the small letter.", true},
    {"TouchEngToChn3", kFourZh,
     "Fill in the blanks:Key in the small letter for the capital\nletter.Then key in the capital letter for the small "
     "letter.\n(Key in each letter four times)",
     true},
};
}  // namespace

const LabelKind& label_kind(std::string_view name) {
    for (const auto& k : kKinds)
        if (k.name == name) return k;
    throw std::invalid_argument("unknown label kind " + std::string(name));
}

const LabelKind* all_label_kinds(std::size_t& count) {
    count = std::size(kKinds);
    return kKinds;
}

InstructionLabel::InstructionLabel(std::string_view kind) : kind_(label_kind(kind)) {}

void InstructionLabel::apply() {
    Text& text = object().require<Text>();
    text.set_text(std::string(isOver ? kind_.chinese : kind_.english));
    object().require<Text>().font = isOver ? ChnFont : EngFont;
}

void InstructionLabel::on_frame() {
    if (kind_.touch) OnAndroid();
    else apply();
}

void InstructionLabel::OnAndroid() { apply(); }
void InstructionLabel::OnPc() { apply(); }

void InstructionLabel::describe(Members& m) {
    m.operation("MouseEnter", [this] { MouseEnter(); });
    m.operation("MouseExit", [this] { MouseExit(); });
    m.field("isOver", &isOver);
}

}  // namespace quorin::frame
