// SPDX-License-Identifier: Apache-2.0
#include "frame/exercise_table.h"

#include <stdexcept>
#include <string>

namespace quorin::frame {

namespace {
// Holds a view of the one installed exercise table and answers lookups by exercise name or label
// kind. The rows are not copied, so returned references point into the installer's own array.
// Lookups go through exercises(), which refuses to work before installation, and scan the rows in
// order. The remaining functions derive asset paths, section names and menu order from a row's
// values.
std::span<const Exercise> installed;

template <class Field>
const Exercise& find_row(std::string_view what, std::string_view name, Field field) {
    // The first match wins, so where rows share a label kind the earliest one supplies its texts.
    for (const Exercise& e : exercises())
        if (field(e) == name) return e;
    throw std::invalid_argument("unknown " + std::string(what) + " " + std::string(name));
}
}  // namespace

void install_exercises(std::span<const Exercise> table) { installed = table; }

std::span<const Exercise> exercises() {
    // An empty table counts as not installed.
    if (installed.empty()) throw std::logic_error("no exercise table installed (the scene kit installs it)");
    return installed;
}

const Exercise& exercise(std::string_view name) {
    return find_row("exercise", name, [](const Exercise& e) { return e.name; });
}

const Exercise* find_exercise(std::string_view name) {
    // Null covers an unknown name only; with no table installed this still throws.
    for (const Exercise& e : exercises())
        if (e.name == name) return &e;
    return nullptr;
}

const Exercise& exercise_of_label(std::string_view kind) {
    return find_row("label kind", kind, [](const Exercise& e) { return e.label.name; });
}

std::string card_picture(const Exercise& e) { return "Images/Cards/" + std::string(e.name); }
std::string name_clip(const Exercise& e) { return "Sounds/Names/" + std::string(e.name); }
std::string section_clip(MenuSection section) { return "Sounds/Sections/" + section_name(section); }

std::string section_name(MenuSection section) {
    return section.kind == MenuSection::a_to_z ? "A to Z" : "Lesson " + std::to_string(section.lesson_number);
}

bool section_before(MenuSection a, MenuSection b) {
    // When the kinds differ, the lesson goes first whatever the numbers: Lesson 6 comes before A
    // to Z, whose number is 0 by default.
    if (a.kind != b.kind) return a.kind == MenuSection::lesson;
    return a.lesson_number < b.lesson_number;
}

std::string_view operation_name(KeyboardRequest request) {
    switch (request) {
        // The names differ only in capitals and must stay exact, as describe() registers the
        // operation under them.
        case KeyboardRequest::ShowKeyboard: return "ShowKeyboard";
        case KeyboardRequest::ShowKeyBoard: return "ShowKeyBoard";
        case KeyboardRequest::showKeyboard: return "showKeyboard";
        case KeyboardRequest::none: break;
    }
    return "";
}

}  // namespace quorin::frame
