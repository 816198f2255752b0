// SPDX-License-Identifier: Apache-2.0
#pragma once
// `md5`: the digest the login sends as "secret", made from the text the login screen puts in
// `inputURL`.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace quorin::account {

class md5 : public Component {
public:
    QUORIN_COMPONENT(md5)

    // The MD5 hasher (RFC 1321, through the platform's digest).
    struct Hasher {
        std::string hex(std::string_view bytes) const;
    };

    std::string inputURL;
    std::string hashURL;

    // hashURL <- the lowercase digest text of inputURL.
    void Begin();
    // 32 lowercase hexadecimal digits of the UTF-8 bytes of input.
    static std::string GetMD5Hash(const Hasher& md5Hash, const std::string& input);
    // The digest of input equals hash, ignoring letter case.
    static bool VerifyMD5Hash(const Hasher& md5Hash, const std::string& input, const std::string& hash);

    void describe(Members& m) override;
};

}  // namespace quorin::account
