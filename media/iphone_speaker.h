// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin::media {

// `iPhoneSpeaker`: routes the sound to the loud speaker on phones that need it; nothing to do
// here.
class iPhoneSpeaker : public Component {
public:
    QUORIN_COMPONENT(iPhoneSpeaker)
    static void ForceToSpeaker() {}
    void describe(Members& m) override { m.operation("ForceToSpeaker", [] { ForceToSpeaker(); }); }
};

}  // namespace quorin::media
