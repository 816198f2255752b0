// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace quorin::shell {

// The product and version line: "<product>  <version>" (two spaces), written when the scene
// starts.
class APPidentifier : public quorin::Component {
public:
    QUORIN_COMPONENT(APPidentifier)

    quorin::Ref<quorin::Text> identifiertext;
    void on_start() override;
};

}  // namespace quorin::shell
