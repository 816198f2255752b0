// SPDX-License-Identifier: Apache-2.0
// The preferences file's reading: any text is either refused with a reason or gives values
// that are written back and read again unchanged.
#include "platform/store/preferences.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto values = quorin::Preferences::parse(text, why);
    if (!values) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string saved = quorin::Preferences::serialize(*values);
    std::string again_why;
    const auto again = quorin::Preferences::parse(saved, again_why);
    if (!again || *again != *values) std::abort();  // what is loaded survives a save
    return 0;
}
