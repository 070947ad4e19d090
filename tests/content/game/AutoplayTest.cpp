#include <gtest/gtest.h>

#include "content/AutoplayBot.h"
#include "content/GameContent.h"
#include "platform/math/Random.h"
#include "shell/SA.h"
#include "support/TestWorld.h"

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

}  // namespace
}  // namespace zr
