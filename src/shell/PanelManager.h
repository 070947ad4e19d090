#pragma once
// PanelManager: shows the right set of panels for each screen of the game scene (menu,
// playing, win, lose, settings, developer), and offers the operations the screen's buttons
// call. One per game scene, inside the same UI hierarchy as its panels.
//
// Screens: MenuPanel, SettingsPanel and DevPanel hide every panel first and then show theirs;
// GamePanel, WinPanel and LosePanel switch only the panels they name and leave the rest.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/PanelType.h"

namespace zr {

class PanelTypeHolder;

class PanelManager : public Component {
  public:
    static Ref<PanelManager> manager;  // the live panel manager; set when created

    bool isActiveGamePanel = false;               // the playing screen was shown in this load
    std::vector<Ref<PanelTypeHolder>> allPanels;  // tagged panels, in hierarchy order

    // Shows or hides the first panel of that type; none: a warning and no change.
    void Activate(PanelType panelType, bool activate);
    // Hides every panel.
    void DisableAll();

    // Screens.
    void MenuPanel();  // menu, level, coins; upgrade once the first level has been won
    void GamePanel();  // the playing screen; isActiveGamePanel = true
    void WinPanel();
    void LosePanel();
    void SettingsPanel();
    void DevPanel();
    // Back to the playing screen if it was shown in this load, else to the menu.
    void CloseDevPanel();

    // Buttons.
    void StartGame();  // SA::StartGame(true)
    void NextScene();  // SA::ReloadScene(1); the session flag is left alone
    // Ends any session flag and reloads the game scene, unless adverts are active: then the
    // reload waits for the advert hooks (AdScript::afterInter). `s`: advert placement.
    void ReloadScene(const std::string& s);
    // A placement given as a literal, which would otherwise pick the bool overload.
    void ReloadScene(const char* s) { ReloadScene(std::string(s)); }
    void ReloadScene(bool inter);  // SA::IsGame = false, then SA::ReloadScene(1)

    // First frame: GetAllPanels, DisableAll, MenuPanel.
    void InitGameScenePanels();
    // allPanels = every PanelTypeHolder below the root of this hierarchy, hidden ones too.
    void GetAllPanels();

    void Awake() override;  // manager = this
    void Start() override;  // InitGameScenePanels
};

}  // namespace zr
