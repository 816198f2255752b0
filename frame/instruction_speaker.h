// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "frame/instruction_label.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace quorin {
class Engine;
}

namespace quorin::frame {

// The resource path of the kind's spoken English or Chinese text (made with the assets).
std::string instruction_clip(const LabelKind& kind, bool chinese);

// Marks the coming load of the active scene as a reload (the restart after a win), which is not
// an entry into the scene. The first scene built after the mark uses it up: take_reload says
// whether that scene is the one marked.
void note_reload(Engine& engine);
bool take_reload(Engine& engine, int build_index);

// Says the instruction of its label: once at the start when `say_on_start` (the scene was
// entered, not reloaded after a win), and again whenever Say runs (the speaker button). While the label is held and shows its
// Chinese text, the Chinese clip is said. Plays through the AudioSource of its own object.
class InstructionSpeaker : public Component {
public:
    QUORIN_COMPONENT(InstructionSpeaker)
    InstructionSpeaker(InstructionLabel& label, bool say_on_start);

    void on_start() override;
    void Say();
    void describe(Members& m) override;

private:
    Ref<InstructionLabel> label_;
    AudioClipRef english_, chinese_;
    bool say_on_start_;
};

}  // namespace quorin::frame
