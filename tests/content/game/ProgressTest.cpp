// Progress through restarts of the whole game: what a purchase leaves on disk, at any instant a
// kill can stop the app, must come back as a playable game with everything it bought.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "car/CarNitroController.h"
#include "car/CarUpgradeController.h"
#include "content/GameContent.h"
#include "economy/TutorialManager.h"
#include "economy/UpgradeManager.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/SaveLimits.h"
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

// The part of each kind the saved counter names is there and shown (armor: pieces 0..N).
void ExpectCounterPartsShown(CarParts& parts) {
    const auto shown = [](const std::vector<Ref<GameObject>>& list, int counter) {
        return counter < 0 || (counter < static_cast<int>(list.size()) &&
                               list[static_cast<std::size_t>(counter)]->ActiveSelf());
    };
    EXPECT_TRUE(shown(parts.bumpers, SA::GetCarBumperIndex())) << SA::GetCarBumperIndex();
    EXPECT_TRUE(shown(parts.armors, SA::GetCarArmorIndex())) << SA::GetCarArmorIndex();
    EXPECT_TRUE(shown(parts.weapons, SA::GetCarWeaponIndex())) << SA::GetCarWeaponIndex();
    EXPECT_TRUE(shown(parts.boosts, SA::GetCarBoostIndex())) << SA::GetCarBoostIndex();
    const int wheel = SA::GetCarWheelIndex();
    ASSERT_LT(wheel, static_cast<int>(parts.wheels.size()));
    EXPECT_TRUE(shown(parts.wheels[static_cast<std::size_t>(wheel)].wheelsList, 0)) << wheel;
}

// Every level the shop sells on each button: the car shows the parts its counters name (the
// last one stays) and has a nitro flame for its boost look.
TEST(Progress, CarContentCoversEveryLevelTheShopSells) {
    for (const UpgradeTypes type :
         {UpgradeTypes::Boost, UpgradeTypes::Power, UpgradeTypes::Income}) {
        SCOPED_TRACE(ToString(type));
        TempFolder data;
        SaveData start;
        start.level = 4;
        start.moneys = SaveLimits::kIntMax;
        Launch game(data.Path(), &start);
        UpgradeManager& button = game.Button(type);
        int bought = 0;
        for (; !button.IsMaxLevel() && bought < 1000; ++bought) {
            SCOPED_TRACE("level " + std::to_string(button.GetUpgradeLevel()));
            button.Upgrade();
            ExpectCounterPartsShown(game.Parts());
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(bought, 10);
        SA::StartGame(true);
        game.t.Step();
        const CarNitroController* nitro = game.t.world.FindFirst<CarNitroController>(true);
        ASSERT_NE(nitro, nullptr);
        EXPECT_TRUE(nitro->currentNitroParticle);
        EXPECT_FALSE(game.t.log.Contains(LogLevel::Warning, "nitro flame"));
        EXPECT_FALSE(game.t.log.Contains(LogLevel::Warning, "CarUpgradeController"));
        EXPECT_EQ(game.t.log.Count(LogLevel::Error), 0);
    }
}

// A save edited to the int32 ends: clamped on load, and the game counts on from there.
TEST(Progress, SaveAtTheInt32LimitsLoadsClampedAndPlays) {
    TempFolder data;
    SaveData edited;
    edited.level = SaveLimits::kIntMax;
    edited.levelStarts = SaveLimits::kIntMax;
    edited.moneys = SaveLimits::kIntMax;
    edited.boostUpgradeIndex = SaveLimits::kIntMax;
    edited.incomeAmount = SaveLimits::kIntMax;
    edited.carBoostIndex = SaveLimits::kIntMax;
    edited.upgradeTutorialIndex = SaveLimits::kIntMax;
    Launch game(data.Path(), &edited);
    EXPECT_TRUE(game.t.log.Contains(LogLevel::Warning, "level 2147483647 -> 2147483646"));
    EXPECT_EQ(SA::GetLevel(), SaveLimits::kMaxLevel);
    EXPECT_EQ(SA::GetCarBoostIndex(), 2) << "the last boost part";
    EXPECT_TRUE(game.Button(UpgradeTypes::Boost).IsMaxLevel());
    SA::StartGame(true);
    game.t.StepSeconds(1.0f);
    BusSystem::CallAddMoneys(SA::GetIncomeAmount());
    EXPECT_EQ(SA::GetMoneys(), SaveLimits::kIntMax);
    SA::EndGame(true, 0, false, false);
    const SaveData saved = OnDisk(data.Path());
    EXPECT_EQ(saved.level, SaveLimits::kMaxLevel);
    EXPECT_EQ(saved.levelStarts, SaveLimits::kIntMax);
    EXPECT_EQ(game.t.log.Count(LogLevel::Error), 0);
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
