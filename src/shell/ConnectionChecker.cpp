/*
 * Polls reachability once per frame; the check stores the flag first, so the timer step acts on
 * the same frame's result.
 */
#include "shell/ConnectionChecker.h"

#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"

namespace zr {

void ConnectionChecker::Awake() {
    instance = this;
}

void ConnectionChecker::Update() {
    CheckConnection();
    CheckTimer();
}

void ConnectionChecker::CheckConnection() {
    connection = DeviceServices::Of(GetWorld()).IsInternetReachable();
}

void ConnectionChecker::CheckTimer() {
    if (connection) {
        t = 0.0f;
        Connection();
        return;
    }
    t += GetWorld().time.deltaTime;
    if (t >= static_cast<float>(showInSeconds)) {
        // Restarting from zero drops any overshoot, so the next offline period is counted in full.
        t = 0.0f;
        NoConnection();
    }
}

void ConnectionChecker::Connection() {
    onConnection.Invoke();
}

void ConnectionChecker::NoConnection() {
    onNoConnection.Invoke();
}

}  // namespace zr
