// SPDX-License-Identifier: Apache-2.0
// The account replies' reading: any body either gives a JSON object whose code, token and
// nested data read without fault, or is refused.
#include "platform/core/parse_int.h"
#include "platform/net/json_reply.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Login {
    std::string code, token, acc, phone;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto object = quorin::parse_object(body);
    if (!object) return 0;
    if (!object->is_object()) std::abort();
    Login login;
    quorin::fill_record(*object, login, {{"code", &Login::code}, {"token", &Login::token}, {"acc", &Login::acc}});
    if (const nlohmann::json* nested = quorin::child_object(*object, "data")) {
        if (!nested->is_object()) std::abort();
        quorin::read_text(*nested, "phone", login.phone);
    }
    const auto code = quorin::read_code(*object);
    // A code read as a number is the text it came from, or that number's JSON text.
    if (code && !login.code.empty() && quorin::parse_int<std::int32_t>(login.code) && *quorin::parse_int<std::int32_t>(login.code) != *code)
        std::abort();
    (void)quorin::parse_int<std::int32_t>(body.substr(0, 16));
    return 0;
}
