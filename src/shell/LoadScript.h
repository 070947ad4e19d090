#pragma once
// LoadScript: counts the loading scene's pending work as load operations. Any component may
// open one and must close it; when the count falls to zero the loader chosen by the settings
// (DirectlyLoad or AsyncLoad, created on the first frame) releases the game scene.
// Lives on the persistent shell object; the counter is never reset during an app run.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/HandlerList.h"

namespace zr {

class LoadScript : public Component {
  public:
    class DirectlyLoad;
    class AsyncLoad;

    static Ref<LoadScript> loadScript;
    static int _loadOperation;  // open load operations
    static float loadProgress;  // progress of the game-scene load; 1 when ready
    HandlerList<> loadEnd;      // runs when the count has fallen to zero

    // Opens (add) or closes one load operation; `debug` names it for the log. Closing when
    // none is open is refused with a warning, so the count never goes below zero.
    static void AddLoadOperation(bool add, const std::string& debug);
    static float GetLoadProgress() { return loadProgress; }
    // Runs loadEnd when no operation is open.
    void CheckLoadOperations();
    // Creates the loader the settings ask for on a new object of the current scene.
    void CheckLoadType();

    // loadScript = this; opens "Init".
    void Awake() override;
    // CheckLoadType().
    void Start() override;
};

}  // namespace zr
