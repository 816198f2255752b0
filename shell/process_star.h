#pragma once
#include "platform/core/component.h"

// The quit button.
class ProcessStar : public quorin::Component {
public:
    QUORIN_COMPONENT(ProcessStar)

    void ProcessStart();
    void describe(quorin::Members& m) override { m.operation("ProcessStart", [this] { ProcessStart(); }); }
};
