#pragma once
// ConnectionChecker: watches the device's internet reachability every frame. While online it
// runs onConnection on every frame; once the device has been offline for showInSeconds of
// scaled time it runs onNoConnection, and again after every further showInSeconds offline.
// A single online frame restarts the offline timer. The actions are the scene's to bind.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ActionList.h"

namespace zr {

class ConnectionChecker : public Component {
  public:
    static inline Ref<ConnectionChecker> instance;  // the live checker; set when created

    bool connection = false;  // reachable at the latest check
    int showInSeconds = 30;   // offline seconds before onNoConnection runs
    ActionList<> onConnection;
    ActionList<> onNoConnection;
    float t = 0.0f;  // scaled seconds offline since the last reset

    // Refreshes `connection` from the device, nothing else.
    void CheckConnection();
    // Online: t = 0 and Connection(). Offline: t grows by the frame's scaled time; at
    // showInSeconds, t = 0 and NoConnection().
    void CheckTimer();
    void Connection();    // runs onConnection
    void NoConnection();  // runs onNoConnection

    void Awake() override;   // instance = this
    void Update() override;  // CheckConnection, then CheckTimer
};

}  // namespace zr
