#pragma once
// The economy's test world plus a car-settings registry (for the steering switch) and a
// TutorialManager with its hints and arrows shown at first (so the tests see who hides them)
// and its obstacle panels hidden, as a scene has them.

#include <memory>
#include <vector>

#include "car/CarSettings.h"
#include "economy/EconomyFixture.h"
#include "economy/TutorialArrowController.h"
#include "economy/TutorialManager.h"
#include "tools/OptionsHolderManager.h"

namespace zr::test {

// Records every OnResetCarSwerve duration.
class SwerveResetLog : public Component {
  public:
    std::vector<float> durations;
    void OnEnable() override { BusSystem::OnResetCarSwerve.Subscribe(this, &SwerveResetLog::Add); }
    void OnDisable() override {
        BusSystem::OnResetCarSwerve.Unsubscribe(this, &SwerveResetLog::Add);
    }
    void Add(float duration) { durations.push_back(duration); }
};

class TutorialTest : public EconomyTest {
  protected:
    TutorialTest() {
        auto& registry = t.world.CreateGameObject("Options").AddComponent<OptionsHolderManager>();
        registry.CarSettings = car;
        car->SwerveSettings.CanSwerve = true;  // as the game manager leaves it at a run start
        resets = &t.world.CreateGameObject("Resets").AddComponent<SwerveResetLog>();
    }

    // The manager (not yet started: its first frame comes with the next step).
    TutorialManager& MakeManager() {
        GameObject& host = t.world.CreateGameObject("Tutorials");
        auto& manager = host.AddComponent<TutorialManager>();
        manager.swerveTutorial = t.world.CreateGameObject("Swerve", &host);
        manager.boostTutorial = t.world.CreateGameObject("Boost", &host);
        manager.startButton = t.world.CreateGameObject("StartButton");
        auto& arrows = host.AddComponent<TutorialArrowController>();
        for (const char* name : {"KillZombies", "AvoidObstacles"}) {
            GameObject& panel = t.world.CreateGameObject(name, &host);
            panel.SetActive(false);  // the scene's panels start hidden; arrows are hidden for us
            manager.obstacleTutorials.push_back(panel);
            arrows.tutorialArrows.push_back(t.world.CreateGameObject("Arrow", &host));
        }
        tutorials = &manager;
        this->arrows = &arrows;
        return manager;
    }

    static bool Shown(const Ref<GameObject>& object) { return object->ActiveSelf(); }
    bool CanSwerve() const { return car->SwerveSettings.CanSwerve; }

    std::shared_ptr<CarSettings> car = std::make_shared<CarSettings>();
    SwerveResetLog* resets = nullptr;
    TutorialManager* tutorials = nullptr;
    TutorialArrowController* arrows = nullptr;
};

}  // namespace zr::test
