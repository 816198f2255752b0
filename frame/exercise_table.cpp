/*
 * Keeps one view of an exercise table built elsewhere and finds its rows by controller, scene or
 * label kind. install_exercises has to run before any lookup, because each lookup reads through
 * exercises(). The returned rows are references into the installed array, not copies.
 */
#include "frame/exercise_table.h"

#include <stdexcept>
#include <string>

namespace quorin::frame {

namespace {
std::span<const Exercise> installed;

// Scans in table order, so when two rows share a name the first one wins. The comparison is exact,
// including case.
template <class Field>
const Exercise& find_row(std::string_view what, std::string_view name, Field field) {
    for (const Exercise& e : exercises())
        if (field(e) == name) return e;
    throw std::invalid_argument("unknown " + std::string(what) + " " + std::string(name));
}
}  // namespace

void install_exercises(std::span<const Exercise> table) { installed = table; }

std::span<const Exercise> exercises() {
    // A table with no rows counts as not installed.
    if (installed.empty()) throw std::logic_error("no exercise table installed (the scene kit installs it)");
    return installed;
}

const Exercise& exercise(std::string_view controller) {
    return find_row("exercise controller", controller, [](const Exercise& e) { return e.controller; });
}

const Exercise& exercise_of_scene(std::string_view scene) {
    return find_row("exercise scene", scene, [](const Exercise& e) { return e.scene; });
}

const Exercise& exercise_of_label(std::string_view kind) {
    return find_row("label kind", kind, [](const Exercise& e) { return e.label.name; });
}

std::string card_picture(const Exercise& e) { return "Images/Cards/" + std::string(e.scene); }
std::string name_clip(const Exercise& e) { return "Sounds/Names/" + std::string(e.scene); }

}  // namespace quorin::frame
