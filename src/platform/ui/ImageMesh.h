#pragma once
// ImageMesh: triangles that draw an Image (its fill applied) inside a rectangle.
// Positions are in the element's local canvas units; uv runs 0..1 over the whole drawn
// rectangle (u right, v up), so rounded corners and textures stay put while the fill sweeps.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/Rect.h"

namespace zr {

class Image;

struct ImageVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

struct ImageMesh {
    std::vector<ImageVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles, counter-clockwise
    Rect rect;                           // the drawn rectangle (uv 0..1 spans it)
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Fills `mesh` for the image drawn in `rect` (usually its RectTransform's GetRect()).
// Nothing for a Filled image with fill amount 0.
void BuildImageMesh(const Image& image, const Rect& rect, ImageMesh& mesh);

}  // namespace zr
