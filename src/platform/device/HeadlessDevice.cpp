#include "platform/device/HeadlessDevice.h"

#include <utility>

namespace zr {

void HeadlessDevice::ShowAlert(AlertDialog dialog) {
    ++alertsShown;
    if (!nativeAlerts && ToFallback(dialog)) return;
    // A real device shows one dialog at a time; a newer one takes the place of the old.
    alert_ = std::move(dialog);
}

bool HeadlessDevice::Answer(AlertChoice choice) {
    if (!alert_) return false;
    AlertDialog closing = std::move(*alert_);
    alert_.reset();
    CloseAlert(closing, choice);
    return true;
}

bool HeadlessDevice::OpenWebAddress(const std::string& url) {
    openedAddresses.push_back(url);
    return true;
}

}  // namespace zr
