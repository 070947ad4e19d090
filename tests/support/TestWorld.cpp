/*
 * Implements the temporary folder and the frame stepping that the headless tests run on.
 */
#include "support/TestWorld.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace zr::test {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            ("zr-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(entropy()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    // Tests may have made files read-only; give rights back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(float stepSeconds) : dt(stepSeconds) {
    world.dataFolder = data.Path();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(dt, input.Poll());
}

void TestWorld::StepSeconds(float seconds) {
    // The small slack absorbs rounding: without it, 0.1 s at 1/60 s a frame could take a seventh
    // frame.
    const double end = world.time.unscaledTime + seconds - 1e-6;
    while (world.time.unscaledTime < end)
        Step();
}

}  // namespace zr::test
