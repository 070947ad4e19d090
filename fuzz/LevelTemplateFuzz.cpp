// libFuzzer entry for the level-template loader: any bytes load or are refused with a message,
// and whatever loads keeps the template's bounds (finite coordinates within the limit, paths
// long enough to drive, counts within their caps).
#include <cmath>

#include "FuzzAssets.h"
#include "world/LevelTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zr::fuzz::AssetFolder folder;
    folder.Write("Levels/Level 1", data, size);
    const zr::AssetLibrary assets = folder.Library();
    const auto level = zr::LevelTemplate::Load(assets, "Levels/Level 1");
    if (!level) return 0;
    using zr::fuzz::Require;
    const auto sane = [](const glm::vec3& v) {
        for (int i = 0; i < 3; ++i) {
            if (!(std::fabs(v[i]) <= zr::kMaxLevelCoordinate)) return false;
        }
        return true;
    };
    Require(!level->Paths.empty() && level->Paths.size() <= zr::LevelTemplate::kMaxPaths);
    Require(sane(level->Position) && sane(level->Rotation));
    for (const auto& path : level->Paths) {
        Require(path.size() >= 2 && path.size() <= zr::LevelTemplate::kMaxPathPoints);
        for (const auto& point : path)
            Require(sane(point));
    }
    Require(level->Spawns.size() <= zr::LevelTemplate::kMaxSpawns);
    for (const auto& entry : level->Spawns) {
        Require(!entry.Type.empty() && entry.Path >= 0 && entry.Path <= zr::kMaxLevelPathIndex);
        for (const auto& distance : {entry.Distance, entry.DistanceFromEnd})
            Require(!distance || std::fabs(*distance) <= zr::kMaxLevelCoordinate);
        Require(sane({entry.Offset, entry.Height, entry.Yaw}) && sane(entry.Rotation));
        Require(!entry.Position || sane(*entry.Position));
        Require(std::isfinite(entry.Number("Count", 0.0f)));
    }
    return 0;
}
