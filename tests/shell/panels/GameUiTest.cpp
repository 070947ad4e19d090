// The game scene's UI played through the pointer: start, win or lose, and on to the next load.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/AdScript.h"
#include "shell/panels/PanelsFixture.h"

namespace zr::test {
namespace {

using P = PanelType;

const std::set<PanelType> kPlaying{P::game,       P::level, P::coins,     P::nitro,
                                   P::speedMeter, P::combo, P::tutorials, P::feedback};

class GameUi : public ::testing::Test {
  protected:
    explicit GameUi(const std::string& settings = "") : shell(settings) {}
    void Enter() {
        shell.BootToGame();
        shell.t.StepSeconds(0.5f);  // past the opening fade, which holds the pointer
    }
    int Warnings() { return shell.t.log.Count(LogLevel::Warning); }
    // An end screen builds up: its caption, then its button.
    void BuildUp() { shell.t.StepSeconds(0.5f); }

  public:
    void Advert(bool /*inter*/) { ++adverts; }

  protected:
    PanelsShell shell;
    int adverts = 0;
};

TEST_F(GameUi, StartWinAndNextPlayTheFollowingLevel) {
    Enter();
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::menu, P::level, P::coins}));
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 1");

    shell.Tap("StartButton");
    EXPECT_TRUE(SA::IsGame());
    EXPECT_EQ(shell.Shown(), kPlaying);

    SA::EndGame(true, 0, false, true);
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::win, P::coins}));
    BuildUp();
    EXPECT_EQ(shell.Caption("Win"), "LEVEL 1 COMPLETED!");

    // By id, not address: the new manager may well be built where the old one lay.
    const int first = shell.Panels().GetInstanceID();
    shell.Tap("NextButton");
    shell.StepThroughReload();
    ASSERT_TRUE(PanelManager::manager);
    EXPECT_NE(PanelManager::manager->GetInstanceID(), first);
    EXPECT_FALSE(SA::IsGame());
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::menu, P::level, P::coins, P::upgrade}));
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 2");
    // Every panel type is in the UI, so no screen misses one.
    EXPECT_FALSE(shell.t.log.Contains(LogLevel::Warning, "Panel not found"));
}

TEST_F(GameUi, ALossOffersARetryOfTheSameLevel) {
    Enter();
    shell.Tap("StartButton");
    SA::EndGame(false, 0, false, true);
    BuildUp();
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::lose, P::coins}));
    EXPECT_EQ(shell.Caption("Lose"), "LEVEL 1 FAILED!");
    shell.Tap("RetryButton");
    shell.StepThroughReload();
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::menu, P::level, P::coins}));
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 1");
}

TEST_F(GameUi, WhileAdvertsRunARetryWaitsForTheAdvertHooks) {
    Enter();
    SA::StartGame(true);
    SA::EndGame(false, 0, false, true);
    BuildUp();
    AdScript::adsActive = true;
    AdScript::afterInter.Subscribe(this, &GameUi::Advert);  // dropped by the retry
    shell.Tap("RetryButton");
    shell.StepThroughReload();
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::lose, P::coins}));
    EXPECT_EQ(AdScript::afterInter.Count(), 1);

    AdScript::afterInter.Raise(true);
    shell.StepThroughReload();
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::menu, P::level, P::coins}));
    EXPECT_EQ(adverts, 0);
    AdScript::adsActive = false;
    AdScript::afterInter.Clear();
}

TEST_F(GameUi, EndScreenShowsItsCaptionThenPopsItsButtonIn) {
    Enter();
    SA::StartGame(true);
    SA::EndGame(true, 0, false, true);
    shell.t.Step();
    GameObject& next = shell.Find("NextButton");
    GameObject& band = shell.Find("Band");
    EXPECT_TRUE(shell.Find("Win")
                    .GetTransform()
                    .FindDescendant("Caption")
                    ->GetGameObject()
                    .ActiveInHierarchy());
    EXPECT_FALSE(next.ActiveInHierarchy());  // 0.125 s after the caption
    const float fading = band.GetComponent<Image>()->GetColor().a;
    EXPECT_GT(fading, 0.0f);
    shell.t.StepSeconds(0.15f);
    ASSERT_TRUE(next.ActiveInHierarchy());
    const Transform& holder = *next.GetTransform().Parent();
    EXPECT_LT(holder.LocalScale().x, 1.0f);  // popping in
    shell.t.StepSeconds(0.5f);
    EXPECT_EQ(holder.LocalScale(), glm::vec3(1.0f));
    EXPECT_GT(band.GetComponent<Image>()->GetColor().a, fading);
}

// START, NEXT and RETRY are press buttons: the press shrinks the button, the click runs its
// operation and asks for one light haptic.
TEST(GameUiButtons, PanelButtonsPressAndAskForOneLightHaptic) {
    const struct {
        const char* button;
        int endGame;  // -1: the menu, 0: lost, 1: won
    } cases[] = {{"StartButton", -1}, {"NextButton", 1}, {"RetryButton", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PanelsShell shell;
        shell.BootToGame();
        shell.t.StepSeconds(0.5f);
        if (c.endGame >= 0) {
            SA::StartGame(true);
            SA::EndGame(c.endGame == 1, 0, false, true);
            shell.t.StepSeconds(0.5f);
        }
        shell.device->haptics.clear();
        GameObject& button = shell.Find(c.button);
        const glm::vec2 centre = RectTransform::Of(button).ScreenRect().Center();
        shell.t.Press({centre.x, 1280.0f - centre.y});
        shell.t.Step(6);
        EXPECT_LT(button.GetTransform().LocalScale().x, 1.0f);
        EXPECT_TRUE(shell.device->haptics.empty());
        shell.t.Release();
        shell.t.Step();
        EXPECT_EQ(shell.device->haptics, std::vector<HapticKind>{HapticKind::LightImpact});
        EXPECT_EQ(SA::IsGame(), c.endGame < 0);  // the start button started a session
    }
}

// The shipped style sheet and its font, in the test's own assets folder.
class StyledGameUi : public GameUi {
  protected:
    StyledGameUi()
        : GameUi(R"({"$type": "SettingsData", "uiSettings": {"textStyles": "TextStyles"}})") {
        const auto shipped = AssetLibrary::DefaultRoot();
        std::filesystem::copy_file(shipped / "TextStyles.json",
                                   shell.assets.Path() / "TextStyles.json");
        std::filesystem::create_directories(shell.assets.Path() / "Fonts");
        std::filesystem::copy_file(shipped / "Fonts" / "DejaVuSansBold.json",
                                   shell.assets.Path() / "Fonts" / "DejaVuSansBold.json");
    }
};

TEST_F(StyledGameUi, TextsTakeTheShippedStylesWithoutComplaint) {
    Enter();
    Text& text = *shell.Find("Level").GetComponentInChildren<Text>();
    EXPECT_EQ(text.GetFont(), "DejaVuSans-Bold");
    EXPECT_EQ(text.GetFontSize(), 56);
    // The caption style adds a drop shadow scaled to the text size.
    const Shadow* shadow = text.GetGameObject().GetComponent<Shadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_NEAR(shadow->effectDistance.y, -5.0f * 56.0f / 36.0f, 1e-4f);
    EXPECT_EQ(shell.t.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace zr::test
