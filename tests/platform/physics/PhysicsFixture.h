#pragma once
// Small builders and a notification recorder shared by the physics tests.

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace zr::test {

using Journal = std::vector<std::string>;

// Writes "<own name> <Hook> <other name>" for every physics notification its object hears.
class Listener : public Component {
  public:
    explicit Listener(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const Collision& collision) override { Note("Hit", *collision.collider); }

  private:
    void Note(const char* hook, Collider& other) {
        journal_.push_back(GetGameObject().GetName() + " " + hook + " " +
                           other.GetGameObject().GetName());
    }
    Journal& journal_;
};

// Moves its object by `step` world units every fixed step.
class Mover : public Component {
  public:
    explicit Mover(glm::vec3 step) : step_(step) {}
    void FixedUpdate() override { GetTransform().Translate(step_); }

  private:
    glm::vec3 step_;
};

inline int Count(const Journal& journal, const std::string& line) {
    int n = 0;
    for (const auto& entry : journal)
        n += entry == line;
    return n;
}

inline GameObject& Spawn(World& world, const std::string& name, glm::vec3 position,
                         GameObject* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

// Physics runs one fixed step per frame in these tests.
struct PhysicsTest {
    Journal journal;  // outlives the world
    TestWorld t{0.02f};
    World& world = t.world;
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
};

}  // namespace zr::test
