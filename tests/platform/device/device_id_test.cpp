// SPDX-License-Identifier: Apache-2.0
#include "platform/device/device_id.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quorin {
namespace {

// Checks how the device id is chosen. It is derived from the first usable machine id file; without
// one, a random id is kept in the data directory and reused. The fixture writes machine id files
// into a temporary directory, standing in for those of the system.
class DeviceId : public ::testing::Test {
protected:
    std::filesystem::path machine_id(const std::string& text) {
        // The counter gives each file a new name, so one test can hold several at once.
        const auto p = dir_.path() / ("machine-id-" + std::to_string(++n_));
        std::ofstream(p) << text;
        return p;
    }
    test_support::TempDir dir_{"quorin-device"};
    int n_ = 0;
};

// Capital hex digits are refused too.
bool is_hex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceId, StableForTheMachineAndHidesItsId) {
    const auto a = machine_id("4c4c4544004b5a10804cb8c04f5a4d32\n");
    const std::string id = device_unique_identifier(dir_.path() / "data", {a});
    EXPECT_TRUE(is_hex32(id)) << id;
    EXPECT_EQ(device_unique_identifier(dir_.path() / "data", {a}), id);
    // The raw machine id must not show through in the result.
    EXPECT_EQ(id.find("4c4c4544"), std::string::npos);
    EXPECT_NE(device_unique_identifier(dir_.path() / "data", {machine_id("0000000000000000000000000000beef")}), id);
    // With a machine id at hand, nothing is stored.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data" / "device-id"));
}

// A missing file and an empty one are both passed over, so the result equals that of the third
// alone.
TEST_F(DeviceId, FirstReadableMachineIdFileCounts) {
    const auto a = machine_id("aaaa");
    EXPECT_EQ(device_unique_identifier(dir_.path(), {dir_.path() / "missing", machine_id(""), a}),
              device_unique_identifier(dir_.path(), {a}));
}

TEST_F(DeviceId, WithoutMachineIdAKeptRandomIdIsUsed) {
    const std::string first = device_unique_identifier(dir_.path() / "data", {dir_.path() / "missing"});
    EXPECT_TRUE(is_hex32(first));
    EXPECT_EQ(device_unique_identifier(dir_.path() / "data", {dir_.path() / "missing"}), first);
    // Another data directory (another installation) gets another id.
    EXPECT_NE(device_unique_identifier(dir_.path() / "other", {dir_.path() / "missing"}), first);
    // A damaged kept file is replaced by a fresh valid id.
    std::ofstream(dir_.path() / "data" / "device-id") << "not an id";
    const std::string replaced = device_unique_identifier(dir_.path() / "data", {dir_.path() / "missing"});
    EXPECT_TRUE(is_hex32(replaced));
    // The fresh id was stored in place of the damaged one, so the next call returns it again.
    EXPECT_EQ(device_unique_identifier(dir_.path() / "data", {dir_.path() / "missing"}), replaced);
}

}  // namespace
}  // namespace quorin
