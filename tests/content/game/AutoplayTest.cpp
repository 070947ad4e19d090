#include <gtest/gtest.h>

#include "content/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/Garage.h"
#include "platform/math/Random.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr {
namespace {

// The whole game, headless: start-up, the first level played by the bot, the win saved, the
// next level loaded. Catches breaks anywhere between the shell, the car, the level and the UI.
TEST(Autoplay, BotWinsTheFirstLevelAndTheWinIsSaved) {
    test::TestWorld t;
    Random::Seed(7);
    RegisterGameContent(t.world, AppOptions{});
    InstallAutoplayBot(t.world, t.input);
    auto* bot = t.world.FindFirst<AutoplayBot>();
    ASSERT_NE(bot, nullptr);

    for (int frame = 0; frame < 60 * 90 && bot->wins == 0; ++frame)
        t.Step();

    EXPECT_EQ(bot->wins, 1);
    EXPECT_EQ(bot->losses, 0);
    EXPECT_EQ(SA::GetLevel(), 1);
    EXPECT_GT(SA::GetDeathZombie(), 10);
    // The first level's kills fill the nitro meter, so its double-tap hint shows there.
    EXPECT_TRUE(SA::SaveData->showedBoostTutorial);
    EXPECT_TRUE(std::filesystem::exists(t.data.Path() / "save.data"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

// The garage's next car is bought once it is the cheapest thing on offer: the cards bought
// out, dearer than the balance, or dearer than the car; a cheaper card comes first.
TEST(Autoplay, BotBuysTheNextCarWhenNoCardIsLeftToBuy) {
    struct Case {
        const char* name;
        int boost, power, income;
        int spare;  // money beyond the car's price
        bool buysCar;
    };
    for (const Case& c :
         {Case{"bought out", 40, 23, 40, 5, true}, Case{"too dear", 39, 22, 39, 5, true},
          Case{"dearer than the car", 29, 22, 29, 2000, true},
          Case{"a cheaper card", 39, 22, 5, 5, false}}) {
        SCOPED_TRACE(c.name);
        test::TestWorld t;
        RegisterGameContent(t.world, AppOptions{});
        for (int frame = 0; frame < 120 && !t.world.FindFirst<GarageManager>(); ++frame)
            t.Step();
        ASSERT_NE(t.world.FindFirst<GarageManager>(), nullptr);
        SA::SaveData->level = 20;
        SA::SaveData->boostUpgradeIndex = c.boost;
        SA::SaveData->powerUpgradeIndex = c.power;
        SA::SaveData->incomeUpgradeIndex = c.income;
        SA::SaveData->moneys = kGarageCars[1].price + c.spare;
        BusSystem::CallRefreshUpgradeValues();
        InstallAutoplayBot(t.world, t.input);
        for (int frame = 0; frame < 60; ++frame)
            t.Step();
        EXPECT_EQ(SA::GetCarIndex(), c.buysCar ? 1 : 0);
        if (c.buysCar) {
            EXPECT_EQ(SA::GetMoneys(), c.spare);
        } else {
            EXPECT_GT(SA::GetIncomeUpgradeIndex(), c.income) << "the card comes first";
        }
    }
}

}  // namespace
}  // namespace zr
