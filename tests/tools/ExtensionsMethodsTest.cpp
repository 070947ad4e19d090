/*
 * Checks the static helpers of ExtensionsMethods and the ordering done by DistanceComparer. The
 * pure helpers get fixed inputs, while the random ones run so often that a missing outcome or a
 * clear bias would show. Helpers that touch game objects work in a TestWorld local to the test,
 * and objects expected to be destroyed are held through Ref, which reads as null afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "tools/DistanceComparer.h"
#include "tools/ExtensionsMethods.h"
#include "tools/ZombieTypes.h"

namespace zr {
namespace {

using EM = ExtensionsMethods;

TEST(ExtensionsMethods, PureHelpers) {
    // Both ends of the range stay as they are, so 180 and -180 remain distinct results for one
    // direction. Outside it a whole turn is taken off or added: 190 - 360 = -170 and 540 - 360 =
    // 180.
    const std::pair<float, float> angles[] = {{190, -170},  {-190, 170}, {180, 180},
                                              {-180, -180}, {540, 180},  {10, 10}};
    for (auto [in, out] : angles)
        EXPECT_EQ(EM::WrapAngle(in), out) << in;

    const std::uint32_t bit3 = 1u << 3;
    EXPECT_TRUE(EM::IsInLayerMask(3, bit3));
    // Layer numbers count modulo 32: 35 - 32 = 3 selects the same bit as layer 3. C++ leaves a
    // 32-bit shift by 35 undefined, so the number must be reduced first.
    EXPECT_TRUE(EM::IsInLayerMask(35, bit3));
    EXPECT_FALSE(EM::IsInLayerMask(4, bit3));
    EXPECT_TRUE(EM::IsInLayerMask(31, 0x80000000u));

    EXPECT_EQ(EM::ConvertToDotDecimal("1,5K"), "1.5K");
    // Every comma is replaced, not just the first.
    EXPECT_EQ(EM::ConvertToDotDecimal("1,234,5"), "1.234.5");
    EXPECT_EQ(EM::ConvertToDotDecimal("120"), "120");

    for (int n : {-4, 0, 2})
        EXPECT_TRUE(EM::IsEven(n)) << n;
    // In C++ -3 % 2 is -1, so a check for a remainder of 1 would miss negative odd numbers.
    for (int n : {-3, 1, 7})
        EXPECT_FALSE(EM::IsEven(n)) << n;
}

TEST(ExtensionsMethods, ToAlphaFadesOneColourOut) {
    const Color red = Color::Red();
    const Gradient g = EM::ToAlpha(red, 0.5f);
    EXPECT_EQ(g.Evaluate(0.0f), red.WithAlpha(1.0f));
    // The fade lasts 0.5, so 0.25 is halfway and alpha is 0.5. Past the end alpha stays 0.
    EXPECT_EQ(g.Evaluate(0.25f), red.WithAlpha(0.5f));
    EXPECT_EQ(g.Evaluate(0.5f), red.WithAlpha(0.0f));
    EXPECT_EQ(g.Evaluate(1.0f), red.WithAlpha(0.0f));
}

TEST(ExtensionsMethods, ActivateAtIndexLeavesExactlyThatEntryActive) {
    test::TestWorld t;
    std::vector<Ref<GameObject>> list;
    for (const char* name : {"a", "b", "c"})
        list.emplace_back(&t.world.CreateGameObject(name));
    EM::ActivateAtIndex(list, 1);
    EXPECT_FALSE(list[0]->ActiveSelf());
    EXPECT_TRUE(list[1]->ActiveSelf());
    EXPECT_FALSE(list[2]->ActiveSelf());

    // Out of range: logged, nothing left active, no crash. A destroyed entry is skipped.
    t.world.DestroyImmediate(*list[0]);
    // One past the last index. Entry 1 was active, so the call must switch entries off even when
    // it has none to switch on.
    EM::ActivateAtIndex(list, 3);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "ActivateAtIndex"));
    EXPECT_FALSE(list[1]->ActiveSelf());
    // Index 0 is in range but names the destroyed entry, so again nothing ends up active.
    EM::ActivateAtIndex(list, 0);
    EXPECT_FALSE(list[1]->ActiveSelf());
    EXPECT_FALSE(list[2]->ActiveSelf());
}

TEST(ExtensionsMethods, ShuffleMeIsAFairPermutation) {
    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> pair{0, 1};
        EM::ShuffleMe(pair);
        swapped += pair[0] == 1;
    }
    // The share of swaps has a standard deviation of about 0.008 over 4000 runs, so 0.05 rejects
    // bias without failing by chance.
    EXPECT_NEAR(static_cast<double>(swapped) / kRuns, 0.5, 0.05);

    std::set<std::vector<int>> seen;
    // Three values have 3! = 6 orderings, about 100 draws apiece here, so missing one by bad luck
    // is practically impossible.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> three{1, 2, 3};
        EM::ShuffleMe(three);
        seen.insert(three);
    }
    EXPECT_EQ(seen.size(), 6u) << "every ordering of three must be reachable";

    // One seed, one order: runs and their replays shuffle alike.
    auto shuffled = [](std::uint32_t seed) {
        Random::Seed(seed);
        std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        EM::ShuffleMe(ten);
        return ten;
    };
    EXPECT_EQ(shuffled(77), shuffled(77));
}

TEST(ExtensionsMethods, RandomDrawsStayInRangeAndCoverIt) {
    std::set<ZombieTypes> kinds;
    std::set<int> signs;
    for (int i = 0; i < 1000; ++i) {
        kinds.insert(EM::GetRandomEnumValue<ZombieTypes>());
        signs.insert(EM::RandomSign());
    }
    EXPECT_EQ(kinds.size(), 9u);
    // The set is sorted, so its last element is the highest value drawn. This catches a draw that
    // stops one short of the end of the enum.
    EXPECT_EQ(*kinds.rbegin(), ZombieTypes::Police);
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST(ExtensionsMethods, RemoveAllChildrenNowOrAtEndOfFrame) {
    test::TestWorld t;
    GameObject& root = t.world.CreateGameObject("root");
    for (int i = 0; i < 3; ++i)
        t.world.CreateGameObject("child", &root);
    // With a plain Transform the children are gone when the call returns, with no frame in
    // between.
    EM::RemoveAllChildren(root.GetTransform());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);

    GameObject& panel = t.world.CreateGameObject("panel");
    auto& rect = panel.AddComponent<RectTransform>();
    Ref<GameObject> a = &t.world.CreateGameObject("a", &panel);
    Ref<GameObject> b = &t.world.CreateGameObject("b", &panel);
    EM::RemoveAllChildren(rect);
    EXPECT_TRUE(a && b) << "UI children go at the end of the frame";
    t.Step();
    EXPECT_FALSE(a || b);
    EXPECT_EQ(panel.GetTransform().ChildCount(), 0);
}

TEST(ExtensionsMethods, FindTopmostParent) {
    test::TestWorld t;
    GameObject& root = t.world.CreateGameObject("root");
    GameObject& leaf = t.world.CreateGameObject("leaf", &t.world.CreateGameObject("mid", &root));
    EXPECT_EQ(&EM::FindTopmostParent(leaf), &root);
    EXPECT_EQ(&EM::FindTopmostParent(root), &root);
}

class Shape : public Component {};

TEST(DistanceComparer, SortsNearestFirstAndNullLast) {
    test::TestWorld t;
    GameObject& origin = t.world.CreateGameObject("origin");
    origin.GetTransform().SetPosition({10, 0, 0});
    std::vector<Shape*> shapes;
    // Distances from x = 10 are 3, 1, 2 and 1.5. Positions lie on both sides of the origin, so
    // sorting by x would give a different order.
    for (float x : {13.0f, 9.0f, 12.0f, 8.5f}) {
        GameObject& o = t.world.CreateGameObject("shape");
        o.GetTransform().SetPosition({x, 0, 0});
        shapes.push_back(&o.AddComponent<Shape>());
    }
    shapes.push_back(nullptr);
    const DistanceComparer comparer(&origin.GetTransform());
    EXPECT_EQ(comparer.Compare(shapes[1], shapes[3]), -1);
    EXPECT_EQ(comparer.Compare(shapes[3], shapes[1]), 1);
    EXPECT_EQ(comparer.Compare(shapes[1], shapes[1]), 0);

    // The comparer also serves as the less-than of std::sort, which needs a consistent strict
    // order, null included. The result is 9 (1), 8.5 (1.5), 12 (2), 13 (3), then null, written as
    // -1 below.
    std::sort(shapes.begin(), shapes.end(), comparer);
    std::vector<float> order;
    for (Shape* s : shapes)
        order.push_back(s ? s->GetTransform().Position().x : -1.0f);
    EXPECT_EQ(order[0], 9.0f);
    EXPECT_EQ(order[1], 8.5f);
    EXPECT_EQ(order[2], 12.0f);
    EXPECT_EQ(order[3], 13.0f);
    EXPECT_EQ(order[4], -1.0f);
}

}  // namespace
}  // namespace zr
