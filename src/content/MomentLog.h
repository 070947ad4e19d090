#pragma once
// MomentLog: with the autoplay bot, logs the frame numbers of the moments worth a screenshot
// ("Moment: nitro at frame 812"): nitro starting, the car swerving to the road's edge, the combo
// reaching 5, 10, 15 and 20, the first
// kills of a level, the first level's hints, the finish line. Pick --screenshot --frames from
// them (the stepped clock makes a run with the same seed repeat frame for frame).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTutorials.h"

namespace zr {

class CarNitroController;
class ComboController;

class MomentLog : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Log(const char* what, int value = -1) const;
    void Kill();
    void Hint(ObstacleTutorials step);
    void Finish(Transform* target);

    Ref<CarNitroController> nitro_;
    Ref<ComboController> combo_;
    bool wasNitro_ = false;
    bool wasFullSwerve_ = false;
    int comboLogged_ = 0;
    int levelKills_ = 0;
};

}  // namespace zr
