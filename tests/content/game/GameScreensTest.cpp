// What the player sees of the whole game scene, built from the shipped assets: every text
// styled through the text styles, a release build without the developer button, the UI and
// the road fitted to every screen shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "car/CarMovementController.h"
#include "content/GameContent.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "shell/PanelManager.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "ui/TextScript.h"
#include "ui/TextSettingsLibrary.h"

namespace zr::test {
namespace {

// One run of the game, headless.
struct GameRun {
    // Launches the game as the app does on a screen of that size (the window sets the screen
    // before the first scene, and the camera's size whenever it draws) and waits for the menu.
    void Launch(const AppOptions& options = {}, glm::vec2 screen = {720.0f, 1280.0f}) {
        size = screen;
        device = &t.world.AddSystem<HeadlessDevice>();
        UISystem::Of(t.world).screen.SetSize(size.x, size.y);
        Random::Seed(11);
        RegisterGameContent(t.world, options);
        for (int frame = 0; frame < 60 * 5 && t.world.scenes.ActiveBuildIndex() != 1; ++frame)
            t.Step();
        ASSERT_EQ(t.world.scenes.ActiveBuildIndex(), 1);
        Camera* camera = Camera::Main(t.world);
        ASSERT_NE(camera, nullptr);
        camera->pixelSize = size;
        t.StepSeconds(0.5f);
    }
    // The element's rectangle in screen pixels.
    Rect On(const char* name) {
        GameObject* object = t.world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? RectTransform::Of(*object).ScreenRect() : Rect{};
    }
    bool OnScreen(const Rect& r) const {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.x + 0.5f &&
               r.y + r.height <= size.y + 0.5f;
    }
    // Taps the element's centre and lets the press animate and the click land.
    void Tap(const char* name) {
        const glm::vec2 centre = On(name).Center();
        t.Press({centre.x, size.y - centre.y});
        t.Step(6);
        t.Release();
        t.Step();
    }

    TestWorld t;
    HeadlessDevice* device = nullptr;
    glm::vec2 size{720.0f, 1280.0f};
};

class GameScreens : public ::testing::Test, protected GameRun {};

// Every text of the world has a style, and those shown wear the sheet's font.
void ExpectEveryTextStyled(World& world, std::size_t atLeast) {
    ASSERT_FALSE(SA::TextSettingsData.empty());
    const TextSettingsData* sheet = TextSettingsLibrary::Of(world).Get(SA::TextSettingsData);
    ASSERT_NE(sheet, nullptr);
    const std::vector<Text*> texts = world.FindAll<Text>(true);
    ASSERT_GE(texts.size(), atLeast);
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
}

TEST_F(GameScreens, EveryTextIsStyledThroughTheTextStyles) {
    Launch();
    ExpectEveryTextStyled(t.world, 20);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST_F(GameScreens, LoadingScreenTextsAreStyledToo) {
    RegisterGameContent(t.world, {});
    t.Step();
    ASSERT_EQ(t.world.scenes.ActiveBuildIndex(), 0);
    ExpectEveryTextStyled(t.world, 5);  // the title and the game's own prompt
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST_F(GameScreens, PlayersGetAReleaseBuildWithoutTheDeveloperButton) {
    Launch();
    GameObject* dev = t.world.Find("DevButton");
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(t.world.Find("StartButton")->ActiveInHierarchy());
    EXPECT_FALSE(dev->ActiveInHierarchy());
}

TEST_F(GameScreens, DeveloperBuildOffersTheDeveloperPanelOnAPressButton) {
    Launch({.developer = true});
    GameObject* dev = t.world.Find("DevButton");
    ASSERT_TRUE(dev && dev->ActiveInHierarchy());
    device->haptics.clear();
    const glm::vec2 centre = On("DevButton").Center();
    t.Press({centre.x, size.y - centre.y});
    t.Step(6);
    EXPECT_LT(dev->GetTransform().LocalScale().x, 1.0f);  // pressed in
    t.Release();
    t.Step();
    EXPECT_EQ(device->haptics, std::vector<HapticKind>{HapticKind::LightImpact});
    EXPECT_TRUE(t.world.Find("DevPanelContent")->ActiveInHierarchy());
}

struct Shape {
    const char* name;
    glm::vec2 pixels;
    float match;  // 0: the UI follows the width, 1: the height
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class ScreenShapes : public GameScreens, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, CanvasMatchesByTheAspectAndKeepsTheHudAtTheEdges) {
    const Shape& shape = GetParam();
    Launch({}, shape.pixels);
    auto* ui = t.world.Find("Game UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_FLOAT_EQ(ui->GetComponent<CanvasScaler>()->matchWidthOrHeight, shape.match);

    // The menu after a won level: the start button and the cards fit the screen.
    SA::SaveData->level = 1;
    PanelManager::manager->MenuPanel();
    t.Step();
    ASSERT_TRUE(t.world.Find("Upgrades")->ActiveInHierarchy());
    for (const char* name : {"StartButton", "Upgrades", "MoneyDisplay"}) {
        EXPECT_TRUE(OnScreen(On(name))) << name;
    }
    PanelManager::manager->StartGame();
    t.StepSeconds(0.5f);
    const Rect money = On("MoneyDisplay");
    const Rect nitro = On("NitroMeter");
    const Rect speed = On("SpeedMeterDisplay");
    for (const Rect& r : {money, nitro, speed})
        EXPECT_TRUE(OnScreen(r));
    // In the corners, leaving the middle of the screen to the road.
    const float edge = 0.1f * std::min(size.x, size.y);
    EXPECT_GT(money.x + money.width, size.x - edge);
    EXPECT_GT(money.y + money.height, size.y - edge);
    EXPECT_LT(nitro.x, edge);
    EXPECT_LT(nitro.y, edge);
    EXPECT_GT(speed.x + speed.width, size.x - edge);
    EXPECT_LT(speed.y, edge);
    EXPECT_LE(nitro.x + nitro.width, speed.x) << "the meters overlap";
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenShapes,
                         ::testing::Values(Shape{"Portrait720x1280", {720, 1280}, 0.0f},
                                           Shape{"Tall1080x2340", {1080, 2340}, 0.0f},
                                           Shape{"Tablet960x1280", {960, 1280}, 1.0f},
                                           Shape{"Square1200x1200", {1200, 1200}, 1.0f},
                                           Shape{"Landscape1280x720", {1280, 720}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// How far ahead of the car the road's whole width first fits the screen, while driving.
float FullRoadDistance(World& world, const Camera& camera, glm::vec2 size) {
    constexpr float kRoadHalfWidth = 4.5f;
    const auto* car = world.FindFirst<CarMovementController>();
    if (!car) return -1.0f;
    const Transform& at = car->GetTransform();
    const auto inView = [&](const glm::vec3& p) {
        const glm::vec3 s = camera.WorldToScreenPoint(p);
        return s.z > 0.0f && s.x >= 0.0f && s.x <= size.x && s.y >= 0.0f && s.y <= size.y;
    };
    for (float d = 0.0f; d < 80.0f; d += 0.25f) {
        const glm::vec3 centre = at.Position() + at.Forward() * d;
        if (inView(centre - at.Right() * kRoadHalfWidth) &&
            inView(centre + at.Right() * kRoadHalfWidth)) {
            return d;
        }
    }
    return -1.0f;
}

struct RoadInView : GameRun {
    float Measure(glm::vec2 pixels) {
        Launch({}, pixels);
        PanelManager::manager->StartGame();
        t.StepSeconds(1.5f);  // the blend to the driving camera is over
        return FullRoadDistance(t.world, *Camera::Main(t.world), size);
    }
};

// Every aspect from 9:21 to 4:3 (and wider) shows the road's full width no farther ahead than
// the 9:16 reference does: narrower screens widen the lens instead of cutting the road's sides.
TEST(RoadWidth, WholeRoadWidthInViewOnEveryAspect) {
    const float reference = RoadInView().Measure({720, 1280});
    ASSERT_GE(reference, 0.0f);
    ASSERT_LT(reference, 30.0f);
    for (const glm::vec2 pixels :
         {glm::vec2{540, 1260}, glm::vec2{1080, 2340}, glm::vec2{720, 1440}, glm::vec2{960, 1280},
          glm::vec2{1200, 1200}, glm::vec2{1280, 720}}) {
        const float distance = RoadInView().Measure(pixels);
        EXPECT_GE(distance, 0.0f) << pixels.x << "x" << pixels.y;
        EXPECT_LE(distance, reference + 0.5f) << pixels.x << "x" << pixels.y;
    }
}

}  // namespace
}  // namespace zr::test
