/*
 * Shows the armor pieces and the wheel variant recorded in the save on the wreck.
 */
#include "car/BrokenCarController.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "shell/SA.h"

namespace zr {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void BrokenCarController::SetBrokenCar() {
    const int armor = SA::GetCarArmorIndex();
    // An armor index of 2 shows pieces 0, 1 and 2; a negative index shows none, and one past the
    // end shows the whole list.
    for (int i = 0; i <= armor && i < static_cast<int>(armors.size()); ++i) {
        SetActive(armors[static_cast<std::size_t>(i)], true);
    }
    // Hiding comes before showing, so a wheel that is listed in two variants still ends up
    // visible.
    for (const BrokenWheels& variant : brokenWheels) {
        for (const Ref<GameObject>& wheel : variant.wheelsList)
            SetActive(wheel, false);
    }
    const int wheel = SA::GetCarWheelIndex();
    if (wheel < 0 || wheel >= static_cast<int>(brokenWheels.size())) {
        // A hand-edited save can hold any number; a wheel-less wreck beats a crash.
        LogWarning("BrokenCarController: no wheel variant {} on the wreck ({} variants)", wheel,
                   brokenWheels.size());
        return;
    }
    for (const Ref<GameObject>& object : brokenWheels[static_cast<std::size_t>(wheel)].wheelsList)
        SetActive(object, true);
}

}  // namespace zr
