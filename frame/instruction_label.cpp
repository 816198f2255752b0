// SPDX-License-Identifier: Apache-2.0
#include "frame/instruction_label.h"

#include <string>

#include "frame/exercise_table.h"
#include "platform/core/scene_object.h"

namespace quorin::frame {

// Shows a label's English or Chinese text, with the matching font, according to isOver. The
// pointer operations only set that flag; the next frame's apply() writes the change, so a text set
// from elsewhere is overwritten.
const LabelKind& label_kind(std::string_view name) { return exercise_of_label(name).label; }

InstructionLabel::InstructionLabel(std::string_view kind) : kind_(label_kind(kind)) {}

void InstructionLabel::apply() {
    Text& text = object().require<Text>();
    text.set_text(std::string(isOver ? kind_.chinese : kind_.english));
    object().require<Text>().font = isOver ? ChnFont : EngFont;
}

void InstructionLabel::on_frame() {
    // Both branches end in apply(), so the touch flag changes the route and not the result.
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
