#pragma once
// RagDollRemover: designer-time tools for preparing ragdoll rigs, run by hand on a model,
// never during play. Both work on the bones below this object, inactive ones included.

#include "platform/core/Component.h"

namespace zr {

class RagDollRemover : public Component {
  public:
    // On each body's object, at once: its joint (it depends on the body), its body, then the
    // first collision shape found of box, capsule, sphere; then that shape on every object
    // below left with one (stiff bones, whose shapes ride on a parent's body).
    void RemoveRagDoll();
    // Every body's collision detection becomes continuous dynamic.
    void ChangeRb();

  private:
    static void RemoveShape(World& world, GameObject& bone);
};

}  // namespace zr
