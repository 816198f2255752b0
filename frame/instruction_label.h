// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace quorin::frame {

// The fixed pair of texts of one label kind.
struct LabelKind {
    std::string_view name;     // "EngToChn_1_1_AtoZ", ..., "TouchEngToChn3"
    std::string_view chinese;  // while the pointer or finger is on the label
    std::string_view english;
    bool touch;                // the TouchEngToChn kinds run their frame step through OnAndroid
    // What the speaker says: the same task in a young child's words (the label keeps its text).
    std::string_view said_english = {};
    std::string_view said_chinese = {};
};

// The kind of the given name, read from the exercise table; throws for an unknown kind.
const LabelKind& label_kind(std::string_view name);

// The bilingual instruction label: English, and Traditional Chinese while held. Text and font
// are written every frame, so nothing else keeps a text in it.
class InstructionLabel : public Component {
public:
    explicit InstructionLabel(std::string_view kind);
    std::string_view type_name() const override { return kind_.name; }

    bool isOver = false;
    Font EngFont{"Andika"};
    Font ChnFont{"Noto Sans CJK TC"};

    void MouseEnter() { isOver = true; }
    void MouseExit() { isOver = false; }
    void on_frame() override;
    void OnAndroid();
    void OnPc();

    void describe(Members& m) override;
    const LabelKind& kind() const { return kind_; }

private:
    void apply();
    const LabelKind& kind_;
};

}  // namespace quorin::frame
