/*
 * Checks which colliders a sphere query returns. A shared scene places a ball, a turned crate, a
 * capsule and a trigger sphere on two layers, and the tests compare the sorted names of what is
 * found with the names expected. One test goes through distances, layer masks and trigger
 * handling; the other changes a collider and queries again without a step in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace zr::test {
namespace {

constexpr int kZombie = 8;
constexpr int kDead = 9;

// Sorting makes the comparison independent of the query's order, so expected lists must be
// alphabetical. Duplicates are kept, so a collider returned twice fails the test.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (const Collider* c : found)
        names.push_back(c->GetGameObject().GetName());
    std::sort(names.begin(), names.end());
    return names;
}

// Shapes of each kind, near the origin, on two layers.
struct QueryScene : PhysicsTest {
    QueryScene() {
        GameObject& ball = Spawn(world, "ball", {2, 0, 0});
        ball.SetLayer(kZombie);
        ball.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.5f});
        GameObject& crate = Spawn(world, "crate", {0, 0, 3});
        crate.SetLayer(kDead);
        // Turned by 45 degrees, the crate points an edge at the origin. Its half diagonal is
        // sqrt(2) where the half side is 1, so it comes nearer than the z = 2 of an unturned one.
        crate.GetTransform().SetEulerAngles({0, 45, 0});
        crate.AddComponent<BoxCollider>(BoxColliderSettings{.size = {2, 2, 2}});
        GameObject& zombie = Spawn(world, "zombie", {-4, 0, 0});
        zombie.SetLayer(kZombie);
        zombie.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        zombie.AddComponent<CapsuleCollider>(
            CapsuleColliderSettings{.center = {0, 1, 0}, .radius = 0.5f, .height = 2});
        GameObject& sight = Spawn(world, "sight", {0, 0, -6});
        sight.SetLayer(kZombie);
        sight.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 1, .isTrigger = true});
        t.Step(1);
    }
};

TEST(OverlapSphere, FindsShapesTouchingTheSphereOnTheMaskedLayers) {
    QueryScene s;
    // A mask holds one bit for each layer, at the layer's number.
    const std::uint32_t zombies = 1u << kZombie;
    const std::uint32_t both = zombies | (1u << kDead);
    struct Case {
        glm::vec3 centre;
        float radius;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    // Radii sit just either side of touching. Beside the capsule, 0.7 from the axis less 0.5
    // leaves 0.2, within 0.3; above it, 2.7 - 2 = 0.7 is out of reach. The trigger "sight" is 1.5
    // from the query's centre, less than 1 + 0.6, so QueryTriggers alone decides whether it is
    // found.
    const Case cases[] = {
        {{0, 0, 0}, 1.4f, both, QueryTriggers::Include, {}},  // ball surface at 1.5
        {{0, 0, 0}, 1.55f, both, QueryTriggers::Include, {"ball"}},
        // The turned crate's corner reaches z = 3 - sqrt(2) = 1.59 along x = 0.
        {{0, 0, 0}, 1.7f, both, QueryTriggers::Include, {"ball", "crate"}},
        {{0, 0, 0}, 1.7f, zombies, QueryTriggers::Include, {"ball"}},
        {{0, 0, 0}, 1.7f, 0u, QueryTriggers::Include, {}},
        // The capsule spans y 0..2 at x = -4; its side lies 0.5 from the axis.
        {{-3.3f, 1.5f, 0}, 0.3f, zombies, QueryTriggers::Include, {"zombie"}},
        {{-4.0f, 2.7f, 0}, 0.3f, zombies, QueryTriggers::Include, {}},
        {{0, 0, -4.5f}, 0.6f, zombies, QueryTriggers::Include, {"sight"}},
        {{0, 0, -4.5f}, 0.6f, zombies, QueryTriggers::Ignore, {}},
        {{0, 0, 0}, 100.0f, both, QueryTriggers::Include, {"ball", "crate", "sight", "zombie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre (" << c.centre.x << ", " << c.centre.y << ", "
                                        << c.centre.z << ") radius " << c.radius);
        EXPECT_EQ(Names(s.physics.OverlapSphere(c.centre, c.radius, c.mask, c.triggers)),
                  c.expected);
    }
}

TEST(OverlapSphere, SeesRadiusLayerAndEnabledChangesAtOnce) {
    QueryScene s;
    GameObject& ball = *s.world.Find("ball");
    // The surface moves from x = 1.5 to x = 0.5, within the 0.6 asked for below. No step runs from
    // here on, so the queries themselves must see each change.
    ball.GetComponent<SphereCollider>()->SetRadius(1.5f);
    EXPECT_EQ(Names(s.physics.OverlapSphere({0, 0, 0}, 0.6f)), (std::vector<std::string>{"ball"}));
    ball.SetLayer(kDead);
    // The ball still touches the sphere; its new layer is what keeps it out of this mask.
    EXPECT_TRUE(s.physics.OverlapSphere({0, 0, 0}, 0.6f, 1u << kZombie).empty());
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(s.physics.OverlapSphere({0, 0, 0}, 0.6f).empty());
}

}  // namespace
}  // namespace zr::test
