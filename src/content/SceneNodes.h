#pragma once
// Small builders shared by the templates made in code (car, parts, obstacles, zombies).

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zr {

class GameObject;

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// An empty child of `parent` at a local position and rotation (Euler degrees).
GameObject& Node(GameObject& parent, const char* name, glm::vec3 position = glm::vec3(0.0f),
                 glm::vec3 euler = glm::vec3(0.0f));

// A child drawing `mesh` with `material`, placed, scaled and turned locally.
GameObject& Piece(GameObject& parent, const char* name, MeshPtr mesh, MaterialPtr material,
                  glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                  glm::vec3 euler = glm::vec3(0.0f));

}  // namespace zr
