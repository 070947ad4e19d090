/*
 * Converts between horizontal and vertical view angles and writes the vertical one to the main
 * camera. Start finds the camera and makes the first fit; Update and LateUpdate repeat it when
 * their flags ask. With a live lens, TakeLiveLens first derives defaultFOV from the camera's
 * angle.
 */
#include "ui/FOVScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace zr {

namespace {
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
}  // namespace

float FOVScaler::HorizontalFov(float verticalDegrees, float aspect) {
    const double half = static_cast<double>(verticalDegrees) * 0.5 / kDegrees;
    return static_cast<float>(2.0 * std::atan(std::tan(half) * static_cast<double>(aspect)) *
                              kDegrees);
}

void FOVScaler::Start() {
    cam = Camera::Main(GetWorld());
    if (isVirtualCamera) return;
    TakeLiveLens();
    FixFOVNormalCam();
}

void FOVScaler::Update() {
    if (updateInEditor && !isVirtualCamera) FixFOVNormalCam();
}

void FOVScaler::LateUpdate() {
    if (!fitLiveLens || isVirtualCamera) return;
    TakeLiveLens();
    FixFOVNormalCam();
}

void FOVScaler::TakeLiveLens() {
    Camera* camera = cam.Get();
    if (!fitLiveLens || !camera) return;
    // Our own value from the last frame means nobody set a new lens since.
    if (camera->fieldOfView == written_) return;
    defaultFOV = HorizontalFov(camera->fieldOfView, defaultAspect);
}

void FOVScaler::FixFOVNormalCam() {
    Camera* camera = cam.Get();
    if (!camera) return;
    // The default 35.98 degrees gives about 60 vertical at 0.5625 and about 71.6 at 0.45.
    const double aspect =
        std::min(static_cast<double>(camera->Aspect()), static_cast<double>(defaultAspect));
    // Negated so that a NaN aspect returns as well.
    if (!(aspect > 0.0)) return;  // a zero-size screen has no shape to fit
    const double halfHorizontal = static_cast<double>(defaultFOV) * 0.5 / kDegrees;
    camera->fieldOfView =
        static_cast<float>(2.0 * std::atan(std::tan(halfHorizontal) / aspect) * kDegrees);
    // Read back from the camera, so the exact comparison in TakeLiveLens recognises it.
    written_ = camera->fieldOfView;
}

}  // namespace zr
