#pragma once
namespace quorin {
class Driver;
}

namespace quorin::media {

// `shares`: the files offered through the share sheet since the last call (headless runs).
void add_driver_commands(Driver& driver);

}  // namespace quorin::media
