#include <gtest/gtest.h>

#include "car/CarUpgradeController.h"
#include "content/GameContent.h"
#include "content/Garage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Whether the car's model `index` (its body shell) is the one shown.
bool Shown(World& world, int index) {
    const auto* car = world.FindFirst<CarUpgradeController>(true);
    if (!car || index >= static_cast<int>(car->carModels.size())) return false;
    const GameObject* shell = car->carModels[static_cast<std::size_t>(index)].Get();
    return shell && shell->ActiveSelf() && shell->GetName() == "Shell" + std::to_string(index);
}

// The garage sells the cars in order with the money the upgrades leave over; the car bought
// drives at once, wearing the parts already bought, and the purchase is one saved record.
TEST(Garage, SellsTheNextCarWhenTheBalanceCoversItAndShowsIt) {
    test::TestWorld t;
    RegisterGameContent(t.world, AppOptions{});
    GarageManager* garage = nullptr;
    for (int frame = 0; frame < 120 && !garage; ++frame) {
        t.Step();
        garage = t.world.FindFirst<GarageManager>();
    }
    ASSERT_NE(garage, nullptr);
    t.Step();
    EXPECT_TRUE(Shown(t.world, 0));
    EXPECT_FALSE(Shown(t.world, 1));
    EXPECT_EQ(garage->offer->GetText(), "MUSCLE 6.0K $");
    EXPECT_EQ(garage->current->GetText(), "CAR: PICKUP");

    SA::SaveData->moneys = kGarageCars[1].price - 1;
    EXPECT_FALSE(garage->Buy());
    EXPECT_EQ(SA::GetCarIndex(), 0);
    EXPECT_EQ(SA::GetMoneys(), kGarageCars[1].price - 1);

    SA::SaveData->moneys = kGarageCars[1].price + kGarageCars[2].price + 5;
    EXPECT_TRUE(garage->Buy());
    EXPECT_EQ(SA::GetCarIndex(), 1);
    EXPECT_FALSE(Shown(t.world, 0));
    EXPECT_TRUE(Shown(t.world, 1));
    EXPECT_EQ(garage->current->GetText(), "CAR: MUSCLE");
    EXPECT_TRUE(garage->Buy());
    EXPECT_EQ(SA::GetCarIndex(), 2);
    EXPECT_TRUE(Shown(t.world, 2));
    EXPECT_EQ(SA::GetMoneys(), 5);
    EXPECT_EQ(garage->offer->GetText(), "ALL CARS");
    EXPECT_FALSE(garage->Buy()) << "nothing left to sell";
    EXPECT_EQ(GarageManager::NextCar(), -1);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr
