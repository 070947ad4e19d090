/*
 * Pins down the transform rules: Euler angle conventions, how children follow their parents, what
 * reparenting keeps, and LookAt. Expected values are either worked out by hand or, for the cached
 * rotation, recomputed from the local rotations up the parent chain. Rotations are compared
 * through the absolute dot product where two different quaternions may stand for the same turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/TestWorld.h"

namespace zr {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, EulerConventions) {
    // Positive yaw turns +Z toward +X; positive pitch tips +Z down; positive roll lifts +X.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Z first, then X, then Y.
    const glm::quat composed =
        EulerToQuat({0, 90, 0}) * EulerToQuat({90, 0, 0}) * EulerToQuat({0, 0, 90});
    const glm::quat direct = EulerToQuat({90, 90, 90});
    // q and -q are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(composed, direct)), 1.0f, 1e-5f);
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    // Negative angles and a yaw of 400 lie outside the range that is read back, so they must
    // return as equivalents, such as 40 for 400.
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 270, 0}, {45, 400, 0}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares the rotations and not the angles, because several angle triples can describe
        // one rotation.
        const glm::quat a = EulerToQuat(degrees);
        const glm::quat b = EulerToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << degrees.x << "," << degrees.y;
    }
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsWorldPose) {
    test::TestWorld t;
    GameObject& car = t.world.CreateGameObject("car");
    GameObject& wheel = t.world.CreateGameObject("wheel", &car);
    wheel.GetTransform().SetLocalPosition({1, 0, 2});
    car.GetTransform().SetPosition({10, 0, 0});
    car.GetTransform().SetEulerAngles({0, 90, 0});
    // The yaw of 90 turns +Z into +X and +X into -Z, so the local offset (1, 0, 2) becomes (2, 0,
    // -1); adding the car's (10, 0, 0) gives (12, 0, -1).
    ExpectNear(wheel.GetTransform().Position(), {12, 0, -1});
    ExpectNear(wheel.GetTransform().Forward(), {1, 0, 0});

    // By default the world pose is kept, and from here on moving the car no longer affects the
    // wheel.
    wheel.SetParent(nullptr);
    ExpectNear(wheel.GetTransform().Position(), {12, 0, -1});
    car.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(wheel.GetTransform().Position(), {12, 0, -1});

    // Passing false keeps the local values instead: the numbers stay (12, 0, -1) but are now
    // measured from the car.
    wheel.SetParent(&car, false);
    ExpectNear(wheel.GetTransform().LocalPosition(), {12, 0, -1});
}

// The world rotation is cached and the pose stamp read by physics: after every kind of change,
// the cached rotation is the one walked up the chain, and the stamp moves exactly when the pose
// of the leaf may have moved.
TEST(Transform, CachedRotationAndPoseStampFollowEveryChange) {
    test::TestWorld t;
    GameObject& root = t.world.CreateGameObject("root");
    GameObject& mid = t.world.CreateGameObject("mid", &root);
    GameObject& leaf = t.world.CreateGameObject("leaf", &mid);
    GameObject& other = t.world.CreateGameObject("other");
    Transform& l = leaf.GetTransform();
    // Rebuilds the leaf's world rotation from the root down. The product is normalized after each
    // step because the exact comparison below needs the same arithmetic in the same order, not
    // merely an equivalent formula.
    const auto walked = [&] {
        glm::quat q(1, 0, 0, 0);
        std::vector<const Transform*> chain;
        for (const Transform* n = &l; n; n = n->Parent())
            chain.insert(chain.begin(), n);
        for (std::size_t i = 0; i < chain.size(); ++i)
            q = i == 0 ? chain[i]->LocalRotation() : glm::normalize(q * chain[i]->LocalRotation());
        return q;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool movesLeaf;
    };
    // The changes run one after another on the same objects, so their order matters: the old and
    // new parent entries rely on the leaf having just moved from mid to other.
    const Change changes[] = {
        {"root turns",
         [&] {
             root.GetTransform().SetEulerAngles({0, 40, 0});
         },
         true},
        {"mid tilts",
         [&] {
             mid.GetTransform().SetLocalEulerAngles({20, 0, 5});
         },
         true},
        {"another object moves",
         [&] {
             // The leaf is still under mid at this point, so turning or moving other must not
             // touch its stamp.
             other.GetTransform().SetPosition({3, 0, 0});
         },
         false},
        {"root moves twice",
         [&] {
             root.GetTransform().SetPosition({1, 2, 3});
             root.GetTransform().SetPosition({1, 2, 4});
         },
         true},
        {"root turns after only the leaf's rotation was read",
         [&] {
             // Moves the leaf and then reads only its rotation, so part of its state is fresh and
             // part is not when the root turns; the turn must still get through.
             l.SetLocalPosition({0, 1, 0});
             (void)l.Rotation();
             root.GetTransform().SetEulerAngles({0, -70, 0});
         },
         true},
        {"leaf turns",
         [&] {
             l.SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"only read", [&] { (void)mid.GetTransform().Rotation(); }, false},
        {"leaf moves to other", [&] { leaf.SetParent(&other, false); }, true},
        {"old parent turns",
         [&] {
             mid.GetTransform().SetLocalEulerAngles({0, 90, 0});
         },
         false},
        {"new parent turns",
         [&] {
             other.GetTransform().SetEulerAngles({10, 0, 0});
         },
         true},
        {"leaf to the root", [&] { leaf.SetParent(nullptr); }, true},  // may have: re-read
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Read before the rotation, so the entries that expect no movement also prove that reading
        // a rotation leaves the stamp alone.
        const std::uint32_t before = l.PoseStamp();
        (void)l.Rotation();  // a cached value that must not survive the change
        change.apply();
        const glm::quat expected = walked();
        EXPECT_NEAR(std::abs(glm::dot(l.Rotation(), expected)), 1.0f, 1e-6f);
        EXPECT_EQ(l.Rotation(), expected) << "the same arithmetic, cached";
        EXPECT_EQ(l.PoseStamp() != before, change.movesLeaf);
    }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    test::TestWorld t;
    Transform& eye = t.world.CreateGameObject("eye").GetTransform();
    eye.SetPosition({0, 6, -9});
    eye.LookAt({0, 0, 12});
    // The target minus the eye: (0, 0, 12) - (0, 6, -9) = (0, -6, 21).
    ExpectNear(eye.Forward(), glm::normalize(glm::vec3(0, -6, 21)));
    // Rules out an upside-down pose, which could have the same forward direction.
    EXPECT_GT(eye.Up().y, 0.0f);
}

}  // namespace
}  // namespace zr
