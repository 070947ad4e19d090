// What the player sees of the whole game scene, built from the shipped assets: every text
// styled through the text styles.

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "ui/TextScript.h"
#include "ui/TextSettingsLibrary.h"

namespace zr::test {
namespace {

class GameScreens : public ::testing::Test {
  protected:
    // Launches the game as the app does and waits for the game scene's menu.
    void Launch(const AppOptions& options = {}) {
        Random::Seed(11);
        RegisterGameContent(t.world, options);
        for (int frame = 0; frame < 60 * 5 && t.world.scenes.ActiveBuildIndex() != 1; ++frame)
            t.Step();
        ASSERT_EQ(t.world.scenes.ActiveBuildIndex(), 1);
        t.StepSeconds(0.5f);
    }

    TestWorld t;
};

TEST_F(GameScreens, EveryTextIsStyledThroughTheTextStyles) {
    Launch();
    ASSERT_FALSE(SA::TextSettingsData.empty());
    const TextSettingsData* sheet = TextSettingsLibrary::Of(t.world).Get(SA::TextSettingsData);
    ASSERT_NE(sheet, nullptr);
    const std::vector<Text*> texts = t.world.FindAll<Text>(true);
    ASSERT_GT(texts.size(), 20u);
    for (Text* text : texts) {
        const std::string name = text->GetGameObject().GetName();
        const auto* style = text->GetGameObject().GetComponent<TextScript>();
        ASSERT_NE(style, nullptr) << name << " \"" << text->GetText() << "\" has no text style";
        EXPECT_NE(style->textType, TextType::none) << name;
        // Hidden texts are styled when first shown.
        if (text->GetGameObject().ActiveInHierarchy()) {
            EXPECT_EQ(text->GetFont(), sheet->Get(style->textType)->fontSettings->font) << name;
        }
    }
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
