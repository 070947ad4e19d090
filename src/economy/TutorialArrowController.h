#pragma once
// TutorialArrowController: the arrows of the obstacle tutorials, one per ObstacleTutorials
// value. Shows only the arrow of a tutorial as it starts, hides them all on request.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTutorials.h"

namespace zr {

class TutorialArrowController : public Component {
  public:
    std::vector<Ref<GameObject>> tutorialArrows;  // designer-set, by ObstacleTutorials value

    // OnActivateObstacleTutorial: only that tutorial's arrow shown.
    void ActivateTutorialArrow(ObstacleTutorials tutorial);
    // OnDeActivateTutorialArrows: every arrow hidden.
    void DeActivateTutorialArrows();

    void OnEnable() override;   // subscribes both handlers
    void OnDisable() override;  // removes them
    void Start() override;      // hides every arrow
};

}  // namespace zr
