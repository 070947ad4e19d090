/*
 * Checks which of three upgrade buttons the tutorial leaves tappable for a saved step, and when
 * the start button comes back. Enter writes the save first and then builds economy, buttons and
 * manager; the tests let game time pass before looking, because the manager decides a little after
 * the buttons have refreshed themselves. Upgrade() then pays and moves the saved step on, and
 * ExpectLed or ExpectNormal reads the result from the buttons. Two steps belong to each button, so
 * step / 2 is the led one and step 6 ends the tutorial.
 */
#include <gtest/gtest.h>

#include <array>

#include "TutorialFixture.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"

namespace zr::test {
namespace {

// The second level's menu: three priced buttons (Boost, Power, Income) with their hints and
// hands, a balance, and the tutorial manager leading through them.
class UpgradeTutorialTest : public TutorialTest {
  protected:
    // The record is filled and saved before any component exists, so whatever the components read
    // when they start is this state. No frame runs in here, which lets a test still change the
    // record or the manager's list before the first step.
    void Enter(int savedStep, int moneys) {
        Record().level = 1;
        Record().upgradeTutorialIndex = savedStep;
        Record().moneys = moneys;
        SA::Save();
        t.world.CreateGameObject("Economy").AddComponent<EconomyManager>();
        const UpgradeTypes types[] = {UpgradeTypes::Boost, UpgradeTypes::Power,
                                      UpgradeTypes::Income};
        // The order counts: the tutorial addresses buttons by index, so 0 is Boost, 1 is Power and
        // 2 is Income.
        for (std::size_t i = 0; i < 3; ++i)
            buttons[i] = &MakeButton(types[i]);
        TutorialManager& manager = MakeManager();
        for (UpgradeManager* button : buttons)
            manager.upgradeButtons.push_back(*button);
    }

    UpgradeManager& MakeButton(UpgradeTypes type) {
        GameObject& root = t.world.CreateGameObject(ToString(type));
        auto& button = root.AddComponent<UpgradeManager>();
        button.upgradeType = type;
        button.useCostCurve = true;
        // Both keys hold 10, so the price stays flat and a balance divided by 10 is the number of
        // purchases it can pay for.
        button.costCurve = KeyframeCurve({{1, 10}, {20, 10}});
        GameObject& active = t.world.CreateGameObject("Active", &root);
        button.activeButton = active;
        button.deActiveButton = t.world.CreateGameObject("DeActive", &root);
        button.activeButtonClick = active.AddComponent<ButtonClick>();
        button.upgradeTutorial = t.world.CreateGameObject("Hint", &root);
        GameObject& hand = t.world.CreateGameObject("Hand", &root);
        // The hand starts hidden, so a visible hand can only come from the code under test.
        hand.SetActive(false);
        button.tutorialHand = hand;
        return button;
    }

    // Only button `current` tappable with its hint and hand; -1: none led.
    void ExpectLed(int current) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const UpgradeManager& button = *buttons[static_cast<std::size_t>(i)];
            EXPECT_EQ(button.activeButton->ActiveSelf(), i == current);
            EXPECT_EQ(button.activeButtonClick->IsEnabled(), i == current);
            EXPECT_EQ(Shown(button.upgradeTutorial), i == current);
            EXPECT_EQ(Shown(button.tutorialHand), i == current);
        }
    }
    // Every button in its normal state for the balance: tappable and hinted when affordable.
    void ExpectNormal(bool affordable) {
        for (const UpgradeManager* button : buttons) {
            EXPECT_EQ(button->activeButton->ActiveSelf(), affordable);
            EXPECT_EQ(Shown(button->upgradeTutorial), affordable);
            EXPECT_FALSE(Shown(button->tutorialHand));
        }
    }

    std::array<UpgradeManager*, 3> buttons = {};
};

// One row for SavedStepTest: the step found in the save and the index of the button it should lead
// to.
struct SavedStep {
    int savedStep;
    int led;  // -1: tutorial over
};

class SavedStepTest : public UpgradeTutorialTest,
                      public ::testing::WithParamInterface<SavedStep> {};

TEST_P(SavedStepTest, DecidesTheLedButtonAfterTheButtonsOwnFirstRefresh) {
    const SavedStep c = GetParam();
    Enter(c.savedStep, 100);
    // After one frame the buttons show what the balance of 100 allows, while the tutorial has not
    // yet picked one. The start button is hidden already, so the player cannot slip past in
    // between.
    t.Step();
    EXPECT_FALSE(Shown(tutorials->startButton));
    ExpectNormal(true);
    // Long enough for the delayed decision to have been made.
    t.StepSeconds(0.15f);
    if (c.led >= 0) {
        ExpectLed(c.led);
        EXPECT_FALSE(Shown(tutorials->startButton));
    } else {
        ExpectNormal(true);
        EXPECT_TRUE(Shown(tutorials->startButton));
    }
}

// Step 3 leads to 3 / 2 = 1 and step 5 to 5 / 2 = 2. A negative step counts as the beginning, and
// steps past 6 as finished just like 6 itself.
INSTANTIATE_TEST_SUITE_P(Steps, SavedStepTest,
                         ::testing::Values(SavedStep{0, 0}, SavedStep{-3, 0}, SavedStep{3, 1},
                                           SavedStep{5, 2}, SavedStep{6, -1}, SavedStep{9, -1}));

TEST_F(UpgradeTutorialTest, TwoPurchasesPerButtonThenTheStartButton) {
    // Seven purchases at 10: six for the tutorial and one to empty the balance afterwards.
    Enter(0, 10 * 7);
    t.StepSeconds(0.2f);
    // Indexed by the purchase just made. After purchase 2 the saved step is 3, and 3 / 2 leads to
    // button 1.
    const int ledAfter[] = {0, 1, 1, 2, 2};
    for (int purchase = 0; purchase < 5; ++purchase) {
        SCOPED_TRACE(purchase);
        // The button led before this purchase: 0, 0, 1, 1, 2 over the loop.
        buttons[static_cast<std::size_t>(purchase / 2)]->Upgrade();
        EXPECT_EQ(Saved().upgradeTutorialIndex, purchase + 1);
        ExpectLed(ledAfter[purchase]);
        EXPECT_FALSE(Shown(tutorials->startButton));
    }
    // The sixth purchase ends the tutorial with 10 left, so all three buttons are still
    // affordable.
    buttons[2]->Upgrade();
    EXPECT_EQ(Saved().upgradeTutorialIndex, 6);
    ExpectNormal(true);
    EXPECT_TRUE(Shown(tutorials->startButton));

    buttons[0]->Upgrade();  // the last 10: now nothing is affordable
    EXPECT_EQ(Saved().upgradeTutorialIndex, 7);
    ExpectNormal(false);
    EXPECT_TRUE(Shown(tutorials->startButton));
}

TEST_F(UpgradeTutorialTest, MissingButtonEndsTheTutorialInsteadOfLockingTheMenu) {
    // Step 2 asks for button 2 / 2 = 1, which the list no longer has once it is cut to one entry.
    Enter(2, 100);
    tutorials->upgradeButtons.resize(1);
    t.StepSeconds(0.2f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no upgrade button 1"));
    EXPECT_TRUE(Shown(tutorials->startButton));
    ExpectNormal(true);
}

// A balance short of the step's price (a crash between a payment and its step, an edited
// save) shows the start button instead of locking the menu.
TEST_F(UpgradeTutorialTest, UnaffordableStepShowsTheStartButton) {
    // One short of the price of 10, in the middle of the first button's two steps.
    Enter(1, 9);
    t.StepSeconds(0.2f);
    EXPECT_TRUE(Shown(tutorials->startButton));
    ExpectNormal(false);
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "cannot be bought"));
}

TEST_F(UpgradeTutorialTest, PurchaseThatEmptiesTheBalanceShowsTheStartButton) {
    // Step 4 leads to button 2 and the balance pays for exactly one purchase. Step 5 would lead to
    // the same button, but nothing is left to buy it with.
    Enter(4, 10);
    t.StepSeconds(0.2f);
    ExpectLed(2);
    EXPECT_FALSE(Shown(tutorials->startButton));
    buttons[2]->Upgrade();
    EXPECT_EQ(Saved().upgradeTutorialIndex, 5);
    EXPECT_TRUE(Shown(tutorials->startButton));
    ExpectNormal(false);
}

TEST_F(UpgradeTutorialTest, OtherLevelsLeaveButtonsAndStartButtonAlone) {
    Enter(0, 100);
    // Changed after Enter but before the first frame, so the manager sees level 2 when it decides.
    Record().level = 2;
    t.StepSeconds(0.2f);
    buttons[1]->Upgrade();
    EXPECT_TRUE(Shown(tutorials->startButton));
    ExpectNormal(true);
    // The purchase of button 1 went through without being counted as a tutorial step.
    EXPECT_EQ(Saved().upgradeTutorialIndex, 0);
}

}  // namespace
}  // namespace zr::test
