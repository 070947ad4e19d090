/*
 * Builds the level tree in a fixed order: root, paths, spawns, then hooks, all between BeginBuild
 * and EndBuild. Each spawn entry is matched to a builder, placed by Place and then filled in, so
 * the builder finds the object already in position. The layout's path list, filled first, is what
 * the entries' path indexes refer to.
 */
#include "world/LevelBuilder.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/SplinePath.h"
#include "world/LevelLayout.h"
#include "world/LevelSpawnRegistry.h"
#include "world/SplineManager.h"

namespace zr {

namespace {

// Seed of one entry: the template's seed mixed with the entry's index (splitmix32 finaliser).
std::uint32_t EntrySeed(std::uint32_t seed, std::size_t index) {
    // Using index + 1 keeps seed 0 with entry 0 from giving 0, which the steps below would leave
    // at 0. The multipliers are odd and each step is reversible, so entries of one template get
    // different seeds.
    std::uint32_t z = seed + 0x9E3779B9u * static_cast<std::uint32_t>(index + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// Places `object` as the entry says; false (logged) when the entry names a missing path.
bool Place(GameObject& object, const LevelSpawnEntry& entry, const LevelTemplate& level,
           const SplinePath* path, float& distance) {
    Transform& transform = object.GetTransform();
    distance = 0.0f;
    // An explicit position wins over any path fields; it is local to the level root, and distance
    // stays 0.
    if (entry.Position) {
        transform.SetLocalPosition(*entry.Position);
        transform.SetLocalRotation(EulerToQuat(entry.Rotation));
        return true;
    }
    if (!path) {
        LogError("{}: spawn {} is placed along path {}, which the level does not have", level.Name,
                 entry.Type, entry.Path);
        return false;
    }
    const float length = path->Length();
    // DistanceFromEnd wins when both are given: on a path of 200, 30 from the end is 170. With
    // neither, the entry stands at the start.
    const float wanted =
        entry.DistanceFromEnd ? length - *entry.DistanceFromEnd : entry.Distance.value_or(0.0f);
    distance = std::clamp(wanted, 0.0f, length);
    if (distance != wanted) {
        LogWarning("{}: spawn {} at {} lies off its path (0 to {}); placed at {}", level.Name,
                   entry.Type, wanted, length, distance);
    }
    const glm::quat facing = path->RotationAt(distance);
    const glm::vec3 right = facing * glm::vec3(1.0f, 0.0f, 0.0f);
    // Offset follows the path's own right, so it tilts with a banked path, while Height goes
    // straight up in world space. Yaw turns the object relative to the path's direction.
    transform.SetPositionAndRotation(
        path->PositionAt(distance) + right * entry.Offset + glm::vec3(0.0f, entry.Height, 0.0f),
        facing * EulerToQuat({0.0f, entry.Yaw, 0.0f}));
    return true;
}

}  // namespace

GameObject& LevelBuilder::Build(World& world, std::shared_ptr<const LevelTemplate> levelTemplate) {
    const LevelTemplate& level = *levelTemplate;
    // EndBuild must follow. A factory or hook that throws a std::exception is caught below, so it
    // does not skip that call.
    world.BeginBuild();
    GameObject& root = world.CreateGameObject(level.Name.empty() ? "Level" : level.Name);
    // The pose is set before anything is placed, because spots along a path are set in world
    // space.
    root.GetTransform().SetPositionAndRotation(level.Position, EulerToQuat(level.Rotation));
    auto& layout = root.AddComponent<LevelLayout>();
    layout.levelTemplate = levelTemplate;

    GameObject& holder = world.CreateGameObject("Paths", &root);
    holder.AddComponent<SplineManager>();
    for (std::size_t i = 0; i < level.Paths.size(); ++i) {
        GameObject& pathObject = world.CreateGameObject("Path " + std::to_string(i), &holder);
        layout.paths.emplace_back(&pathObject.AddComponent<SplinePath>(level.Paths[i]));
    }

    const LevelSpawnRegistry& registry = LevelSpawnRegistry::Of(world);
    // Counted per type, so a type used by fifty entries gives one warning instead of fifty.
    std::map<std::string, int> unknown;
    for (std::size_t i = 0; i < level.Spawns.size(); ++i) {
        const LevelSpawnEntry& entry = level.Spawns[i];
        const LevelSpawnFactory* factory = registry.Find(entry.Type);
        // A registered factory wins over a template of the same name.
        const PrefabFactory* prefab = factory ? nullptr : world.prefabs.Find(entry.Type);
        if (!factory && !prefab) {
            ++unknown[entry.Type];
            continue;
        }
        // An index past the level's paths becomes null here, which matters only to entries without
        // an explicit position.
        const SplinePath* path =
            entry.Path >= 0 && entry.Path < static_cast<int>(layout.paths.size())
                ? layout.paths[static_cast<std::size_t>(entry.Path)].Get()
                : nullptr;
        GameObject& object = world.CreateGameObject(entry.Type, &root);
        float distance = 0.0f;
        if (!Place(object, entry, level, path, distance)) {
            // The object was created before placement, so a refused entry must remove it or an
            // empty object would stay in the level.
            world.DestroyImmediate(object);
            continue;
        }
        try {
            // The seed comes from the entry's place in the full list, skipped entries included, so
            // inserting an entry changes the seeds of those after it.
            if (factory) {
                (*factory)(
                    {world, object, root, level, entry, path, distance, EntrySeed(level.Seed, i)});
            } else {
                (*prefab)(object);
            }
        } catch (const std::exception& e) {
            LogError("{}: spawn {} ({}) failed: {}", level.Name, i, entry.Type, e.what());
            // The factory may have stopped halfway, so the partly filled object goes and the next
            // entry carries on.
            world.DestroyImmediate(object);
        }
    }
    for (const auto& [type, count] : unknown) {
        LogWarning("{}: nothing builds spawn type \"{}\"; {} entries left out", level.Name, type,
                   count);
    }
    // Hooks see every finished spawn but run before EndBuild. One that throws is logged, and the
    // level and remaining hooks go on.
    for (const LevelHook* hook : registry.LevelHooks()) {
        try {
            (*hook)(root, level);
        } catch (const std::exception& e) {
            LogError("{}: a level hook failed: {}", level.Name, e.what());
        }
    }
    world.EndBuild();
    return root;
}

}  // namespace zr
