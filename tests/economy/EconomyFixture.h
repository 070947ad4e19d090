#pragma once
// A headless world with the session facade started as the shell does (save record in memory,
// its file in the test's data folder, haptics recorded), an empty bus before and after each
// test, and a journal of the economy's bus traffic.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

// Writes one line per economy event it hears; a refresh line tells the balance then on disk.
class BusJournal : public Component {
  public:
    std::vector<std::string> lines;

    void OnEnable() override {
        BusSystem::OnAddMoneys.Subscribe(this, &BusJournal::Add);
        BusSystem::OnSetMoneys.Subscribe(this, &BusJournal::Set);
        BusSystem::OnRefreshUpgradeValues.Subscribe(this, &BusJournal::Refresh);
        BusSystem::OnUpgradeBoost.Subscribe(this, &BusJournal::Boost);
        BusSystem::OnUpgradePower.Subscribe(this, &BusJournal::Power);
        BusSystem::OnUpgradeIncome.Subscribe(this, &BusJournal::Income);
    }
    void OnDisable() override {
        BusSystem::OnAddMoneys.Unsubscribe(this, &BusJournal::Add);
        BusSystem::OnSetMoneys.Unsubscribe(this, &BusJournal::Set);
        BusSystem::OnRefreshUpgradeValues.Unsubscribe(this, &BusJournal::Refresh);
        BusSystem::OnUpgradeBoost.Unsubscribe(this, &BusJournal::Boost);
        BusSystem::OnUpgradePower.Unsubscribe(this, &BusJournal::Power);
        BusSystem::OnUpgradeIncome.Unsubscribe(this, &BusJournal::Income);
    }
    void Add(std::int32_t amount) { lines.push_back("add " + std::to_string(amount)); }
    void Set(std::int32_t from, std::int32_t to) {
        lines.push_back("set " + std::to_string(from) + " " + std::to_string(to));
    }
    void Refresh() {
        const SaveData saved = SaveFile(SA::Hide::savePath).Load().record;
        lines.push_back("refresh saved " + std::to_string(saved.moneys));
    }
    void Boost() { lines.push_back("boost"); }
    void Power() { lines.push_back("power"); }
    void Income() { lines.push_back("income"); }
};

using Lines = std::vector<std::string>;

class EconomyTest : public ::testing::Test {
  protected:
    explicit EconomyTest(float dt = 0.05f) : t(dt) {
        BusSystem::ClearAll();
        SA::Hide::ResetStaticState();
        t.world.assets = AssetLibrary(noAssets.Path());  // the shell's defaults
        device = &t.world.AddSystem<HeadlessDevice>();
        ui = &t.world.AddSystem<UISystem>(t.world);
        t.world.CreateGameObject("Shell").AddComponent<SA>();
        SA::Hide::Load();
        journal = &t.world.CreateGameObject("Journal").AddComponent<BusJournal>();
    }
    ~EconomyTest() override {
        BusSystem::ClearAll();
        SA::Hide::ResetStaticState();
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
    TestWorld t;
    HeadlessDevice* device = nullptr;
    UISystem* ui = nullptr;
    BusJournal* journal = nullptr;
};

}  // namespace zr::test
