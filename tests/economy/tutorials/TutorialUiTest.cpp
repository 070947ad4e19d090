/*
 * Plays the tutorials on the real menu layout with the shipped prices, using screen taps for the
 * shop and bus events for the hints. The fixture builds the canvas, money display, upgrade cards
 * and start button, then hands the cards and button to the tutorials panel that leads the player
 * through them. One test buys its way through the shop on the second level; the other follows the
 * first level's hints as a run goes on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TutorialFixture.h"
#include "content/EconomyUi.h"
#include "content/TutorialUi.h"
#include "economy/EconomyManager.h"
#include "economy/EconomySettings.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// The menu and tutorials panel as the game scene has them, with the shipped prices.
class TutorialUiTest : public TutorialTest {
  protected:
    void Build() {
        GameObject& canvas = MakeCanvas();
        RectTransform& screen = RectTransform::Of(canvas);
        BuildMoneyDisplay(screen, std::make_shared<EconomySettings>());
        cards = BuildUpgradeCards(screen, std::make_shared<UpgradeSettings>());
        startButton = &t.world.CreateGameObject("StartButton", &canvas);
        GameObject& panel = t.world.CreateGameObject("Tutorials", &canvas);
        RectTransform::Of(panel).Stretch();
        built = BuildTutorials(RectTransform::Of(panel), cards, startButton);
    }
    // Taps the centre of the card's current screen rectangle, converted to window coordinates. The
    // step afterwards lets the world process the tap before the caller checks its result.
    void TapCard(std::size_t i) {
        const Rect r = RectTransform::Of(cards.buttons[i]->GetGameObject()).ScreenRect();
        t.input.Tap(Window({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
        t.Step();
    }
    static float X(GameObject& object) { return object.GetTransform().Position().x; }

    UpgradeCards cards;
    GameObject* startButton = nullptr;
    TutorialDisplays built;
};

TEST_F(TutorialUiTest, SecondLevelPlayerTapsThroughTheShopOnTheGuaranteedMoney) {
    Record().level = 1;
    // Exactly the tutorial's grant and nothing more: if the six led purchases cost more than this,
    // a later tap would buy nothing and the index checks below would fail.
    Record().moneys = UpgradeSettings{}.TutorialGetMoney;
    SA::Save();
    Build();
    t.StepSeconds(0.2f);
    EXPECT_FALSE(startButton->ActiveSelf());

    TapCard(1);  // not the led card: disabled
    EXPECT_EQ(Saved().powerUpgradeIndex, 1);
    // The hand leads through the cards in order, two purchases each, and must already be on the
    // card before each tap. Every upgrade index thus goes from 1 to 3, and the tutorial index ends
    // at 3 * 2 = 6.
    for (std::size_t i = 0; i < 3; ++i) {
        for (int purchase = 0; purchase < 2; ++purchase) {
            SCOPED_TRACE(i * 2 + static_cast<std::size_t>(purchase));
            EXPECT_TRUE(cards.buttons[i]->tutorialHand->ActiveSelf());
            TapCard(i);
        }
    }
    const SaveData saved = Saved();
    EXPECT_EQ(saved.boostUpgradeIndex, 3);
    EXPECT_EQ(saved.powerUpgradeIndex, 3);
    EXPECT_EQ(saved.incomeUpgradeIndex, 3);
    EXPECT_EQ(saved.upgradeTutorialIndex, 6);
    EXPECT_TRUE(startButton->ActiveSelf());
    for (UpgradeManager* card : cards.buttons)
        EXPECT_FALSE(card->tutorialHand->ActiveSelf());
}

TEST_F(TutorialUiTest, FirstLevelHintsShowTheirTextsAndTheHandSlides) {
    Build();
    t.Step();
    SA::StartGame(false);
    t.Step();
    for (GameObject* panel : built.obstacleTutorials)
        EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(built.swerveTutorial->ActiveInHierarchy());
    const Text* caption = built.swerveTutorial->GetTransform()
                              .FindDescendant("Text")
                              ->GetGameObject()
                              .GetComponent<Text>();
    EXPECT_EQ(caption->GetText(), "DRAG TO STEER");
    GameObject& hand = built.swerveTutorial->GetTransform().FindDescendant("Hand")->GetGameObject();
    const float left = X(hand);
    // One sweep takes about 0.9 s: the hand is some 320 units to the right after the first wait
    // and back at its start after the second. The tolerance of 30 allows for frames that do not
    // land exactly on the turning points.
    t.StepSeconds(0.9f);
    EXPECT_NEAR(X(hand) - left, 320.0f, 30.0f);  // canvas units equal pixels at 720 x 1280
    t.StepSeconds(0.9f);
    EXPECT_NEAR(X(hand), left, 30.0f);

    // Together with the two sweeps this makes about 3.3 s, just past the steering hint's 3 s.
    t.StepSeconds(1.5f);
    EXPECT_FALSE(built.swerveTutorial->ActiveSelf());
    EXPECT_FALSE(built.obstacleTutorials[0]->ActiveSelf()) << "no zombie in view yet";
    // Here the zombie step waits for this event instead of following the steering hint by itself,
    // and it shows only its own panel and arrow.
    BusSystem::CallActivateObstacleTutorial(ObstacleTutorials::KillZombieForEarnMoney);
    EXPECT_TRUE(built.obstacleTutorials[0]->ActiveSelf());
    EXPECT_TRUE(built.arrows[0]->ActiveSelf());
    EXPECT_FALSE(built.arrows[1]->ActiveSelf());
    BusSystem::CallActivateControlBoostTutorial();
    EXPECT_TRUE(built.boostTutorial->ActiveSelf());
}

}  // namespace
}  // namespace zr::test
