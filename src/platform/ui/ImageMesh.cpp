/*
 * Builds the triangles for the visible part of an image. Shapes are worked out in uv space, where
 * the drawn rectangle is the unit square, and AddVertex maps them to positions through mesh.rect.
 * Simple and full images become one quad, linear fills a smaller quad, and radial fills a fan of
 * triangles around the centre.
 */
#include "platform/ui/ImageMesh.h"

#include <cmath>

#include "platform/ui/Image.h"

namespace zr {

namespace {

constexpr float kPi = 3.14159265358979f;

void AddVertex(ImageMesh& mesh, glm::vec2 uv) {
    mesh.vertices.push_back({mesh.rect.Min() + uv * mesh.rect.Size(), uv});
}

// The part [uvMin, uvMax] of the rectangle as two triangles.
void AddQuad(ImageMesh& mesh, glm::vec2 uvMin, glm::vec2 uvMax) {
    // Indices count from the vertices already in the mesh, so base must be read before the four
    // corners are added.
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    AddVertex(mesh, {uvMin.x, uvMin.y});
    AddVertex(mesh, {uvMax.x, uvMin.y});
    AddVertex(mesh, {uvMax.x, uvMax.y});
    AddVertex(mesh, {uvMin.x, uvMax.y});
    for (int i : {0, 1, 2, 0, 2, 3})
        mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// Where a ray from the centre at `angle` (radians) leaves the unit uv square.
glm::vec2 EdgePoint(float angle) {
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    // Stretches the direction until its longer component is 0.5, which lands on the square's edge.
    // At 45 degrees both components are about 0.707, so reach is about 0.707 and the point is the
    // corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * reach;
}

void AddRadial(ImageMesh& mesh, int origin, bool clockwise, float amount) {
    // Origins bottom, right, top, left as angles from +x, counter-clockwise.
    static constexpr float kOriginAngles[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    // The double modulo also brings negative origins into 0..3: -1 becomes 3, left.
    const float start = kOriginAngles[((origin % 4) + 4) % 4];
    const float sweep = amount * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
    std::vector<glm::vec2> rim{EdgePoint(start)};
    // Corners of the square lie at 45 degrees plus quarter turns.
    const float step = 0.5f * kPi;
    // Steps to the nearest corner angle in the sweep's direction. From the bottom (-90 degrees)
    // that is -135 clockwise and -45 counter-clockwise.
    const float firstCorner = clockwise
                                  ? std::floor((start - 0.25f * kPi) / step) * step + 0.25f * kPi
                                  : std::ceil((start - 0.25f * kPi) / step) * step + 0.25f * kPi;
    for (float a = firstCorner;; a += clockwise ? -step : step) {
        if (a == start) continue;
        const float travelled = std::abs(a - start);
        // Corners at or past the end of the sweep are left out; the exact end point is added after
        // the loop. A clockwise half fill from the top has rim points at 90, 45, -45 and -90
        // degrees, making three triangles.
        if (travelled >= std::abs(sweep)) break;
        rim.push_back(EdgePoint(a));
    }
    rim.push_back(EdgePoint(start + sweep));

    // The centre comes first and the rim follows directly, so rim point i has index centre + 1 +
    // i.
    const auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
    AddVertex(mesh, glm::vec2(0.5f));
    for (const glm::vec2& uv : rim)
        AddVertex(mesh, uv);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const auto a = static_cast<std::uint16_t>(centre + 1 + i);
        const auto b = static_cast<std::uint16_t>(a + 1);
        mesh.indices.push_back(centre);
        // Keep triangles counter-clockwise whichever way the sweep runs.
        mesh.indices.push_back(clockwise ? b : a);
        mesh.indices.push_back(clockwise ? a : b);
    }
}

}  // namespace

void BuildImageMesh(const Image& image, const Rect& rect, ImageMesh& mesh) {
    mesh.Clear();
    // Must be set before vertices are added, since AddVertex reads mesh.rect; Clear() leaves the
    // old rectangle in place.
    mesh.rect = image.DrawRect(rect);
    const float amount = image.GetFillAmount();
    // Full fills end here, so AddRadial gets an amount strictly between 0 and 1 and its sweep
    // stays short of a full turn.
    if (image.type == ImageType::Simple || amount >= 1.0f) {
        AddQuad(mesh, {0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    if (amount <= 0.0f) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the far side: amount 0.25 shows u from 0.75 to 1. Other values
            // fill from the near side, here and in the vertical case.
            if (image.fillOrigin == 1) {
                AddQuad(mesh, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
            } else {
                AddQuad(mesh, {0.0f, 0.0f}, {amount, 1.0f});
            }
            break;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1) {
                AddQuad(mesh, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
            } else {
                AddQuad(mesh, {0.0f, 0.0f}, {1.0f, amount});
            }
            break;
        case FillMethod::Radial360:
            AddRadial(mesh, image.fillOrigin, image.fillClockwise, amount);
            break;
    }
}

}  // namespace zr
