#pragma once
// RoadMesh: the road ribbon laid along a path: asphalt with dashed white lane lines and raised
// red-and-white kerbs on both edges, in vertex colours (one draw with a white material).
// The path's point at a distance is the road's centre line; "right" is up × tangent.

#include <functional>

#include "platform/render/Mesh.h"

namespace zr {

class SplinePath;

struct RoadSettings {
    float width = 9.0f;          // asphalt, kerb to kerb
    float segmentLength = 3.0f;  // length of one slice along the path
    int laneCount = 3;           // lane lines between the lanes: laneCount - 1
    float lineWidth = 0.22f;
    int dashSegments = 1;  // slices with paint, then gapSegments slices without
    int gapSegments = 1;
    float kerbWidth = 0.7f;
    float kerbHeight = 0.12f;
    int kerbSegments = 1;  // slices per kerb colour block
    float lift = 0.02f;    // above the path (keeps the ground plane from showing through)
    Color asphalt = Color::Hex(0x4A4E57);
    Color line = Color::White();
    Color kerbA = Color::Hex(0xD93A3A);
    Color kerbB = Color::White();
};

struct PathPose {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // along the path, unit length
};

// The road over distances 0..length of the path that `poseAt` samples.
Mesh BuildRoadMesh(const std::function<PathPose(float distance)>& poseAt, float length,
                   const RoadSettings& settings = {});
// The road along the whole of `path`, in world space (draw it from an object at the origin).
Mesh BuildRoadMesh(const SplinePath& path, const RoadSettings& settings = {});

}  // namespace zr
