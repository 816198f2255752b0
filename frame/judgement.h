// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one event every exercise raises where its rules judge an answer: right, wrong, or the
// exercise won. Whoever wants to know (the progress recorder) listens; nothing about judging
// lives here.
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/module.h"

namespace quorin {
class Engine;
}

namespace quorin::frame {

enum class Verdict { right, wrong, won };
std::string_view verdict_name(Verdict v);

struct Judgement {
    std::string exercise;  // the exercise's scene
    std::string family;    // its family in the exercise table ("" outside an exercise)
    std::string asked;     // the letter or word asked for
    std::string given;     // what the child gave
    Verdict verdict = Verdict::right;
    double seconds = 0;    // since the previous judgement of this visit, or since the scene began
};

// The engine's judgement event.
Event<const Judgement&>& judgements(Engine& engine);

// Raises the event for the active scene. Cheap when nobody listens.
void judged(Engine& engine, Verdict verdict, std::string asked = {}, std::string given = {});

// Notes when each scene begins, so the first answer of a visit has its time: a frame system.
Module judgement_module();

}  // namespace quorin::frame
