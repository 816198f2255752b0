// SPDX-License-Identifier: Apache-2.0
#include "account/md5.h"

#include "platform/core/ascii.h"
#include "platform/device/digest.h"

namespace quorin::account {

std::string md5::Hasher::hex(std::string_view bytes) const { return md5_hex(bytes); }

std::string md5::GetMD5Hash(const Hasher& md5Hash, const std::string& input) { return md5Hash.hex(input); }

bool md5::VerifyMD5Hash(const Hasher& md5Hash, const std::string& input, const std::string& hash) {
    // Both sides are lowered, so a hash written in capitals still matches.
    return ascii_lower(GetMD5Hash(md5Hash, input)) == ascii_lower(hash);
}

void md5::Begin() { hashURL = GetMD5Hash(Hasher{}, inputURL); }

void md5::describe(Members& m) {
    m.operation("Begin", [this] { Begin(); });
    m.field("inputURL", &inputURL);
    m.field("hashURL", &hashURL);
}

}  // namespace quorin::account
