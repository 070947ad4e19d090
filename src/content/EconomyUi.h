#pragma once
// The economy's UI, built in code under a parent element of the game scene's canvas: the
// money display, the three upgrade cards and the HUD meters (nitro and speed). Each builder
// wires its component (EconomyManager, UpgradeManager, UIManager) to what it builds.
// Layout is in canvas units of the 720 x 1280 reference, DejaVu Sans Bold, white text with a
// dark outline; icons are made of plain shapes, so no art files are needed.

#include <array>
#include <glm/vec2.hpp>
#include <memory>

#include "tools/UpgradeTypes.h"

namespace zr {

class EconomyManager;
class EconomySettings;
class GameObject;
class RectTransform;
class Text;
class UIManager;
class UpgradeManager;
class UpgradeSettings;

struct MoneyDisplay {
    GameObject* panel = nullptr;        // the "MoneyDisplay" element
    EconomyManager* manager = nullptr;  // on its own scene root object, always active
    Text* moneyText = nullptr;
};

struct UpgradeCards {
    GameObject* panel = nullptr;                  // the "Upgrades" row
    std::array<UpgradeManager*, 3> buttons = {};  // Boost, Power, Income
};

struct HudMeters {
    GameObject* nitroMeter = nullptr;  // the nitro bar and its icon, bottom left
    GameObject* speedMeter = nullptr;  // the speed number and bar, bottom right
    UIManager* manager = nullptr;      // on its own scene root object, always active
};

// The balance at the top right of `parent` with a coin icon, and the EconomyManager that
// shows it on a root object "EconomyManager" of the scene (it must stay active: the balance
// changes only while it is enabled).
MoneyDisplay BuildMoneyDisplay(RectTransform& parent, std::shared_ptr<EconomySettings> settings);

// One card: icon, name, "Lvl. N", level bar and price "24 $" on a coloured (tappable) and a
// grey (unaffordable or bought out) look, an affordability badge and a hidden tutorial hand.
// Its designer data comes from settings' block for `type`. `position`: card centre from the
// parent's centre.
UpgradeManager& BuildUpgradeCard(RectTransform& parent, UpgradeTypes type,
                                 std::shared_ptr<UpgradeSettings> settings, glm::vec2 position);

// The three cards in a row centred in `parent` (about 660 x 250 units).
UpgradeCards BuildUpgradeCards(RectTransform& parent, std::shared_ptr<UpgradeSettings> settings);

// The nitro bar with its icon at the bottom left of `nitroParent` (the nitro panel) and the
// speed meter at the bottom right of `speedMeterParent` (the speed-meter panel), drawn by a
// UIManager on a root object "UIManager" of the scene. The parents may be one element.
HudMeters BuildHudMeters(RectTransform& nitroParent, RectTransform& speedMeterParent);

}  // namespace zr
