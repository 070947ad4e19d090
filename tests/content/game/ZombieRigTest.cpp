#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animator.h"
#include "world/zombies/ZombieWorld.h"

namespace zr {
namespace {

using test::ZombieWorld;

// Bullets fly to a zombie's aim point, which hangs from its spine: a world nobody draws poses
// the bones above it as a drawing world does, so that shots land alike in both.
TEST_F(ZombieWorld, TheAimPointMovesAsInADrawnWorld) {
    std::vector<glm::vec3> paths[2];
    for (const bool drawn : {true, false}) {
        t.world.framesDrawn = drawn;
        ZombieController& zombie = Spawn({drawn ? 0.0f : 20.0f, 0, 10});
        zombie.animator->SetTrigger("isWalk");
        const Transform& root = zombie.GetTransform();
        for (int frame = 0; frame < 40; ++frame) {
            t.Step();
            paths[drawn].push_back(root.InverseTransformPoint(zombie.bulletTarget->Position()));
        }
    }
    for (std::size_t frame = 0; frame < paths[0].size(); ++frame)
        EXPECT_LT(glm::distance(paths[0][frame], paths[1][frame]), 1e-4f) << "frame " << frame;
    EXPECT_GT(glm::distance(paths[1].front(), paths[1][20]), 0.01f) << "the aim point sways";
}

}  // namespace
}  // namespace zr
