/*
 * Checks spline paths and the followers that ride them against geometry worked out by hand or
 * against a slower, plainer calculation. A path turns a distance along the road into a position,
 * tangent or rotation, and turns a point back into the nearest distance. A follower holds such a
 * distance, changes it by speed times time on each Advance and places its object there. Local
 * points also go through the transforms of the road and its parents, so moving either changes the
 * answers. The fixture's follower starts without a path, and each test that uses it calls SetPath
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Points on a quarter circle of radius 20 round the origin, from +Z turning toward +X.
std::vector<glm::vec3> QuarterCircle(int count = 7) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        // The angle goes from 0 to 90 degrees, in steps of 15 for seven points, so the road runs
        // from (0, 0, 0) to (20, 0, 20) about the centre (20, 0, 0). The count must be at least 2,
        // as count - 1 is the divisor.
        const float a = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / (count - 1);
        points.push_back({20.0f - 20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a)});
    }
    return points;
}

class PathTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared: the world has to come before the
    // objects, and each object before the component added to it. The references point at things
    // the world holds.
    test::TestWorld t{0.1f};
    GameObject& road = t.world.CreateGameObject("road");
    SplinePath& path = road.AddComponent<SplinePath>(QuarterCircle());
    GameObject& car = t.world.CreateGameObject("car");
    PathFollower& follower = car.AddComponent<PathFollower>();
};

TEST_F(PathTest, PassesThroughItsPointsWithTheArcLength) {
    // A quarter of the circumference 2 * pi * 20, about 31.4. The spline merely approximates the
    // circle between its points, hence the 1% allowance.
    const float arc = 10.0f * std::numbers::pi_v<float>;
    EXPECT_NEAR(path.Length(), arc, arc * 0.01f);
    EXPECT_NEAR(glm::length(path.PositionAt(0.0f) - glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(path.PositionAt(path.Length()) - glm::vec3(20, 0, 20)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(path.PositionAt(path.Length() / 2) -
                            glm::vec3(20 - 20 * std::cos(0.785398f), 0, 20 * std::sin(0.785398f))),
                0.0f, 0.05f);
    // The ends head along their first chord, 7.5 degrees off the circle's tangent.
    EXPECT_NEAR(glm::dot(path.TangentAt(0.0f), glm::vec3(0, 0, 1)), 0.9914f, 1e-3f);
    EXPECT_NEAR(glm::dot(path.TangentAt(path.Length()), glm::vec3(1, 0, 0)), 0.9914f, 1e-3f);
    // RotationAt turns +Z into the direction of travel, which halfway round is 45 degrees between
    // +Z and +X.
    const glm::vec3 forward = path.RotationAt(path.Length() / 2) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-3f);
    // This point lies beyond the end of the road, so the answer stops at the full length.
    EXPECT_NEAR(path.ClosestDistance({25, 3, 20}), path.Length(), 0.05f);
    // The road is flat, so a point lifted straight up from distance 12 still has 12 as its
    // nearest.
    EXPECT_NEAR(path.ClosestDistance(path.PositionAt(12.0f) + glm::vec3(0, 1, 0)), 12.0f, 0.05f);
}

// The nearest-point search skips whole runs of the road; on a long winding road that folds
// back beside itself it must still find the point a look at every spot along it finds.
TEST(PathClosest, FindsTheNearestPointOnALongFoldedRoad) {
    test::TestWorld t;
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 40; ++i) {  // a serpentine: out and back in lanes 12 units apart
        const float z = (i % 2 == 0) ? 0.0f : 200.0f;
        // i / 2 is a whole-number division, so x grows by 6 per point: (0, 0), (6, 200), (12, 0),
        // (18, 200) and so on up to x = 240. Neighbouring lanes come close at the turns, where a
        // search that skips too much would settle on the wrong one.
        points.push_back({12.0f * static_cast<float>(i / 2) + (i % 2) * 6.0f, 0.0f, z});
    }
    SplinePath& path = t.world.CreateGameObject("road").AddComponent<SplinePath>(points);
    const float length = path.Length();
    std::uint32_t seed = 12345u;
    const auto next = [&seed] {
        // A fixed seed makes the same points on each run. Unsigned arithmetic wraps by definition,
        // and the upper 24 bits divided by 2^24 fit a float exactly, giving values from 0 up to
        // but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int trial = 0; trial < 200; ++trial) {
        // The points spread 20 units past the road's extent in x and z at the low end and in z at
        // the high end, so turns and ends are tried from outside too. Braces fix the order of the
        // three draws.
        const glm::vec3 p{next() * 260.0f - 20.0f, next() * 6.0f - 3.0f, next() * 240.0f - 20.0f};
        const float found = glm::distance(path.PositionAt(path.ClosestDistance(p)), p);
        float nearest = 1e9f;
        // Looks at the road each quarter unit. This scan can itself miss the true nearest spot
        // slightly, but it can never report a distance smaller than the road really offers.
        for (float d = 0.0f; d <= length; d += 0.25f)
            nearest = std::min(nearest, glm::distance(path.PositionAt(d), p));
        EXPECT_LE(found, nearest + 0.05f) << "trial " << trial;
    }
}

TEST_F(PathTest, ConstantSpeedGivesEqualStepsAlongACurve) {
    follower.SetPath(&path);
    follower.followSpeed = 10.0f;
    // SetPath has already put the car at the start of the road, so the first step is measured from
    // there.
    glm::vec3 previous = car.GetTransform().Position();
    // 25 steps of one unit stay short of the 31.4 unit road; reaching the end would cut a step
    // short.
    for (int step = 0; step < 25; ++step) {
        follower.Advance(0.1f);
        const glm::vec3 now = car.GetTransform().Position();
        // The straight line across one unit of arc at radius 20 is about 0.9999, well within the
        // allowance.
        EXPECT_NEAR(glm::length(now - previous), 1.0f, 0.01f) << "step " << step;
        const glm::vec3 facing = car.GetTransform().Forward();
        EXPECT_NEAR(glm::dot(facing, path.TangentAt(follower.Distance())), 1.0f, 1e-4f);
        previous = now;
    }
    EXPECT_NEAR(follower.Distance(), 25.0f, 1e-3f);
}

TEST_F(PathTest, FollowerMovesOnlyWhenToldAndStopsAtTheEnd) {
    follower.SetPath(&path);
    follower.followSpeed = 100.0f;
    t.Step(10);
    EXPECT_EQ(follower.Distance(), 0.0f) << "never moves by itself";
    EXPECT_EQ(car.GetTransform().Position(), path.PositionAt(0.0f));
    // 100 units are asked for on a road of about 31.4, so the distance is held at exactly Length,
    // and a further Advance changes nothing.
    follower.Advance(1.0f);
    EXPECT_TRUE(follower.IsAtEnd());
    EXPECT_EQ(follower.Distance(), path.Length());
    follower.Advance(1.0f);
    EXPECT_EQ(car.GetTransform().Position(), path.PositionAt(path.Length()));
    // A negative speed drives backwards, and the distance is held at 0 in the same way.
    follower.followSpeed = -1000.0f;
    follower.Advance(1.0f);
    EXPECT_EQ(follower.Distance(), 0.0f);
}

TEST_F(PathTest, SwappingPathsStartsAtTheNewPathsBeginning) {
    follower.SetPath(&path);
    follower.followSpeed = 5.0f;
    follower.Advance(1.0f);
    GameObject& other = t.world.CreateGameObject("other road");
    other.GetTransform().SetPosition({100, 0, 0});
    // The points are local to the other road, so in the world the path runs from (100, 0, 0) to
    // (100, 0, 50).
    SplinePath& straight =
        other.AddComponent<SplinePath>(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 50}});
    // The 5 units travelled on the first road are not carried over, and the car is placed on the
    // new path without waiting for an Advance.
    follower.SetPath(&straight);
    EXPECT_EQ(follower.Distance(), 0.0f);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(100, 0, 0));
    follower.Advance(1.0f);
    EXPECT_NEAR(glm::length(car.GetTransform().Position() - glm::vec3(100, 0, 5)), 0.0f, 1e-4f);

    // A destroyed path leaves the follower where it stands.
    t.world.DestroyImmediate(other);
    // At speed 5 this would have taken the car on to z = 10 had the path still been there.
    follower.Advance(1.0f);
    EXPECT_EQ(follower.GetPath(), nullptr);
    EXPECT_NEAR(car.GetTransform().Position().z, 5.0f, 1e-4f);
}

TEST_F(PathTest, LocalPointsMoveWithThePathWorldPointsDoNot) {
    road.GetTransform().SetPosition({0, 0, 10});
    road.GetTransform().SetEulerAngles({0, 90, 0});
    // The turn takes the local end (20, 0, 20) to (20, 0, -20), and the road's position adds 10 to
    // z.
    EXPECT_NEAR(glm::length(path.PositionAt(path.Length()) - glm::vec3(20, 0, -10)), 0.0f, 1e-3f);
    // The road stays moved and turned, yet world points are used as they are given.
    path.SetPoints(QuarterCircle(), PathSpace::World);
    EXPECT_NEAR(glm::length(path.PositionAt(path.Length()) - glm::vec3(20, 0, 20)), 0.0f, 1e-3f);
}

// The joint look-up gives exactly what the two separate ones give, on a curve, off its ends and
// on paths with no segment.
TEST_F(PathTest, PositionAndTangentAtOnceAreTheSeparateLookUps) {
    const auto expectSame = [&](float distance) {
        SCOPED_TRACE(distance);
        glm::vec3 position, tangent;
        path.PositionAndTangentAt(distance, position, tangent);
        EXPECT_EQ(position, path.PositionAt(distance));
        EXPECT_EQ(tangent, path.TangentAt(distance));
    };
    // -1 and Length + 5 lie off the two ends, where both ways of asking must treat the distance
    // alike.
    for (const float distance : {-1.0f, 0.0f, 0.3f, 12.345f, path.Length(), path.Length() + 5.0f})
        expectSame(distance);
    // The lookups above used the old placement, so a joint lookup that held on to it would now
    // differ from the separate ones.
    road.GetTransform().SetEulerAngles({0, 30, 0});  // the path moves with its object
    expectSame(7.0f);
    path.SetPoints({});
    expectSame(3.0f);
    path.SetPoints({{1, 2, 3}});
    expectSame(3.0f);
}

// A path keeps what it worked out (its table and placement); after each
// change it must answer bit for bit what a path built afresh in the same place answers.
TEST(PathKept, AnswersAsAFreshPathAfterEveryChange) {
    test::TestWorld t;
    GameObject& ground = t.world.CreateGameObject("ground");
    // The road hangs under the ground, so some changes reach the path through its parent without
    // touching the road itself.
    GameObject& road = t.world.CreateGameObject("road", &ground);
    SplinePath& kept = road.AddComponent<SplinePath>(QuarterCircle());
    const std::vector<glm::vec3> bent = {{0, 0, 0}, {3, 0, 9}, {-2, 1, 17}, {4, 0, 30}};
    struct Change {
        const char* what;
        // A plain function pointer takes lambdas without captures, so whatever a change needs is
        // passed in.
        void (*apply)(GameObject& ground, GameObject& road, SplinePath& path,
                      const std::vector<glm::vec3>& bent);
    };
    // The changes build on one another: the road moves back while its parent is still turned, and
    // the parent moves when the path already holds world points, which must then stay put.
    const Change changes[] = {
        {"nothing", [](GameObject&, GameObject&, SplinePath&, const std::vector<glm::vec3>&) {}},
        {"road moved",
         [](GameObject&, GameObject& r, SplinePath&, const std::vector<glm::vec3>&) {
             r.GetTransform().SetLocalPosition({0, 0, 10});
         }},
        {"parent turned",
         [](GameObject& g, GameObject&, SplinePath&, const std::vector<glm::vec3>&) {
             g.GetTransform().SetEulerAngles({0, 35, 0});
         }},
        {"road moved back",
         [](GameObject&, GameObject& r, SplinePath&, const std::vector<glm::vec3>&) {
             r.GetTransform().SetLocalPosition({0, 0, 0});
         }},
        {"new points", [](GameObject&, GameObject&, SplinePath& p,
                          const std::vector<glm::vec3>& b) { p.SetPoints(b); }},
        {"world points", [](GameObject&, GameObject&, SplinePath& p,
                            const std::vector<glm::vec3>& b) { p.SetPoints(b, PathSpace::World); }},
        {"parent moved",
         [](GameObject& g, GameObject&, SplinePath&, const std::vector<glm::vec3>&) {
             g.GetTransform().SetPosition({5, 0, 0});
         }},
    };
    // Out of order and with one distance far past the end, so that a lookup cannot count on the
    // one before it being near.
    const std::vector<float> distances = {0.0f, 1e6f, 12.25f, 7.5f};
    for (const Change& change : changes) {
        for (const float d : distances) {  // the kept path has just looked these up
            kept.PositionAt(d);
            kept.TangentAt(d);
        }
        change.apply(ground, road, kept, bent);
        // The copy shares the parent and takes over the local position. That is enough because no
        // change turns or scales the road itself; one that did would need its rotation or scale
        // copied as well.
        GameObject& copy = t.world.CreateGameObject("copy", &ground);
        copy.GetTransform().SetLocalPosition(road.GetTransform().LocalPosition());
        SplinePath& fresh = copy.AddComponent<SplinePath>(kept.Points(), kept.Space());
        EXPECT_EQ(kept.Length(), fresh.Length()) << change.what;
        // Starting from the back asks first for 7.5, the very distance looked up last before the
        // change, where an outdated remembered answer would show at once.
        for (auto at = distances.rbegin(); at != distances.rend(); ++at) {  // the last first
            const float d = *at;
            EXPECT_EQ(kept.PositionAt(d), fresh.PositionAt(d)) << change.what << " at " << d;
            EXPECT_EQ(kept.TangentAt(d), fresh.TangentAt(d)) << change.what << " at " << d;
        }
        t.world.DestroyImmediate(copy);
    }
}

TEST_F(PathTest, DegeneratePathsAreSafe) {
    path.SetPoints({});
    EXPECT_EQ(path.Length(), 0.0f);
    // Without points the path answers with the place of its own object.
    EXPECT_EQ(path.PositionAt(3.0f), road.GetTransform().Position());
    // Two equal points make a path of no length, where dividing by the length would give NaN. NaN
    // equals nothing, so the exact comparisons below would fail on it.
    path.SetPoints({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PositionAt(3.0f), glm::vec3(1, 2, 3));
    follower.SetPath(&path);
    follower.followSpeed = 1.0f;
    // The follower has nowhere to go and stays on the one point.
    follower.Advance(1.0f);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace zr
