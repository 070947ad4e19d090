/*
 * Switches a scene's tagged panels on and off so that one screen shows at a time, and answers its
 * buttons. The panel list is filled once in Start, and each screen method then goes through
 * Activate, which searches that list by type. Session changes and scene loads are passed on to SA,
 * which calls back through the static manager reference to open the playing and end screens.
 */
#include "shell/PanelManager.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "shell/AdScript.h"
#include "shell/PanelTypeHolder.h"
#include "shell/SA.h"

namespace zr {

Ref<PanelManager> PanelManager::manager;

void PanelManager::Activate(PanelType panelType, bool activate) {
    for (const Ref<PanelTypeHolder>& holder : allPanels) {
        // A null entry is skipped rather than ending the search, so a later panel of the same type
        // can still match.
        PanelTypeHolder* panel = holder.Get();
        if (!panel || panel->panelType != panelType) continue;
        panel->GetGameObject().SetActive(activate);
        return;
    }
    // Also reached for every type while allPanels is empty, that is, before GetAllPanels has run.
    LogWarning("SA: Panel not found: {}", ToString(panelType));
}

void PanelManager::DisableAll() {
    for (const Ref<PanelTypeHolder>& holder : allPanels) {
        if (PanelTypeHolder* panel = holder.Get()) panel->GetGameObject().SetActive(false);
    }
}

// --- screens ---------------------------------------------------------------------------------

void PanelManager::MenuPanel() {
    DisableAll();
    Activate(PanelType::menu, true);
    Activate(PanelType::level, true);
    Activate(PanelType::coins, true);
    Activate(PanelType::upgrade, SA::GetLevel() != 0);
}

void PanelManager::GamePanel() {
    Activate(PanelType::menu, false);
    Activate(PanelType::game, true);
    Activate(PanelType::level, true);
    Activate(PanelType::coins, true);
    Activate(PanelType::upgrade, false);
    Activate(PanelType::nitro, true);
    Activate(PanelType::speedMeter, true);
    Activate(PanelType::combo, true);
    Activate(PanelType::tutorials, true);
    Activate(PanelType::feedback, true);
    isActiveGamePanel = true;
}

namespace {

// The end screens share everything but their own panel.
void ShowEndScreen(PanelManager& panels, PanelType screen) {
    // The coins panel is not named here, so it stays visible on the end screen if GamePanel had
    // shown it.
    panels.Activate(PanelType::game, false);
    panels.Activate(screen, true);
    panels.Activate(PanelType::level, false);
    panels.Activate(PanelType::nitro, false);
    panels.Activate(PanelType::speedMeter, false);
    panels.Activate(PanelType::combo, false);
    panels.Activate(PanelType::tutorials, false);
    panels.Activate(PanelType::feedback, false);
}

}  // namespace

void PanelManager::WinPanel() {
    ShowEndScreen(*this, PanelType::win);
}

void PanelManager::LosePanel() {
    ShowEndScreen(*this, PanelType::lose);
}

void PanelManager::SettingsPanel() {
    DisableAll();
    Activate(PanelType::settings, true);
}

void PanelManager::DevPanel() {
    DisableAll();
    Activate(PanelType::dev, true);
    Activate(PanelType::upgrade, true);
}

void PanelManager::CloseDevPanel() {
    // GamePanel does not hide the dev panel itself, so everything is cleared before either screen
    // is rebuilt.
    DisableAll();
    if (isActiveGamePanel) {
        GamePanel();
    } else {
        MenuPanel();
    }
}

// --- buttons ---------------------------------------------------------------------------------

void PanelManager::StartGame() {
    SA::StartGame(true);
}

void PanelManager::NextScene() {
    SA::ReloadScene(1);
}

void PanelManager::ReloadScene(const std::string& /*s*/) {
    if (AdScript::adsActive) {
        // Clearing first leaves this as the single subscription, so two presses while adverts are
        // active do not queue two reloads. The session flag stays as it is until the subscribed
        // overload runs.
        AdScript::afterInter.Clear();
        AdScript::afterInter.Subscribe(this, &PanelManager::ReloadScene);
        return;
    }
    SA::SetIsGame(false);
    SA::ReloadScene(1);
}

void PanelManager::ReloadScene(bool /*inter*/) {
    SA::SetIsGame(false);
    SA::ReloadScene(1);
}

// --- first frame -----------------------------------------------------------------------------

void PanelManager::InitGameScenePanels() {
    GetAllPanels();
    DisableAll();
    MenuPanel();
}

void PanelManager::GetAllPanels() {
    allPanels.clear();
    // The search starts at the hierarchy root because the panels need not sit below this object.
    const GameObject& root = GetTransform().Root().GetGameObject();
    for (PanelTypeHolder* holder : root.GetComponentsInChildren<PanelTypeHolder>(true)) {
        allPanels.emplace_back(holder);
    }
}

void PanelManager::Awake() {
    manager = this;
}

void PanelManager::Start() {
    InitGameScenePanels();
}

}  // namespace zr
