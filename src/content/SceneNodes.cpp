/*
 * Creates child objects in the parent's own world and places them relative to that parent; Piece
 * builds on Node and adds a renderer.
 */
#include "content/SceneNodes.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace zr {

GameObject& Node(GameObject& parent, const char* name, glm::vec3 position, glm::vec3 euler) {
    GameObject& node = parent.GetWorld().CreateGameObject(name, &parent);
    node.GetTransform().SetLocalPosition(position);
    node.GetTransform().SetLocalEulerAngles(euler);
    return node;
}

GameObject& Piece(GameObject& parent, const char* name, MeshPtr mesh, MaterialPtr material,
                  glm::vec3 position, glm::vec3 scale, glm::vec3 euler) {
    // Node takes no scale, so it is set separately before the renderer is added.
    GameObject& piece = Node(parent, name, position, euler);
    piece.GetTransform().SetLocalScale(scale);
    piece.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return piece;
}

}  // namespace zr
