/*
 * Clears children, finds hierarchy roots, rewrites decimal commas, logs bad indices and projects
 * world points onto a canvas. The helpers keep no state, so they need no setup or call order. Both
 * child-clearing overloads walk the same kind of copied list and differ in the World call that
 * destroys each entry.
 */
#include "tools/ExtensionsMethods.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {
// Taken before destroying: destruction hooks may reshape the child list while we walk it.
std::vector<Ref<GameObject>> ChildrenOf(const Transform& trans) {
    std::vector<Ref<GameObject>> children;
    children.reserve(trans.Children().size());
    for (Transform* child : trans.Children())
        children.emplace_back(&child->GetGameObject());
    return children;
}
}  // namespace

void ExtensionsMethods::RemoveAllChildren(Transform& trans) {
    for (const Ref<GameObject>& child : ChildrenOf(trans)) {
        // The Ref is read again for each child because hooks run by an earlier destruction may
        // already have removed this one; it then reads null and is skipped.
        if (GameObject* object = child.Get()) object->GetWorld().DestroyImmediate(*object);
    }
}

void ExtensionsMethods::RemoveAllChildren(RectTransform& trans) {
    for (const Ref<GameObject>& child : ChildrenOf(trans.GetTransform())) {
        if (GameObject* object = child.Get()) object->GetWorld().Destroy(*object);
    }
}

std::string ExtensionsMethods::ConvertToDotDecimal(std::string input) {
    std::replace(input.begin(), input.end(), ',', '.');
    return input;
}

GameObject& ExtensionsMethods::FindTopmostParent(GameObject& childObject) {
    GameObject* node = &childObject;
    while (GameObject* parent = node->GetParent())
        node = parent;
    return *node;
}

void ExtensionsMethods::ReportBadIndex(int index, int count) {
    LogError("ActivateAtIndex: index {} outside a list of {}", index, count);
}

glm::vec3 ExtensionsMethods::WorldToUISpace(const Canvas& parentCanvas, const glm::vec3& worldPos,
                                            const Camera& cam) {
    const glm::vec3 screen = cam.WorldToScreenPoint(worldPos);
    const Transform& canvas = parentCanvas.GetTransform();
    // Treats the screen coordinates as a world position. This result stands unless the world-space
    // branch below replaces it.
    glm::vec3 local = canvas.InverseTransformPoint({screen.x, screen.y, 0.0f});
    const Camera* canvasCamera =
        parentCanvas.renderMode == RenderMode::WorldSpace ? parentCanvas.EventCamera() : nullptr;
    if (canvasCamera) {
        // The ray through the screen point meets the canvas plane.
        const glm::vec3 origin = canvasCamera->GetTransform().Position();
        // Not normalised: the distance below is counted in multiples of this vector, so its length
        // cancels out.
        const glm::vec3 direction =
            canvasCamera->ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - origin;
        const glm::vec3 normal = canvas.Forward();
        const float facing = glm::dot(direction, normal);
        // A ray nearly parallel to the canvas would divide by almost zero, so the earlier estimate
        // is kept.
        if (std::abs(facing) > 1e-6f) {
            // With the plane 10 units away along the normal and facing 0.5, distance is 20.
            const float distance = glm::dot(canvas.Position() - origin, normal) / facing;
            local = canvas.InverseTransformPoint(origin + direction * distance);
        }
    }
    // Dropping local z puts the point on the canvas plane.
    return canvas.TransformPoint({local.x, local.y, 0.0f});
}

}  // namespace zr
