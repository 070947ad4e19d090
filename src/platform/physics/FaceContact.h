#pragma once
// FaceContact: Bullet collision algorithm for a capsule or box against a box (internal to the
// physics module). When every feature point of one shape (a capsule's two end centres, a box's
// eight corners) lies where one face of the other box is the nearest part of it (over that face,
// or inside just under it), that face alone is what the shape can touch: each point closer than
// the contact threshold gives one contact, along the face normal, exactly and without iterating.
// That is a limb or a corpse's box lying on the ground, the commonest pair of a busy step.
// Anything else (across an edge or a corner, deep inside) goes to Bullet's own algorithm for the
// pair, which shares the contact manifold, so contacts carry over when a pair changes sides.

#include <btBulletCollisionCommon.h>

namespace zr {

class FaceContact : public btActivatingCollisionAlgorithm {
  public:
    FaceContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                const btCollisionObjectWrapper* b, btCollisionAlgorithmCreateFunc* fallback);
    ~FaceContact() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        bool boxPair = false;  // box-box: Bullet's box-box algorithm is the fallback
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };
    // What a dispatcher needs; it must outlive the dispatcher and stay where it is.
    struct Functions {
        CreateFunc capsuleBox, boxCapsule, boxBox;
        // Replaces the dispatcher's algorithms for capsule-box, box-capsule and box-box pairs;
        // the ones it replaces (`configuration`'s) serve the other cases.
        void Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    };

  private:
    static constexpr int kFallback = 0;
    // Contacts of `feature`'s points on one face of `box`, and which face it was (never
    // kFallback); kFallback (nothing added) when the points do not all lie by one face.
    int OnFace(const btCollisionObjectWrapper& feature, const btCollisionObjectWrapper& box,
               bool featureFirst, btManifoldResult& result);
    void ClearOnChange(int mode);
    void Fallback(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                  const btDispatcherInfo& info, btManifoldResult* result);

    btPersistentManifold* manifold_ = nullptr;
    btCollisionAlgorithm* fallback_ = nullptr;  // made when first needed
    btCollisionAlgorithmCreateFunc* fallbackFunc_ = nullptr;
    bool boxPair_ = false;
    int mode_ = kFallback;  // the way the last contacts were found
};

}  // namespace zr
