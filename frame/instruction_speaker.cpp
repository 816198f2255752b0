// SPDX-License-Identifier: Apache-2.0
#include "frame/instruction_speaker.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin::frame {

namespace {
// Speaks a label's instruction in the language it is showing, and keeps a mark that tells a reload
// of the same scene from a fresh visit. note_reload() sets the mark before a restart and
// take_reload() reads and clears it; -1 means no mark.
struct ReloadMark {
    int scene = -1;
};
}  // namespace

std::string instruction_clip(const LabelKind& kind, bool chinese) {
    return std::string(chinese ? "Sounds/Instructions/zh/" : "Sounds/Instructions/en/") + std::string(kind.name);
}

void note_reload(Engine& engine) { engine.services().state<ReloadMark>().scene = engine.active_scene_index(); }

bool take_reload(Engine& engine, int build_index) {
    ReloadMark& mark = engine.services().state<ReloadMark>();
    // The test for >= 0 keeps a build index of -1 from matching an empty mark.
    const bool reload = mark.scene >= 0 && mark.scene == build_index;
    // Cleared even on a mismatch: a mark of 4 asked about 5 gives false, and asking about 4
    // afterwards gives false too.
    mark.scene = -1;
    return reload;
}

InstructionSpeaker::InstructionSpeaker(InstructionLabel& label, bool say_on_start)
    : label_(label), say_on_start_(say_on_start) {}

void InstructionSpeaker::on_start() {
    Resources& resources = engine().resources();
    const LabelKind& kind = label_->kind();
    english_ = load_clip(resources, instruction_clip(kind, false), instruction_clip(kind, false));
    chinese_ = load_clip(resources, instruction_clip(kind, true), instruction_clip(kind, true));
    // Comes last because Say() plays one of the clips loaded above.
    if (say_on_start_) Say();
}

void InstructionSpeaker::Say() {
    auto& source = object().require<AudioSource>();
    source.clip = label_->isOver ? chinese_ : english_;
    source.play();
}

void InstructionSpeaker::describe(Members& m) { m.operation("Say", [this] { Say(); }); }

}  // namespace quorin::frame
