#pragma once
// The shell extras' UI, built in code under panels of the game scene's canvas: the developer
// panel (level and money fields with their buttons, money and data resets, CLOSE) and the
// small DEV button that opens it. Both carry DisableOnRelease, so a release build hides them
// even when the panel manager shows the developer panel.
// Layout is in canvas units of the 720 x 1280 reference, white bold text with a dark outline.

namespace zr {

class DevPanel;
class GameObject;

// Fills `devPanel` (the panel of type dev) with an element "DevPanelContent" holding the
// DevPanel: "LevelField" + "SetLevelButton", "MoneyField" + "AddMoneyButton",
// "ResetMoneyButton", "ResetDataButton" and "CloseDevButton" (PanelManager::CloseDevPanel).
// Kept in the upper half, clear of the upgrade cards the developer screen also shows.
DevPanel& BuildDevPanel(GameObject& devPanel);

// A "DevButton" at the top left of `parent` (the menu panel) that opens the developer screen
// (PanelManager::DevPanel).
GameObject& BuildDevButton(GameObject& parent);

}  // namespace zr
