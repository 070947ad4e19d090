#pragma once
// LevelSpawnManager: picks the level template for the saved level counter, builds a copy of it
// at the scene root and hands its number to the environment. Templates 1..levelCount play in
// order on the first pass; after that the game loops over them without the tutorial ones.
//
// Its first frame runs SetValues then SpawnLevel. A template that is missing, unusable or fails
// a level check of LevelSpawnRegistry is logged and template 1 is played instead (levelName then
// says 1); when even that fails the scene stays without a level, but the environment is still
// dressed.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/LevelTemplate.h"

namespace zr {

class EnvironmentManager;
class GameObject;

class LevelSpawnManager : public Component {
  public:
    static inline Ref<LevelSpawnManager> scr;    // the live instance, set on creation
    static inline Ref<GameObject> currentLevel;  // the spawned level copy

    // Designer-set.
    Ref<EnvironmentManager> environmentManager;
    int levelCount = 1;               // templates 1..levelCount (below 1 counts as 1)
    std::vector<int> tutorialLevels;  // played on the first pass only
    bool openThis = false;            // spawn openThisLevel instead of the chosen template
    std::shared_ptr<const LevelTemplate> openThisLevel;
    bool spawn = true;  // false: the scene already holds its level

    // Run-time state.
    std::vector<int> lvlList;                  // template numbers in play order
    bool looped = false;                       // the saved counter is past the first pass
    int levelNumber = 0;                       // saved level + 1
    int levelName = 0;                         // the template number spawned
    int loops = 0;                             // complete looping passes behind this level
    std::shared_ptr<const LevelTemplate> obj;  // the template that was built

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fills lvlList, looped, levelNumber and loops from the saved level counter.
    void SetValues();
    // Builds the chosen template and calls SpawnEnvironment(levelName); nothing when !spawn.
    void SpawnLevel();

  private:
    std::shared_ptr<const LevelTemplate> LoadTemplate(int number) const;
};

}  // namespace zr
