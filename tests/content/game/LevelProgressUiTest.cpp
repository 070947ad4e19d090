#include <gtest/gtest.h>

#include <cstdlib>

#include "content/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/LevelProgressUi.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// The first level played to its win: the bar has filled on the way, and the win screen
// explains the balance: kills at 2 money each, then the top-up to the guaranteed 117.
TEST(LevelProgressUi, BarFillsToTheFinishAndTheWinScreenCountsWhatWasEarned) {
    // The bot looks at the win screen for a while, as a player would: tapping NEXT at once
    // would load the next level within a short fade, before the total has counted up.
    setenv("ZEDRALLY_BOT_END_WAIT", "3", 1);
    struct Unset {
        ~Unset() { unsetenv("ZEDRALLY_BOT_END_WAIT"); }
    } unset;
    test::TestWorld t;
    Random::Seed(5);
    RegisterGameContent(t.world, AppOptions{});
    InstallAutoplayBot(t.world, t.input);
    float halfway = -1.0f;
    LevelEarnings* earnings = nullptr;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        t.Step();
        earnings = t.world.FindFirst<LevelEarnings>();
        auto* bar = t.world.FindFirst<LevelProgressBar>();
        if (bar && bar->fill && halfway < 0.0f && t.world.time.time > 20.0)
            halfway = bar->fill->GetFillAmount();
        if (earnings && earnings->panel && earnings->panel->ActiveInHierarchy()) break;
    }
    ASSERT_TRUE(earnings && earnings->panel && earnings->panel->ActiveInHierarchy());
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.9f);
    t.Step();
    EXPECT_GT(t.world.FindFirst<LevelProgressBar>(true)->fill->GetFillAmount(), 0.99f);
    const int kills = SA::GetDeathZombie();
    ASSERT_GT(kills, 0);
    ASSERT_LT(kills * 2, 117);
    EXPECT_EQ(earnings->detail->GetText(), std::to_string(kills) +
                                               " KILLS x 2 $\nFIRST WIN BONUS +" +
                                               std::to_string(117 - kills * 2) + " $");
    for (int frame = 0; frame < 20; ++frame)
        t.Step();
    const std::string counted = earnings->total->GetText();
    t.StepSeconds(1.0f);
    ASSERT_EQ(t.world.FindFirst<LevelEarnings>(), earnings) << "the win screen is still up";
    EXPECT_EQ(earnings->total->GetText(), "+117 $");
    EXPECT_NE(counted, "+117 $") << "counts up";
}

}  // namespace
}  // namespace zr
