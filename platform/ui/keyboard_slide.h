// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace quorin {

// How far the on-screen keyboard has come in while it slides up from the screen's bottom edge.
// The keys show a first step in the very frame of the tap that brings them (the tap is answered
// at once); the scene moves up with them from the next frame, so that frame draws only the band
// of the keys. A motion over a few frames is drawn in parts; a keyboard and a scene shift
// appearing in one frame redraw the whole screen at once.
class KeyboardSlide {
public:
    static constexpr double kSeconds = 0.15;  // from the tap until the keys are all in
    static constexpr double kFirstStep = 0.15;  // of the way, in the tap's own frame

    void start(double now) { start_ = now; }
    void finish() { start_ = kDone; }
    // 0 (below the screen) to 1 (all in), easing into place.
    float keys(double now) const { return eased(kFirstStep + (1 - kFirstStep) * part(now)); }
    // How much of its shift the scene has made, 0 to 1.
    float scene(double now) const { return eased(part(now)); }
    bool done(double now) const { return part(now) >= 1; }

private:
    static constexpr double kDone = -1e300;
    double part(double now) const;
    static float eased(double p) { return static_cast<float>(1 - (1 - p) * (1 - p)); }

    double start_ = kDone;
};

}  // namespace quorin
