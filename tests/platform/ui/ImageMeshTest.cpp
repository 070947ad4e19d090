/*
 * Builds meshes for filled images and measures them in uv space, where the whole image is the unit
 * square whatever the rectangle's size. A helper sums the triangles' area, which tells how much is
 * covered; other tests look at vertices to learn where a radial fill begins, which way it turns
 * and where its edge stands. The last test checks the range of the stored fill amount.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"

namespace zr {
namespace {

// Signed area of the mesh's triangles in uv space (positive: counter-clockwise).
float UvArea(const ImageMesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a = mesh.vertices[mesh.indices[i]].uv;
        const glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].uv;
        const glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].uv;
        // Half the cross product of two edges. A triangle wound the other way counts negative, so
        // a flipped one also makes the sum too small.
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

TEST(ImageMeshTest, FillCoversItsShareOfTheRectangle) {
    Image image;
    image.type = ImageType::Filled;
    ImageMesh mesh;
    const Rect rect{-100, -50, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    // The radial amounts are whole eighths, where the edge meets a corner or the middle of a side
    // and area equals amount. In between it does not: 0.1 is 36 degrees and covers 0.125 * tan 36
    // = 0.091.
    for (const Case& c :
         {Case{FillMethod::Horizontal, 0, true, 0.25f}, Case{FillMethod::Horizontal, 1, true, 0.6f},
          Case{FillMethod::Vertical, 0, true, 0.3f}, Case{FillMethod::Radial360, 0, true, 0.125f},
          Case{FillMethod::Radial360, 0, true, 0.5f}, Case{FillMethod::Radial360, 2, false, 0.375f},
          Case{FillMethod::Radial360, 3, true, 0.875f},
          Case{FillMethod::Radial360, 1, false, 1.0f}}) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        BuildImageMesh(image, rect, mesh);
        EXPECT_NEAR(UvArea(mesh), c.amount, 1e-4f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // The mesh still holds the full image from the last case, so the build has to clear it.
    image.SetFillAmount(0.0f);
    BuildImageMesh(image, rect, mesh);
    EXPECT_TRUE(mesh.indices.empty());
}

// A radial fill's edge turns with the amount like a clock hand (area follows only at eighths).
TEST(ImageMeshTest, RadialFillEdgeAngleFollowsTheAmount) {
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 1;  // right, counter-clockwise: angles grow from 0
    image.fillClockwise = false;
    ImageMesh mesh;
    for (float amount : {0.1f, 0.3f, 0.7f, 0.99f}) {
        image.SetFillAmount(amount);
        BuildImageMesh(image, {0, 0, 100, 100}, mesh);
        // Relies on the last vertex being the one on the moving edge.
        const glm::vec2 edge = mesh.vertices.back().uv - glm::vec2(0.5f);
        float angle = std::atan2(edge.y, edge.x);
        // atan2 gives -pi to pi: at 0.7 the edge stands at 252 degrees and comes back as -108.
        if (angle < 0.0f) angle += 2.0f * 3.14159265f;
        EXPECT_NEAR(angle, amount * 2.0f * 3.14159265f, 1e-4f) << amount;
    }
}

TEST(ImageMeshTest, RadialFillStartsAtItsOriginAndSweepsItsWay) {
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 0;  // bottom
    image.SetFillAmount(0.25f);
    ImageMesh mesh;
    for (bool clockwise : {true, false}) {
        image.fillClockwise = clockwise;
        BuildImageMesh(image, {0, 0, 100, 100}, mesh);
        // A quarter from the bottom: clockwise covers the lower-left quarter, else lower-right.
        for (const ImageVertex& v : mesh.vertices) {
            EXPECT_LE(v.uv.y, 0.5f + 1e-5f);
            if (clockwise) {
                EXPECT_LE(v.uv.x, 0.5f + 1e-5f);
            } else {
                EXPECT_GE(v.uv.x, 0.5f - 1e-5f);
            }
        }
    }
}

TEST(ImageMeshTest, FillAmountStaysInRange) {
    Image image;
    // NAN compares false with any number, so an ordinary clamp could let it through; it has to
    // become 0.
    for (auto [given, kept] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.4f, 0.4f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.GetFillAmount(), kept);
    }
}

}  // namespace
}  // namespace zr
