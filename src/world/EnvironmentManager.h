#pragma once
// EnvironmentManager: dresses the game scene for the spawned level. From the template number it
// picks one environment (ChangeEnvironmentPerLevel numbers share one), places its scenery
// under `holder`, sets light colour, sky and fog (and ambient light, fog range and the ground
// colour), then SetPath: only the environment's path stays active and the car follows it.
// When a run starts the level light turns, for environments that ask for it.
//
// Designer values outside their limits (no environments, a period that gives an index past the
// list, a path index past the path list) are logged and the first entry is used instead.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class EnvironmentSettings;
class Light;
class MeshRenderer;
class PathFollower;
class SplinePath;
class Transform;
struct EnvironmentOptions;

class EnvironmentManager : public Component {
  public:
    // Designer-set.
    std::shared_ptr<zr::EnvironmentSettings> environmentSettings;
    Ref<Light> levelLight;
    Ref<Transform> holder;  // the scenery copy goes under it
    Ref<PathFollower> pathFollower;
    // The scene's paths. Left empty, SpawnEnvironment gathers every path below a
    // SplineManager (the spawned level's, inactive ones too) in hierarchy order.
    std::vector<Ref<SplinePath>> paths;
    Ref<MeshRenderer> ground;  // its material takes the environment's ground colour
    int currentEnvironmentIndex = 0;

    void OnEnable() override;   // SetLevelLightOptions joins SA::onStart
    void OnDisable() override;  // and leaves it

    // Dresses the scene for template number `levelName`; stores a changed index in the save.
    void SpawnEnvironment(int levelName);
    // Activates only the current environment's path and gives it to the path follower.
    void SetPath();
    // Turns the level light to LevelLightRotation over 0.5 s when ActiveLightChange is on.
    void SetLevelLightOptions();

    // The environment index for a template number with period `perLevel` among `count`
    // environments: ((levelName - 1) / perLevel) mod (perLevel - count + 1). -1 when the
    // values leave no valid index.
    static int EnvironmentIndexFor(int levelName, int perLevel, int count);

  private:
    const EnvironmentOptions* CurrentOption() const;
};

}  // namespace zr
