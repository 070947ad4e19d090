/*
 * Checks when an obstacle or zombie coming into the camera's view raises its tutorial step. The
 * fixture puts a camera, the lookout with its arrow controller and a recorder of raised steps in
 * one world, with both road objects parked far away. The test then moves those objects, steps
 * frames and reads the recorded steps and the arrow's target. Bus, save data and run state are
 * global, so the fixture sets them before building the world and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/TutorialLookout.h"
#include "economy/TutorialArrowController.h"
#include "platform/render/Camera.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/ObstacleInteractionController.h"
#include "world/ZombieController.h"

namespace zr::test {
namespace {

// Records raised tutorial steps in order. It never unsubscribes itself; the fixture's destructor
// clears the bus before the world that owns this component is destroyed.
class StepLog : public Component {
  public:
    std::vector<ObstacleTutorials> steps;
    void OnEnable() override {
        BusSystem::OnActivateObstacleTutorial.Subscribe(this, &StepLog::Add);
    }
    void Add(ObstacleTutorials step) { steps.push_back(step); }
};

// A camera at the origin looking down +Z, as the driving camera looks down the road.
class TutorialLookoutTest : public ::testing::Test {
  protected:
    TutorialLookoutTest() {
        BusSystem::ClearAll();
        SA::onStart.Clear();
        SA::SaveData.emplace().level = 0;
        SA::SetIsGame(true);
        GameObject& eye = t.world.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>().fieldOfView = 62.0f;
        GameObject& host = t.world.CreateGameObject("Tutorials");
        arrows = &host.AddComponent<TutorialArrowController>();
        lookout = &host.AddComponent<TutorialLookout>();
        lookout->arrows = arrows;
        log = &host.AddComponent<StepLog>();
        obstacle = &Thing("Barrier").AddComponent<ObstacleInteractionController>().GetTransform();
        zombie = &Thing("Zombie").AddComponent<ZombieController>().GetTransform();
    }
    ~TutorialLookoutTest() override {
        BusSystem::ClearAll();
        SA::onStart.Clear();
        SA::SetIsGame(false);
        SA::SaveData.reset();
    }
    GameObject& Thing(const char* name) {
        GameObject& thing = t.world.CreateGameObject(name);
        // At 500 ahead both objects start well past the 80 that the first case below expects to go
        // unseen, so nothing is raised until a test moves one closer.
        thing.GetTransform().SetPosition({0, 0, 500});  // far down the road
        return thing;
    }
    TestWorld t;
    TutorialArrowController* arrows = nullptr;
    TutorialLookout* lookout = nullptr;
    StepLog* log = nullptr;
    Transform* obstacle = nullptr;
    Transform* zombie = nullptr;
};

TEST_F(TutorialLookoutTest, FirstObstacleEnteringViewRaisesItsHintOnce) {
    using Steps = std::vector<ObstacleTutorials>;
    struct Case {
        const char* where;
        glm::vec3 position;
        bool seen;
    };
    // The cases share one run, and the only visible position comes last: a step raised early by a
    // hidden position would show as a count of 1 too soon. The off-screen case sits about 63
    // degrees to the side of the view axis.
    for (const Case c : {Case{"beyond the fog", {0, 0, 80}, false},
                         Case{"beside the road, off screen", {-40, 0, 20}, false},
                         Case{"behind the camera", {0, 0, -10}, false},
                         Case{"ahead on the road", {1, 0, 30}, true}}) {
        obstacle->SetPosition(c.position);
        t.Step();
        EXPECT_EQ(log->steps.size(), c.seen ? 1u : 0u) << c.where;
    }
    EXPECT_EQ(log->steps, (Steps{ObstacleTutorials::AvoidObstacles}));
    EXPECT_EQ(arrows->target.Get(), obstacle) << "its arrow points at the obstacle";
    t.Step(10);
    EXPECT_EQ(log->steps.size(), 1u) << "once per run";

    zombie->SetPosition({-1, 0, 25});
    t.Step();
    EXPECT_EQ(log->steps.size(), 1u) << "no zombie step (steering off) with an obstacle ahead";

    SA::onStart.Raise();  // a new run on the same level looks out afresh
    // The zombie stays where it was, 25 ahead. Moving only the obstacle away shows that the
    // obstacle was what held the zombie step back.
    obstacle->SetPosition({0, 0, 500});
    t.Step();
    EXPECT_EQ(log->steps.back(), ObstacleTutorials::KillZombieForEarnMoney);
    EXPECT_EQ(arrows->target.Get(), zombie) << "its arrow points at the zombie";
    obstacle->SetPosition({1, 0, 30});
    t.Step();
    EXPECT_EQ(log->steps,
              (Steps{ObstacleTutorials::AvoidObstacles, ObstacleTutorials::KillZombieForEarnMoney,
                     ObstacleTutorials::AvoidObstacles}));

    // Both objects are still in view from the previous run, so a count that stays at 3 is down to
    // the level alone.
    SA::SaveData->level = 1;  // later levels have no obstacle hints
    SA::onStart.Raise();
    t.Step(3);
    EXPECT_EQ(log->steps.size(), 3u);
}

}  // namespace
}  // namespace zr::test
