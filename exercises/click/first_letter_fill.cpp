#include "exercises/click/first_letter_fill.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;

namespace {
// The first character of a UTF-8 text, with all of its bytes.
std::string first_character(const std::string& text) {
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return text.substr(0, n);
}
}  // namespace

void Initialization_4_2::click() {
    play("click");
    SceneObject* tapped = engine().selected();
    if (!tapped) throw EngineError("click without a tapped object");
    tapped->child("Image").set_active(true);
    const std::string& word = tapped->require<Text>().text();
    if (word.empty()) throw EngineError("word button \"" + tapped->name() + "\" shows no word");
    find("Answer" + tapped->name()).child("Text").require<Text>().set_text(first_character(word));
    tapped->require<Button>().interactable = false;
    ++score;
}

void Initialization_4_2::on_frame() {
    if (score != kWords) return;
    show_win();
    score += 1;
    start_restart();
}

void Initialization_4_2::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("click", [this] { click(); });
    m.field("score", &score);
}

}  // namespace quorin::click
