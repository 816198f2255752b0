// SPDX-License-Identifier: Apache-2.0
#include "shell/open_url.h"

#include <cctype>

#include "platform/core/application.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"

namespace quorin::shell {

bool is_web_address(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    const std::string scheme = quorin::ascii_lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    std::size_t host = colon + 3;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    for (char c : url) {
        // Where char is signed, bytes above 0x7f are negative and would otherwise count as control
        // characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void Open_url::Enter() {
    std::string url = quorin::setting("QUORIN_WEBSITE_URL");
    if (!is_web_address(url)) {
        engine().log().write("Open_url: not opening \"" + url + "\": the web site address must be an http or https address");
        return;
    }
    engine().services().get<quorin::Application>().open_url(url);
}

}  // namespace quorin::shell
