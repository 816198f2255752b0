// SPDX-License-Identifier: Apache-2.0
#pragma once
// `scroll_audio`: on an entry of the song list, logs when the entry gains or loses the
// selection (the last tapped interface object).
#include "platform/core/component.h"

namespace quorin::media {

class scroll_audio : public Component {
public:
    QUORIN_COMPONENT(scroll_audio)

    void OnSelect();
    void ExitSelect();

    void on_frame() override;
    void describe(Members& m) override;

private:
    bool selected_ = false;
};

}  // namespace quorin::media
