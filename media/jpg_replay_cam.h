// SPDX-License-Identifier: Apache-2.0
#pragma once
// `JPGReplayCam`: the screenshot sharer. StartRecording takes a screenshot of the whole screen
// into the data directory under `screenname` and offers that file once it is written.
#include <string>

#include "platform/core/component.h"

namespace quorin::media {

class JPGReplayCam : public Component {
public:
    QUORIN_COMPONENT(JPGReplayCam)

    std::string screenname = "Screenshot.png";

    void StartRecording();
    void StopRecording() {}

    void on_start() override;
    void describe(Members& m) override;

private:
    // Asks for the picture; `share` offers it once the platform has written it.
    void take(bool share);
};

}  // namespace quorin::media
