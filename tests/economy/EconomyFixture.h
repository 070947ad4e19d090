#pragma once
// The game fixture with the session facade started as the shell does (save record in memory,
// its file in the test's data folder, haptics recorded) and a journal of the economy's bus
// traffic; a refresh line tells the balance then on disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"
#include "shell/HapticGate.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "support/GameWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

class EconomyTest : public GameWorld {
  protected:
    explicit EconomyTest(float dt = 0.05f) : GameWorld(dt) {
        t.world.assets = AssetLibrary(noAssets.Path());  // the shell's defaults
        device = &t.world.AddSystem<HeadlessDevice>();
        ui = &t.world.AddSystem<UISystem>(t.world);
        t.world.CreateGameObject("Shell").AddComponent<SA>();
        SA::Hide::Load();
        journal->Listen(BusSystem::OnAddMoneys, "add")
            .Listen(BusSystem::OnSetMoneys, "set")
            .Listen(BusSystem::OnRefreshUpgradeValues, std::function<std::string()>([] {
                        return "refresh saved " + std::to_string(Saved().moneys);
                    }))
            .Listen(BusSystem::OnUpgradeBoost, "boost")
            .Listen(BusSystem::OnUpgradePower, "power")
            .Listen(BusSystem::OnUpgradeIncome, "income");
    }

    static SaveData& Record() { return *SA::SaveData; }
    static SaveData Saved() { return SaveFile(SA::Hide::savePath).Load().record; }
    GameObject& MakeCanvas() {
        GameObject& canvas = t.world.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        return canvas;
    }
    // Window pixels of a point on the 720 x 1280 screen (origin lower left).
    static glm::vec2 Window(glm::vec2 screen) { return {screen.x, 1280.0f - screen.y}; }

    TempFolder noAssets;
    HeadlessDevice* device = nullptr;
    UISystem* ui = nullptr;
};

}  // namespace zr::test
