#pragma once
// A booted shell whose game scene holds the game UI, the game manager, a settings registry
// with car and upgrade settings, and a level spawner that spawns nothing.

#include <memory>
#include <set>
#include <string>

#include "car/CarSettings.h"
#include "content/FadeOverlay.h"
#include "content/GameUi.h"
#include "economy/UpgradeSettings.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/PanelManager.h"
#include "shell/PanelTypeHolder.h"
#include "shell/SA.h"
#include "shell/session/ShellFixture.h"
#include "tools/EnumInfo.h"
#include "tools/OptionsHolderManager.h"
#include "world/LevelSpawnManager.h"

namespace zr::test {

inline void PanelsGameScene(World& world) {
    GameObject& game = world.CreateGameObject("Game");
    auto& options = game.AddComponent<OptionsHolderManager>();
    options.CarSettings = std::make_shared<CarSettings>();
    options.UpgradeSettings = std::make_shared<UpgradeSettings>();
    auto& spawner = game.AddComponent<LevelSpawnManager>();
    spawner.spawn = false;
    spawner.levelCount = 10;
    game.AddComponent<GameManager>();
    BuildGameUi(world);
    BuildFadeOverlay(world);
}

struct PanelsShell : ShellWorld {
    explicit PanelsShell(const std::string& settingsJson = "")
        : ShellWorld(settingsJson, PanelsGameScene) {}

    PanelManager& Panels() { return *PanelManager::manager.Get(); }
    CarSettings& Car() { return *OptionsHolderManager::Instance->CarSettings; }
    SaveData& Record() {
        if (!SA::SaveData) SA::SaveData.emplace();
        return *SA::SaveData;
    }
    // The panel types whose first panel is shown.
    std::set<PanelType> Shown() {
        std::set<PanelType> shown;
        for (PanelType type : EnumValues<PanelType>()) {
            for (const auto& holder : Panels().allPanels) {
                if (holder->panelType != type) continue;
                if (holder->GetGameObject().ActiveSelf()) shown.insert(type);
                break;
            }
        }
        return shown;
    }
    GameObject& Find(const std::string& name) { return *t.world.Find(name); }
    // The caption text shown by the panel of that name.
    std::string Caption(const std::string& panel) {
        GameObject& object = Find(panel);
        for (Text* text : object.GetComponentsInChildren<Text>(true)) {
            if (text->GetGameObject().GetName() == "Caption") return text->GetText();
        }
        return "";
    }
    // Presses and releases the pointer over the middle of an element, one frame each.
    void Tap(const std::string& name) {
        const glm::vec2 centre = RectTransform::Of(Find(name)).ScreenRect().Center();
        t.Press({centre.x, 1280.0f - centre.y});
        t.Step();
        t.Release();
        t.Step();
    }
    // Steps past a scene reload (fade out, load, first frames).
    void StepThroughReload() { t.StepSeconds(1.0f); }
};

}  // namespace zr::test
