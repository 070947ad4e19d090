#pragma once
// A headless world with the game's scenes, its own assets folder (settings written per test),
// a recording device and in-memory analytics. Boot() loads the loading scene as the app does.

#include <fstream>
#include <memory>
#include <string>

#include "content/FadeOverlay.h"
#include "content/GameUi.h"
#include "content/LoadingScene.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/device/HeadlessDevice.h"
#include "support/TestWorld.h"

namespace zr::test {

// The shell's share of the game scene: the UI with its panels and the fade overlay.
inline void BuildShellGameScene(World& world) {
    BuildGameUi(world);
    BuildFadeOverlay(world);
}

struct ShellWorld {
    // `settingsJson`: the "SettingsData" asset; empty: no asset (defaults).
    explicit ShellWorld(const std::string& settingsJson = "",
                        SceneBuilder gameScene = BuildShellGameScene) {
        if (!settingsJson.empty()) {
            std::ofstream(assets.Path() / "SettingsData.json") << settingsJson;
        }
        t.world.assets = AssetLibrary(assets.Path());
        device = &t.world.AddSystem<HeadlessDevice>();
        t.world.AddSystem<AnalyticsServices>(analytics);
        t.world.scenes.Register(0, "Loading", BuildLoadingScene);
        t.world.scenes.Register(1, "Game", std::move(gameScene));
    }

    void Boot() { t.world.scenes.LoadNow(t.world, 0); }
    int Scene() const { return t.world.scenes.ActiveBuildIndex(); }
    // Steps until the scene is active (false after `maxSeconds` of real time).
    bool StepUntilScene(int index, float maxSeconds = 5.0f) {
        const double end = t.world.time.unscaledTime + maxSeconds;
        while (Scene() != index && t.world.time.unscaledTime < end)
            t.Step();
        return Scene() == index;
    }
    // Boots and waits for the game scene.
    void BootToGame() {
        Boot();
        StepUntilScene(1);
    }

    TempFolder assets;
    TestWorld t;
    HeadlessDevice* device = nullptr;
    std::shared_ptr<MemoryAnalytics> analytics = std::make_shared<MemoryAnalytics>();
};

// A game scene with only its fade overlay: no panel manager, so panel requests show in the log.
inline void BareGameScene(World& world) {
    BuildFadeOverlay(world);
}

// A settings asset with these load settings and fade time.
inline std::string LoadSettingsJson(int loadingType, int loadingStyle, float fadeTime = 0.375f,
                                    bool loadSaveData = true) {
    return "{\"$type\": \"SettingsData\", \"loadSettings\": {\"loadingType\": " +
           std::to_string(loadingType) + ", \"loadingStyle\": " + std::to_string(loadingStyle) +
           ", \"loadSaveData\": " + (loadSaveData ? "true" : "false") +
           "}, \"otherSettings\": {\"fadeTime\": " + std::to_string(fadeTime) + "}}";
}

}  // namespace zr::test
