#pragma once
// RagDollRemover: designer-time tools for preparing ragdoll rigs, run by hand on a model,
// never during play. Both work on every rigid body below this object, inactive ones included.

#include "platform/core/Component.h"

namespace zr {

class RagDollRemover : public Component {
  public:
    // On each body's object, at once: its joint (it depends on the body), its body, then the
    // first collision shape found of box, capsule, sphere.
    void RemoveRagDoll();
    // Every body's collision detection becomes continuous dynamic.
    void ChangeRb();
};

}  // namespace zr
