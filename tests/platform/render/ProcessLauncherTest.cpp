#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/window/ProcessLauncher.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

TEST(ProcessLauncher, PassesArgumentsVerbatimWithoutAShellAndReapsChildren) {
    test::TempFolder folder;
    ProcessLauncher launcher;
    // Through a shell this would make two files, "a" and "b".
    const std::string tricky = (folder.Path() / "a; touch b").string();
    ASSERT_TRUE(launcher.Launch({"touch", tricky}));
    for (int i = 0; i < 200 && launcher.ReapFinished() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(launcher.ReapFinished(), 0);
    EXPECT_TRUE(std::filesystem::exists(tricky));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b"));
    EXPECT_FALSE(std::filesystem::exists("b"));
}

TEST(ProcessLauncher, MissingProgramsAndEmptyCommandsFail) {
    LogCapture quiet;  // the failure is logged; keep it off the console summary
    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.Launch({}));
    EXPECT_FALSE(launcher.Launch({""}));
    EXPECT_FALSE(launcher.Launch({"zr-no-such-program-anywhere"}));
    EXPECT_EQ(launcher.ReapFinished(), 0);
}

}  // namespace
}  // namespace zr
