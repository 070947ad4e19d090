#pragma once
// LevelBuilder: turns a level template into objects at the scene root:
//
//   <Name>            at the template's Position and Rotation, with a LevelLayout
//     Paths           SplineManager
//       Path 0 ...    SplinePath through the template's points (local to the level)
//     <Type> ...      one per spawn entry, placed, then filled by the spawn factory of that
//                     type, else by the template (prefab) of that name
//
// then runs the registry's level hooks. Like Instantiate, Awake and OnEnable of everything
// built run once the whole tree stands. Entries with neither are left out with a warning;
// a factory that throws loses only its own entry.

#include <memory>

namespace zr {

class GameObject;
class World;
struct LevelTemplate;

class LevelBuilder {
  public:
    static GameObject& Build(World& world, std::shared_ptr<const LevelTemplate> levelTemplate);
};

}  // namespace zr
