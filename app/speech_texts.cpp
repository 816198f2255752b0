// SPDX-License-Identifier: Apache-2.0
// Lists the texts the app says beside its letters and words, for the asset generator: the
// English and Chinese instruction of every exercise in the child's words of its row, its spoken
// name (said when its menu card is tapped) and the name of every menu section (said when its
// card is tapped), with the resource path of each clip.
// Usage: quorin-speech-texts OUT.json (the file is left untouched when nothing changed, so the
// speech is not regenerated).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/instruction_speaker.h"
#include "scenes/exercise_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorin-speech-texts OUT.json\n";
        return 2;
    }
    nlohmann::json texts = nlohmann::json::array();
    for (const quorin::frame::Exercise& e : quorin::scenes::exercise_table()) {
        const quorin::frame::LabelKind& kind = e.label;
        // The speaker says the child's words where the row has them, else the label's text.
        auto said = [](std::string_view child, std::string_view label) { return std::string(child.empty() ? label : child); };
        texts.push_back({{"path", quorin::frame::instruction_clip(kind, false)},
                         {"text", said(kind.said_english, kind.english)},
                         {"language", "en"}});
        texts.push_back({{"path", quorin::frame::instruction_clip(kind, true)},
                         {"text", said(kind.said_chinese, kind.chinese)},
                         {"language", "zh"}});
        texts.push_back({{"path", quorin::frame::name_clip(e)},
                         {"text", std::string(e.spoken_name)},
                         {"language", "en"},
                         {"kind", "word"}});
    }
    // Each menu section's name, said when its card is tapped.
    std::vector<quorin::frame::MenuSection> sections;
    for (const quorin::frame::Exercise& e : quorin::scenes::exercise_table()) {
        if (std::find(sections.begin(), sections.end(), e.section) != sections.end()) continue;
        sections.push_back(e.section);
        texts.push_back({{"path", quorin::frame::section_clip(e.section)},
                         {"text", quorin::frame::section_name(e.section)},
                         {"language", "en"},
                         {"kind", "word"}});
    }
    const std::string out = texts.dump(1) + "\n";
    std::ifstream old(argv[1], std::ios::binary);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == out) return 0;
    old.close();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "quorin-speech-texts: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
