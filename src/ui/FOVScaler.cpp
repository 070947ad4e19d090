#include "ui/FOVScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace zr {

void FOVScaler::Start() {
    cam = Camera::Main(GetWorld());
    if (!isVirtualCamera) FixFOVNormalCam();
}

void FOVScaler::Update() {
    if (updateInEditor && !isVirtualCamera) FixFOVNormalCam();
}

void FOVScaler::FixFOVNormalCam() {
    Camera* camera = cam.Get();
    if (!camera) return;
    const double aspect =
        std::min(static_cast<double>(camera->Aspect()), static_cast<double>(defaultAspect));
    if (!(aspect > 0.0)) return;  // a zero-size screen has no shape to fit
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    const double halfHorizontal = static_cast<double>(defaultFOV) * 0.5 / kDegrees;
    camera->fieldOfView =
        static_cast<float>(2.0 * std::atan(std::tan(halfHorizontal) / aspect) * kDegrees);
}

}  // namespace zr
