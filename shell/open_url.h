// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/component.h"

namespace quorin::shell {

// The web-site button: opens the publisher's home page (the setting QUORIN_WEBSITE_URL) in the
// browser.
class Open_url : public quorin::Component {
public:
    QUORIN_COMPONENT(Open_url)

    void Enter();
    void describe(quorin::Members& m) override { m.operation("Enter", [this] { Enter(); }); }
};

// True for an http or https address with a host and no spaces or control characters: the only
// addresses handed to the browser.
bool is_web_address(const std::string& url);

}  // namespace quorin::shell
