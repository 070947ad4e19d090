#include <gtest/gtest.h>

#include "platform/particles/TrailRenderer.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

class TrailRendererTest : public ::testing::Test {
  protected:
    TrailRendererTest() : world(0.1f) {
        trail = &world.world.CreateGameObject("skid").AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->minVertexDistance = 0.5f;
    }
    // One frame with the object moved forward by `dz`.
    void Drive(int frames, float dz = 1.0f) {
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform().Translate({0, 0, dz});
            world.Step();
        }
    }
    TestWorld world;
    TrailRenderer* trail;
};

TEST_F(TrailRendererTest, PointsAreSpacedAndExpire) {
    Drive(5);
    EXPECT_EQ(trail->Points().size(), 5u);
    // Creeping less than the minimum distance adds nothing while the old points age out (1 s);
    // an emptied trail restarts at the object.
    Drive(12, 0.04f);
    EXPECT_EQ(trail->Points().size(), 1u);
    EXPECT_NEAR(trail->WidthAt(0.0f), trail->startWidth, 1e-6f);
    EXPECT_NEAR(trail->WidthAt(0.5f), (trail->startWidth + trail->endWidth) / 2, 1e-6f);
}

TEST_F(TrailRendererTest, EmittingOffThenOnContinuesTheSameRibbon) {
    Drive(3);
    trail->SetEmitting(false);
    Drive(3);
    EXPECT_EQ(trail->Points().size(), 3u);  // no new points, old ones still alive
    const glm::vec3 lastOld = trail->Points().back().position;
    trail->SetEmitting(true);
    Drive(1);
    ASSERT_EQ(trail->Points().size(), 4u);
    EXPECT_EQ(trail->Points()[2].position, lastOld);
    EXPECT_NEAR(trail->Points().back().position.z, 7.0f, 1e-4f);

    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
    Drive(1);
    EXPECT_EQ(trail->Points().size(), 1u);
}

TEST_F(TrailRendererTest, HiddenTrailKeepsItsPoints) {
    Drive(3);
    trail->SetEnabled(false);
    world.Step(20);
    EXPECT_EQ(trail->Points().size(), 3u);
}

}  // namespace
}  // namespace zr::test
