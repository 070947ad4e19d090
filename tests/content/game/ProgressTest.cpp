// Progress through restarts of the whole game: what a purchase leaves on disk, at any instant a
// kill can stop the app, must come back as a playable game with everything it bought.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "car/CarUpgradeController.h"
#include "content/GameContent.h"
#include "economy/TutorialManager.h"
#include "economy/UpgradeManager.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

SaveData OnDisk(const fs::path& folder) {
    return SaveFile(folder / "save.data").Load().record;
}

// Takes the record on disk at every step of a purchase that follows a write in it: those are
// the states a kill can leave behind.
class DiskStates : public Component {
  public:
    fs::path folder;
    std::vector<SaveData> seen;

    void OnEnable() override {
        BusSystem::OnSetMoneys.Subscribe(this, &DiskStates::Money);
        BusSystem::OnRefreshUpgradeValues.Subscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradeBoost.Subscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradePower.Subscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradeIncome.Subscribe(this, &DiskStates::Take);
    }
    void OnDisable() override {
        BusSystem::OnSetMoneys.Unsubscribe(this, &DiskStates::Money);
        BusSystem::OnRefreshUpgradeValues.Unsubscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradeBoost.Unsubscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradePower.Unsubscribe(this, &DiskStates::Take);
        BusSystem::OnUpgradeIncome.Unsubscribe(this, &DiskStates::Take);
    }
    void Money(std::int32_t, std::int32_t) { Take(); }
    void Take() {
        const SaveData now = OnDisk(folder);
        if (std::find(seen.begin(), seen.end(), now) == seen.end()) seen.push_back(now);
    }
};

// One launch of the game on `folder`, started from `record` when given.
class Launch {
  public:
    explicit Launch(const fs::path& folder, const SaveData* record = nullptr) {
        if (record) {
            EXPECT_TRUE(SaveFile(folder / "save.data").Write(*record));
        }
        t.world.dataFolder = folder;
        RegisterGameContent(t.world, AppOptions{.headless = true});
        t.StepSeconds(1.0f);  // loading scene, game scene, the tutorial's late first look
    }

    UpgradeManager& Button(UpgradeTypes type) {
        for (UpgradeManager* button : t.world.FindAll<UpgradeManager>(true)) {
            if (button->upgradeType == type) return *button;
        }
        ADD_FAILURE() << "no " << ToString(type) << " button";
        return *t.world.FindFirst<UpgradeManager>(true);
    }
    bool StartShown() const {
        const TutorialManager* tutorials = t.world.FindFirst<TutorialManager>(true);
        return tutorials && tutorials->startButton && tutorials->startButton->ActiveSelf();
    }
    // What a player can do in the menu: tap what the menu offers until START shows.
    bool CanStartALevel() {
        for (int taps = 0; taps < 30 && !StartShown(); ++taps) {
            UpgradeManager* offered = nullptr;
            for (UpgradeManager* button : t.world.FindAll<UpgradeManager>(true)) {
                if (button->activeButtonClick && button->activeButtonClick->IsEnabled() &&
                    SA::GetMoneys() >= button->GetCostAmount() && !button->IsMaxLevel()) {
                    offered = button;
                    break;
                }
            }
            if (!offered) return false;
            offered->Upgrade();
            t.Step();
        }
        return StartShown();
    }
    CarParts& Parts() { return t.world.FindFirst<CarUpgradeController>(true)->carParts.at(0); }

    TestWorld t;
};

TEST(Progress, PurchaseThenRestartShowsThePart) {
    TempFolder data;
    SaveData start;
    start.level = 4;  // past the tutorials
    start.moneys = 1000;
    {
        Launch game(data.Path(), &start);
        game.Button(UpgradeTypes::Power).Upgrade();  // Power 2: the first part of the order
        game.Button(UpgradeTypes::Boost).Upgrade();  // Boost 2: the first boost part
        ASSERT_TRUE(game.Parts().weapons.at(0)->ActiveSelf());
        ASSERT_TRUE(game.Parts().boosts.at(0)->ActiveSelf());
    }
    const SaveData saved = OnDisk(data.Path());
    EXPECT_EQ(saved.carWeaponIndex, 0);
    EXPECT_EQ(saved.carBoostIndex, 0);
    Launch again(data.Path());
    EXPECT_TRUE(again.Parts().weapons.at(0)->ActiveSelf());
    EXPECT_TRUE(again.Parts().boosts.at(0)->ActiveSelf());
    EXPECT_EQ(SA::GetMoneys(), saved.moneys);
}

// The upgrade tutorial from the 117 the first win guarantees; then a launch from every record
// the purchases had on disk, as a kill at that instant would leave it.
TEST(Progress, AKillAtAnyWriteOfAPurchaseLeavesAPlayableGame) {
    TempFolder data;
    SaveData start;
    start.level = 1;
    start.moneys = 117;
    std::vector<SaveData> states;
    {
        Launch game(data.Path(), &start);
        auto& disk = game.t.world.CreateGameObject("DiskStates").AddComponent<DiskStates>();
        disk.folder = data.Path();
        disk.Take();
        ASSERT_TRUE(game.CanStartALevel());
        disk.Take();
        states = disk.seen;
    }
    EXPECT_EQ(states.size(), 7u) << "one record before and one after each of six purchases";
    for (const SaveData& state : states) {
        SCOPED_TRACE("moneys " + std::to_string(state.moneys) + ", step " +
                     std::to_string(state.upgradeTutorialIndex));
        TempFolder folder;
        Launch game(folder.Path(), &state);
        EXPECT_TRUE(game.CanStartALevel());
    }
}

TEST(Progress, SecondLevelWithoutTheTutorialsMoneyCanStillStart) {
    for (const int moneys : {0, 50, 102, 110}) {
        SCOPED_TRACE(moneys);
        TempFolder data;
        SaveData start;
        start.level = 1;
        start.moneys = moneys;
        Launch game(data.Path(), &start);
        ASSERT_TRUE(game.CanStartALevel());
        SA::StartGame(true);
        EXPECT_TRUE(SA::IsGame());
    }
}

}  // namespace
}  // namespace zr::test
