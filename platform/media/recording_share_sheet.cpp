// SPDX-License-Identifier: Apache-2.0
#include "platform/media/share_sheet.h"

namespace quorin {

// Stores each share request in call order and returns the preset answer without opening any file.
bool RecordingShareSheet::share(const std::vector<std::string>& files,
                                const std::string& mime_type) {
    requests_.push_back(Request{files, mime_type});
    return succeed_;
}

}  // namespace quorin
