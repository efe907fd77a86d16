#include "converter/target_locks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "scratch_folder.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// A second conversion into a target that another one holds waits until that one is done, then
// holds it alone; the lock files go with the last holder. Two spellings of a target (through a
// symbolic link) are one target.
TEST(TargetLocks, ASecondConversionWaitsForTheFirst) {
    const testing::ScratchFolder folder;
    const std::string fb2 = folder.PathOf("law.fb2");
    fs::create_symlink("law.fb2", folder.Path() / "alias.fb2");
    std::atomic<bool> secondHolds = false;
    std::thread second;
    {
        const TargetLocks first({fb2, folder.PathOf("law")});
        second = std::thread([&] {
            const TargetLocks locks({folder.PathOf("alias.fb2")});
            secondHolds = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(secondHolds) << "both hold the target at once";
    }
    second.join();
    EXPECT_TRUE(secondHolds);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"alias.fb2"}) << "a lock file left behind";
}

}  // namespace
}  // namespace cardinex
