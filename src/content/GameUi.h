#pragma once
// The game scene's UI: one overlay canvas holding the PanelManager and a panel for every
// PanelType, inside the screen's safe area. Built here: the level caption (top centre), the
// menu's "TAP TO START" button (near the bottom, object "StartButton"), the win screen
// ("LEVEL N COMPLETED!" with NEXT) and the lose screen ("LEVEL N FAILED!" with RETRY). The
// other panels are empty containers that later features fill (object names in kPanelNames).
// Texts are white DejaVu Sans Bold with a dark outline; when the settings name a text-style
// sheet they also take their style from it.

#include <array>

#include "tools/PanelType.h"

namespace zr {

class GameObject;
class World;

// The panel objects' names, by PanelType value.
inline constexpr std::array<const char*, 14> kPanelNames{
    "Menu", "Game",    "Win",   "Lose",       "Level", "Coins",     "Settings",
    "Dev",  "Upgrade", "Nitro", "SpeedMeter", "Combo", "Tutorials", "Feedback"};

// Builds the UI under a new root object "Game UI" (Canvas, CanvasScaler, CanvasModifier,
// PanelManager) and returns that root.
GameObject& BuildGameUi(World& world);

}  // namespace zr
