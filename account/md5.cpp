#include "account/md5.h"

#include "platform/device/digest.h"

namespace quorin::account {

std::string md5::Hasher::hex(std::string_view bytes) const { return md5_hex(bytes); }

std::string md5::GetMD5Hash(const Hasher& md5Hash, const std::string& input) { return md5Hash.hex(input); }

bool md5::VerifyMD5Hash(const Hasher& md5Hash, const std::string& input, const std::string& hash) {
    const std::string digest = GetMD5Hash(md5Hash, input);
    if (digest.size() != hash.size()) return false;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(digest[i]) != lower(hash[i])) return false;
    }
    return true;
}

void md5::Begin() { hashURL = GetMD5Hash(Hasher{}, inputURL); }

void md5::describe(Members& m) {
    m.operation("Begin", [this] { Begin(); });
    m.field("inputURL", &inputURL);
    m.field("hashURL", &hashURL);
}

}  // namespace quorin::account
