#pragma once
// The tutorial hints of the first two levels, built in code: under the tutorials panel the
// swerve hint (a hand sliding left and right over "DRAG TO STEER"), the boost hint ("DOUBLE
// TAP FOR NITRO!" with a tapping hand), the two obstacle-tutorial panels ("SMASH ZOMBIES TO
// EARN MONEY", "AVOID OBSTACLES") and their bobbing arrows; on the upgrade cards a tapping
// motion for their tutorial hands. A TutorialManager and a TutorialArrowController on a root
// object "TutorialManager" (always active, so their timers and handlers survive the panel
// switches) are wired to all of it.
// Layout in canvas units of the 720 x 1280 reference; white DejaVu Sans Bold text with a dark
// outline; shapes only, no art files.

#include <array>

namespace zr {

class GameObject;
class RectTransform;
class TutorialArrowController;
class TutorialManager;
struct UpgradeCards;

struct TutorialDisplays {
    TutorialManager* manager = nullptr;
    TutorialArrowController* arrowController = nullptr;
    GameObject* swerveTutorial = nullptr;
    GameObject* boostTutorial = nullptr;
    std::array<GameObject*, 2> obstacleTutorials = {};  // by ObstacleTutorials value
    std::array<GameObject*, 2> arrows = {};             // by ObstacleTutorials value
};

// Builds the hints under `parent` (the tutorials panel) and the manager leading `cards`'
// buttons in their order; `startButton`, the menu's start button, may be null.
TutorialDisplays BuildTutorials(RectTransform& parent, const UpgradeCards& cards,
                                GameObject* startButton);

}  // namespace zr
