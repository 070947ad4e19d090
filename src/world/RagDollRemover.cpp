/*
 * Strips the physics from a ragdoll in two passes, first the bones that have a body, then whatever
 * shapes are left. Both passes note the objects before destroying anything, so the component lists
 * are not walked while they change. ChangeRb works on the bodies that still exist and so has
 * nothing to do after the removal.
 */
#include "world/RagDollRemover.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace zr {

void RagDollRemover::RemoveRagDoll() {
    World& world = GetWorld();
    std::vector<Ref<GameObject>> bones;
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>(true))
        bones.emplace_back(&body->GetGameObject());
    for (const Ref<GameObject>& ref : bones) {
        GameObject* bone = ref.Get();
        if (!bone) continue;
        // The joint goes first, so it is never left on a bone without its body.
        if (auto* joint = bone->GetComponent<CharacterJoint>()) world.DestroyImmediate(*joint);
        if (auto* body = bone->GetComponent<Rigidbody>()) world.DestroyImmediate(*body);
        RemoveShape(world, *bone);
    }
    // Stiff bones have a shape on a parent's body and no body of their own.
    std::vector<Ref<GameObject>> riders;
    // Lists a bone once per remaining shape. As RemoveShape takes one shape per call, a bone with
    // a box and a sphere loses both.
    for (Collider* shape : GetGameObject().GetComponentsInChildren<Collider>(true))
        riders.emplace_back(&shape->GetGameObject());
    for (const Ref<GameObject>& ref : riders) {
        if (GameObject* bone = ref.Get()) RemoveShape(world, *bone);
    }
}

void RagDollRemover::RemoveShape(World& world, GameObject& bone) {
    if (auto* box = bone.GetComponent<BoxCollider>()) {
        world.DestroyImmediate(*box);
    } else if (auto* capsule = bone.GetComponent<CapsuleCollider>()) {
        world.DestroyImmediate(*capsule);
    } else if (auto* sphere = bone.GetComponent<SphereCollider>()) {
        world.DestroyImmediate(*sphere);
    }
}

void RagDollRemover::ChangeRb() {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>(true))
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
}

}  // namespace zr
