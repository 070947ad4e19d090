// Obstacles that bob, slide and spin.

#include <glm/gtc/quaternion.hpp>

#include "world/ObjectLoopAnimationController.h"
#include "world/hazards/HazardWorld.h"

namespace zr::test {
namespace {

class LoopAnimation : public HazardWorld {
  protected:
    // Five steps make half a second, the interval at which these tests sample the pose.
    LoopAnimation() { t.dt = 0.1f; }
    // The controller sits on an object of its own, apart from the target it moves. Its height is
    // the base of the vertical loop, which is why the position is a parameter.
    ObjectLoopAnimationController& MakeLoop(glm::vec3 at) {
        GameObject& mover = t.world.CreateGameObject("Mover");
        mover.GetTransform().SetPosition(at);
        return mover.AddComponent<ObjectLoopAnimationController>();
    }
};

// The base is the mover's height of 1 and the top is 1 + 3 = 4. Rising covers 1.5 per half second
// and falling 0.75, so 4 is followed by 3.25. The target's own height of 50 must be left behind at
// once.
TEST_F(LoopAnimation, VerticalLoopRisesAndFallsBetweenFixedHeights) {
    auto& loop = MakeLoop({0, 1, 0});
    GameObject& target = t.world.CreateGameObject("Target");
    target.GetTransform().SetPosition({4, 50, 6});  // its own height is not the base
    loop.upAndDownLoop = true;
    loop.upAndDownTarget = target.GetTransform();
    loop.increaseYValue = 3.0f;
    loop.moveUpDuration = 1.0f;
    loop.moveDownDuration = 2.0f;
    // Heights after each half second: up in 1 s, down in 2 s, again.
    const std::vector<float> expected{2.5f, 4.0f, 3.25f, 2.5f, 1.75f, 1.0f, 2.5f, 4.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        t.Step(5);
        const glm::vec3 p = target.GetTransform().Position();
        EXPECT_NEAR(p.y, expected[i], 1e-3f) << "after " << (i + 1) * 0.5f << " s";
        EXPECT_FLOAT_EQ(p.x, 4.0f);
        EXPECT_FLOAT_EQ(p.z, 6.0f);
    }
}

// The first leg starts from the target's own x of 0 and covers 2 units, while later legs cover 4
// in the same second. Height and depth must stay as they were.
TEST_F(LoopAnimation, SidewaysLoopRunsBetweenTheTwoWorldXValues) {
    auto& loop = MakeLoop({0, 0, 0});
    GameObject& target = t.world.CreateGameObject("Target");
    target.GetTransform().SetPosition({0, 1, 3});
    loop.rightAndLeftLoop = true;
    loop.rightAndLeftTarget = target.GetTransform();
    loop.rightTargetXValue = 2.0f;
    loop.leftTargetXValue = -2.0f;
    loop.rightMoveDuration = 1.0f;
    loop.leftMoveDuration = 1.0f;
    // 0 -> 2, then 2 -> -2, then -2 -> 2, a leg per second.
    const std::vector<float> expected{1.0f, 2.0f, 0.0f, -2.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        t.Step(5);
        const glm::vec3 p = target.GetTransform().Position();
        EXPECT_NEAR(p.x, expected[i], 1e-3f) << "after " << (i + 1) * 0.5f << " s";
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
}

// A leg without duration is complete as soon as it is stepped, so every step ends one: first up
// and right at (1, 2), then down and left at (-1, 0). Both loops share one target, and each must
// leave the other's coordinate alone.
TEST_F(LoopAnimation, ZeroDurationsEndLegsAtOnceWithoutBreakingThePose) {
    auto& loop = MakeLoop({0, 0, 0});
    GameObject& target = t.world.CreateGameObject("Target");
    loop.upAndDownLoop = loop.rightAndLeftLoop = true;
    loop.upAndDownTarget = loop.rightAndLeftTarget = target.GetTransform();
    loop.increaseYValue = 2.0f;
    loop.rightTargetXValue = 1.0f;
    loop.leftTargetXValue = -1.0f;
    t.world.time.timeScale = 0.0f;  // dt 0 as well: 0/0 must not reach the pose
    // No time passes in this step, yet the first leg must still land on its end values.
    t.Step();
    t.world.time.timeScale = 1.0f;
    const glm::vec3 first = target.GetTransform().Position();
    EXPECT_FLOAT_EQ(first.y, 2.0f);
    EXPECT_FLOAT_EQ(first.x, 1.0f);
    t.Step();
    EXPECT_FLOAT_EQ(target.GetTransform().Position().y, 0.0f);
    EXPECT_FLOAT_EQ(target.GetTransform().Position().x, -1.0f);
}

// One axis is used even if several are set: x comes before y, and y before z. Without clockwise
// the turn is negative, and with no axis set the target keeps its rotation.
TEST_F(LoopAnimation, RotationTurnsAboutTheFirstSetLocalAxis) {
    struct Case {
        bool x, y, z, clockwise;
        glm::vec3 axis;  // expected axis times direction; zero: no turn
    };
    for (const Case& c :
         {Case{true, false, true, true, {1, 0, 0}}, Case{false, true, true, false, {0, -1, 0}},
          Case{false, false, true, true, {0, 0, 1}}, Case{false, false, false, true, {0, 0, 0}}}) {
        auto& loop = MakeLoop({0, 0, 0});
        GameObject& parent = t.world.CreateGameObject("Parent");
        // Turning the parent makes local and world axes differ, so a turn about the world's x or z
        // axis would fail the comparison.
        parent.GetTransform().SetEulerAngles({0, 90, 0});
        GameObject& target = t.world.CreateGameObject("Target", &parent);
        loop.rotateAroundLoop = true;
        loop.rotateAroundTarget = target.GetTransform();
        loop.rotateSpeed = 90.0f;
        loop.clockwise = c.clockwise;
        loop.xAxis = c.x;
        loop.yAxis = c.y;
        loop.zAxis = c.z;
        t.Step(5);  // 0.5 s: 45 degrees
        const glm::quat expected = glm::length(c.axis) > 0
                                       ? glm::angleAxis(glm::radians(45.0f), c.axis)
                                       : glm::quat(1, 0, 0, 0);
        const glm::quat local = target.GetTransform().LocalRotation();
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(std::abs(glm::dot(local, expected)), 1.0f, 1e-4f) << c.x << c.y << c.z;
        EXPECT_NEAR(glm::length(local), 1.0f, 1e-4f);
        // Removes this case's controller before the next one is made. The old parent and target
        // stay behind, but nothing turns them any more.
        t.world.DestroyImmediate(loop.GetGameObject());
    }
}

}  // namespace
}  // namespace zr::test
