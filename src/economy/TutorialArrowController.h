#pragma once
// TutorialArrowController: the arrows of the obstacle tutorials, one per ObstacleTutorials
// value. Shows only the arrow of a tutorial as it starts, hides them all on request. With a
// target, a camera and the arrows' canvas set, the shown arrow hangs over the target (its tip
// `targetHeight` above it) wherever it is on screen; once the target is nearer than
// reachedDistance to the camera (reached, or behind) every arrow is hidden.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTutorials.h"

namespace zr {

class Camera;
class Canvas;

class TutorialArrowController : public Component {
  public:
    std::vector<Ref<GameObject>> tutorialArrows;  // designer-set, by ObstacleTutorials value
    Ref<Transform> target;                        // what the shown arrow points at, or none
    Ref<Camera> cam;                              // the camera the target is seen through
    Ref<Canvas> canvas;                           // the arrows' canvas
    float targetHeight = 1.8f;                    // world units above the target
    float reachedDistance = 14.0f;                // nearer than this the arrows go
    float tipOffset = 95.0f;                      // canvas units from an arrow's centre to its tip

    // OnActivateObstacleTutorial: only that tutorial's arrow shown.
    void ActivateTutorialArrow(ObstacleTutorials tutorial);
    // OnDeActivateTutorialArrows: every arrow hidden.
    void DeActivateTutorialArrows();

    void OnEnable() override;    // subscribes both handlers
    void OnDisable() override;   // removes them
    void Start() override;       // hides every arrow
    void LateUpdate() override;  // the shown arrow over the target
};

}  // namespace zr
