// Which car parts show for the save record's part counters, and how purchases move them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/CarUpgradeController.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEffect.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

using Names = std::vector<std::string>;
using Order = PowerUpgradeOrderTypes;

// Builds a car from plain named objects, changes the save record's counters and upgrade levels,
// sends purchases over the bus and reads back which objects are active. A purchase moves the
// counter of one kind of part, and the controller then shows the parts that match the counters.
// MakeCar comes first, because the helpers and tests reach the car through the controller it sets.
// The first Step after it applies the saved counters, so values written between the two act like a
// loaded save. Bus, save record and settings are static and are reset around each test.
class CarUpgrade : public ::testing::Test {
  protected:
    CarUpgrade() {
        BusSystem::ClearAll();
        SA::Settings.loadSettings.loadSaveData = false;
        SA::SaveData.emplace();
    }
    ~CarUpgrade() override {
        // This body runs before the member t is destroyed, so the bus is emptied while the
        // components subscribed to it still exist.
        BusSystem::ClearAll();
        SA::SaveData.reset();
        SA::Settings = SettingsData{};
    }

    // The number in each name is the object's index in its list, so an expected name such as
    // "Armor1" also states the counter value behind it.
    std::vector<Ref<GameObject>> Objects(GameObject& parent, const std::string& kind, int count) {
        std::vector<Ref<GameObject>> list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(&t.world.CreateGameObject(kind + std::to_string(i), &parent));
        return list;
    }

    // Two models; model 0 with 3 bumpers, 3 armor pieces, 2 weapons, 2 boosts and 3 wheel
    // variants of two wheels each. Every object starts active.
    CarUpgradeController& MakeCar(std::vector<Order> order) {
        t.world.BeginBuild();
        GameObject& root = t.world.CreateGameObject("Car");
        controller = &root.AddComponent<CarUpgradeController>();
        controller->powerUpgradeOrderTypes = std::move(order);
        controller->upgradeParticle = &root.AddComponent<ParticleEffect>();
        controller->carModels = Objects(root, "Model", 2);
        CarParts parts;
        parts.boostActive = parts.bumperActive = parts.armorActive = parts.weaponActive =
            parts.wheelActive = true;
        GameObject& model = *controller->carModels[0].Get();
        parts.bumpers = Objects(model, "Bumper", 3);
        parts.armors = Objects(model, "Armor", 3);
        parts.weapons = Objects(model, "Weapon", 2);
        parts.boosts = Objects(model, "Boost", 2);
        for (int v = 0; v < 3; ++v)
            parts.wheels.push_back({"", Objects(model, "Wheel" + std::to_string(v) + "_", 2)});
        // Entries run parallel to carModels; model 1 gets an empty set of parts.
        controller->carParts = {parts, CarParts{}};
        t.world.EndBuild();
        return *controller;
    }

    // Names of the active objects under the car, depth first.
    Names Shown() const {
        Names names;
        Collect(controller->GetTransform(), names);
        return names;
    }
    static void Collect(const Transform& node, Names& names) {
        for (const Transform* child : node.Children()) {
            // Skipping here leaves out the whole subtree, so a part that is active itself does not
            // count under a hidden parent.
            if (!child->GetGameObject().ActiveSelf()) continue;
            names.push_back(child->GetGameObject().GetName());
            Collect(*child, names);
        }
    }

    TestWorld t;
    CarUpgradeController* controller = nullptr;
};

TEST_F(CarUpgrade, FreshSaveShowsModelZeroWithTheFirstWheelsOnly) {
    MakeCar({});
    t.Step();
    // The wheel counter starts at variant 0, while the other kinds start before their first part
    // and show nothing.
    EXPECT_EQ(Shown(), (Names{"Model0", "Wheel0_0", "Wheel0_1"}));
}

TEST_F(CarUpgrade, PowerPurchasesAddThePartsInTheDesignersOrder) {
    MakeCar({Order::Bumper, Order::Armor, Order::Weapon, Order::Wheel, Order::Armor, Order::None,
             Order::Bumper, Order::Bumper, Order::Bumper});
    t.Step();
    // Row i is the car after level i + 2. Armor pieces add up, while a new bumper or wheel variant
    // replaces the one before it.
    const std::vector<Names> expected{
        {"Model0", "Bumper0", "Wheel0_0", "Wheel0_1"},
        {"Model0", "Bumper0", "Armor0", "Wheel0_0", "Wheel0_1"},
        {"Model0", "Bumper0", "Armor0", "Weapon0", "Wheel0_0", "Wheel0_1"},
        {"Model0", "Bumper0", "Armor0", "Weapon0", "Wheel1_0", "Wheel1_1"},
        {"Model0", "Bumper0", "Armor0", "Armor1", "Weapon0", "Wheel1_0", "Wheel1_1"},
        {"Model0", "Bumper0", "Armor0", "Armor1", "Weapon0", "Wheel1_0", "Wheel1_1"},  // None
        {"Model0", "Bumper1", "Armor0", "Armor1", "Weapon0", "Wheel1_0", "Wheel1_1"},
        {"Model0", "Bumper2", "Armor0", "Armor1", "Weapon0", "Wheel1_0", "Wheel1_1"},
        // Past the list: the last bumper stays.
        {"Model0", "Bumper2", "Armor0", "Armor1", "Weapon0", "Wheel1_0", "Wheel1_1"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Level 2 takes list entry 0, so level 5 takes entry 3, the wheels.
        SA::SaveData->powerUpgradeIndex = static_cast<int>(i) + 2;
        // Stopped first, so that finding it playing afterwards proves that this purchase started
        // it, even for None.
        controller->upgradeParticle->Stop(true);
        BusSystem::CallUpgradePower();
        SCOPED_TRACE(SA::SaveData->powerUpgradeIndex);
        EXPECT_EQ(Shown(), expected[i]);
        EXPECT_TRUE(controller->upgradeParticle->IsPlaying());
    }
    // The list holds four bumper entries for three bumpers; the counter stops at index 2 instead
    // of reaching 3.
    EXPECT_EQ(SA::GetCarBumperIndex(), 2);
    EXPECT_EQ(SA::GetCarArmorIndex(), 1);
    // A level the list does not cover plays the particle and changes nothing.
    SA::SaveData->powerUpgradeIndex = 40;
    // Level 40 would mean entry 38 of a list of nine.
    BusSystem::CallUpgradePower();
    EXPECT_EQ(Shown(), expected.back());
}

TEST_F(CarUpgrade, BoostCounterMovesAtLevelTwoAndEveryFifth) {
    MakeCar({});
    t.Step();
    struct Case {
        int level;
        int counter;
    };
    // Level 2 moves the counter to 0 and level 5 to 1. Level 10 is due for another move, but index
    // 1 is already the last of the two boosts, so the counter stays.
    for (const Case c :
         {Case{2, 0}, Case{3, 0}, Case{4, 0}, Case{5, 1}, Case{6, 1}, Case{7, 1}, Case{10, 1}}) {
        SA::SaveData->boostUpgradeIndex = c.level;
        BusSystem::CallUpgradeBoost();
        EXPECT_EQ(SA::GetCarBoostIndex(), c.counter) << "level " << c.level;
    }
    EXPECT_EQ(Shown(), (Names{"Model0", "Boost1", "Wheel0_0", "Wheel0_1"}))
        << "level 10: the last of the two boost parts stays";
    SA::SaveData->carBoostIndex = 2;  // beyond the parts, set behind the controller's back
    // This call applies the counter as it stands. Index 2 matches no boost, so none is shown,
    // whereas a purchase or the first Step keeps the counter within the parts.
    BusSystem::CallControlCarParts();
    EXPECT_EQ(Shown(), (Names{"Model0", "Wheel0_0", "Wheel0_1"}));
}

TEST_F(CarUpgrade, SavedCountersPastThePartsComeBackToTheLastOnes) {
    MakeCar({});
    // Written before the first Step, so the controller meets these values as a saved game. Each
    // one past the end must come back to the last index: bumper 9 becomes 2 and boost 5 becomes 1.
    SA::SaveData->carBumperIndex = 9;
    SA::SaveData->carArmorIndex = 7;
    SA::SaveData->carWeaponIndex = 1;  // the last weapon: unchanged
    SA::SaveData->carWheelIndex = 4;
    SA::SaveData->carBoostIndex = 5;
    t.Step();
    // Armor index 2 shows all three pieces, while the other kinds show only the part or variant at
    // their index.
    EXPECT_EQ(Shown(), (Names{"Model0", "Bumper2", "Armor0", "Armor1", "Armor2", "Weapon1",
                              "Boost1", "Wheel2_0", "Wheel2_1"}));
    EXPECT_EQ(SA::GetCarBumperIndex(), 2);
    EXPECT_EQ(SA::GetCarArmorIndex(), 2);
    EXPECT_EQ(SA::GetCarWeaponIndex(), 1);
    EXPECT_EQ(SA::GetCarWheelIndex(), 2);
    EXPECT_EQ(SA::GetCarBoostIndex(), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "saved boost counter 5"));
}

TEST_F(CarUpgrade, HiddenKindsStillCountAndBadIndicesHideNothingEssential) {
    MakeCar({Order::Bumper, Order::Wheel, Order::Wheel});
    controller->carParts[0].bumperActive = false;
    t.Step();
    Names before = Shown();
    SA::SaveData->powerUpgradeIndex = 2;
    BusSystem::CallUpgradePower();
    // The counter moves although the model shows no bumpers, so the purchase is not lost from the
    // save.
    EXPECT_EQ(SA::GetCarBumperIndex(), 0);
    EXPECT_EQ(Shown(), before) << "the model shows no bumpers";

    // A purchase past the last wheel variant keeps the last one.
    SA::SaveData->carWheelIndex = 2;
    // Level 3 takes entry 1, a wheel, while the counter already stands at the last variant, 2.
    SA::SaveData->powerUpgradeIndex = 3;
    BusSystem::CallUpgradePower();
    before = Shown();
    EXPECT_EQ(SA::GetCarWheelIndex(), 2);
    // With bumperActive false the controller leaves the bumpers alone. They were created active,
    // so all three stay in the list whatever the counter says.
    EXPECT_EQ(before, (Names{"Model0", "Bumper0", "Bumper1", "Bumper2", "Wheel2_0", "Wheel2_1"}));
    // A variant that does not exist (set behind the controller's back) keeps the wheels.
    SA::SaveData->carWheelIndex = 3;
    BusSystem::CallControlCarParts();
    // A boost index past the end hides the boosts, but the car must not lose its wheels, so the
    // variant shown last remains.
    EXPECT_EQ(Shown(), before);

    // A saved car index without a model or parts hides no model and throws nothing.
    SA::SaveData->carIndex = 5;
    BusSystem::CallSetCarType();
    BusSystem::CallControlCarParts();
    EXPECT_TRUE(controller->carModels[0]->ActiveSelf());
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no car model 5"));

    // Disabled, it hears no more purchases.
    SA::SaveData->carIndex = 0;
    controller->SetEnabled(false);
    SA::SaveData->powerUpgradeIndex = 2;
    // Level 2 would take the Bumper entry and move the counter from 0 to 1 if the controller were
    // still listening.
    BusSystem::CallUpgradePower();
    EXPECT_EQ(SA::GetCarBumperIndex(), 0);
}

}  // namespace
}  // namespace zr::test
