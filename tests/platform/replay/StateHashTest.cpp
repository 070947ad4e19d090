#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/replay/StateHash.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

constexpr int kShownLayer = 5;  // bodies that only show
constexpr std::uint32_t kLeftOut = 1u << kShownLayer;

// The hash follows every body's pose but those on the left-out layers, whatever they do, and
// gives the same value for the same bodies registered in the same order.
TEST(StateHashTest, BodiesOnLeftOutLayersHaveNoSay) {
    auto build = [](test::TestWorld& t) {
        GameObject* bodies[3];
        for (int i = 0; i < 3; ++i) {
            GameObject& object = t.world.CreateGameObject("Body" + std::to_string(i));
            object.GetTransform().SetPosition({2.0f * static_cast<float>(i), 1.0f, 0.0f});
            object.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
            object.AddComponent<BoxCollider>();
            bodies[i] = &object;
        }
        bodies[1]->SetLayer(kShownLayer);
        return std::array<GameObject*, 3>{bodies[0], bodies[1], bodies[2]};
    };
    test::TestWorld t, twin;
    const auto bodies = build(t);
    build(twin);
    int count = 0;
    const std::uint64_t start = HashBodies(t.world, kLeftOut, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(start, HashBodies(twin.world, kLeftOut));
    EXPECT_NE(start, HashBodies(t.world));

    bodies[1]->GetTransform().SetPosition({0.0f, 9.0f, 0.0f});
    bodies[1]->SetActive(false);
    EXPECT_EQ(HashBodies(t.world, kLeftOut, &count), start);
    EXPECT_EQ(count, 2);

    bodies[2]->GetTransform().SetPosition({4.0f, 1.01f, 0.0f});
    EXPECT_NE(HashBodies(t.world, kLeftOut), start);
    bodies[2]->SetActive(false);
    HashBodies(t.world, kLeftOut, &count);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zr
