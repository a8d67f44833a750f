#include "platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/TempFolder.h"

namespace pinforge {
namespace {

// Polls for up to ten seconds; the launched program runs on its own schedule.
template <typename Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

bool nonEmpty(const std::string& path) {
    std::error_code missing;
    return std::filesystem::file_size(path, missing) > 0 && !missing;
}

// A zombie keeps its entry, so a missing entry means the process ended and was reaped.
bool processExists(pid_t pid) {
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

TEST(ProcessLauncher, ReturnsWhileTheProgramRunsAndReapsItAfterwards) {
    testing::TempFolder folder;
    const std::string pidFile = folder.path() + "pid";
    const std::string goFile = folder.path() + "go";
    // The program waits until the test lets it end, so it is certainly still running when the call returns.
    ASSERT_TRUE(launchDetached(
        {"sh", "-c", "echo $$ > '" + pidFile + "'; while [ ! -e '" + goFile + "' ]; do sleep 0.05; done"}));
    ASSERT_TRUE(eventually([&] { return nonEmpty(pidFile); }));
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(processExists(pid));

    std::ofstream(goFile).put('x');
    // Reaped: no zombie entry stays in the process table.
    EXPECT_TRUE(eventually([&] { return !processExists(pid); }));
}

TEST(ProcessLauncher, AProgramThatCannotStartIsReported) {
    EXPECT_FALSE(launchDetached({}));
    EXPECT_FALSE(launchDetached({"pinforge-no-such-program"}));
}

}  // namespace
}  // namespace pinforge
