// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;
class Line;

// Shows that a tapped button waits for its partner: while chosen, the button is raised (drawn a
// little larger) and its ring is shown. Tapping the button chooses it and unchooses every other
// mark of the same group; it is unchosen again once its pair is made: the button stops taking
// taps, or its join line is drawn. It only shows the choice: what is judged stays with the exercise's controller.
class ChosenMark : public Component {
public:
    QUORIN_COMPONENT(ChosenMark)
    static constexpr float kRaised = 1.12f;

    explicit ChosenMark(std::string group) : group_(std::move(group)) {}

    Ref<SceneObject> ring;  // shown while chosen; may be empty
    Ref<Line> join;         // the line drawn (sorting order 1 or more) once the pair is made; may be empty

    bool chosen() const { return chosen_; }
    const std::string& group() const { return group_; }
    void choose();
    void set_chosen(bool chosen);

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

private:
    std::string group_;
    bool chosen_ = false;
};

}  // namespace quorin
