/*
 * Measures a shape's feature points in the box's own space and, when they agree on one face, adds
 * contacts straight from their distances to it; otherwise Bullet's algorithm does the work.
 * processCollision tries b as the box, then a, then the fallback. OnFace gives up before it
 * touches the manifold, so a failed try leaves no trace. Both ways write to one manifold_, which
 * ClearOnChange empties before points found another way go in.
 */
#include "platform/physics/FaceContact.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <cmath>
#include <new>

namespace zr {

namespace {

// A shape's feature points in world space and the radius around them.
struct Features {
    btVector3 points[8];
    int count = 0;
    btScalar radius = 0;
};

// Returns false for shapes other than capsules and boxes, which sends the pair to the fallback. A
// box's extents include the margin, so its corners need no radius.
bool FeaturesOf(const btCollisionObjectWrapper& wrap, Features& out) {
    const btCollisionShape& shape = *wrap.getCollisionShape();
    const btTransform& pose = wrap.getWorldTransform();
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 half =
                pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            out.points[0] = pose.getOrigin() + half;
            out.points[1] = pose.getOrigin() - half;
            out.count = 2;
            out.radius = capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+x, -y, +z).
                out.points[i] = pose(btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(),
                                               i & 4 ? h.z() : -h.z()));
            }
            out.count = 8;
            out.radius = 0;  // the corners themselves
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void FaceContact::Functions::Install(btCollisionDispatcher& dispatcher,
                                     btCollisionConfiguration& configuration) {
    capsuleBox.fallback =
        configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    boxCapsule.fallback =
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
    // Its fallback pointer stays null: Fallback tests the box-pair flag first and builds that
    // algorithm itself.
    boxBox.boxPair = true;
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsule);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBox);
}

btCollisionAlgorithm* FaceContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FaceContact));
    auto* algorithm = new (memory) FaceContact(info, a, b, fallback);
    algorithm->boxPair_ = boxPair;
    return algorithm;
}

FaceContact::FaceContact(const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                         btCollisionAlgorithmCreateFunc* fallback)
    : btActivatingCollisionAlgorithm(info, a, b), fallbackFunc_(fallback) {
    // A pair that needs no collision gets no manifold, and processCollision then returns at once.
    if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
        manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

FaceContact::~FaceContact() {
    // The fallback was built in memory from the dispatcher, so it is destroyed by hand and handed
    // back, not deleted. It goes before the manifold it shares.
    if (fallback_) {
        fallback_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(fallback_);
    }
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void FaceContact::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void FaceContact::processCollision(const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    const bool aIsBox = a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool bIsBox = b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    // For two boxes both ways are tried: a's corners against b, then b's corners against a.
    int mode = bIsBox ? OnFace(*a, *b, true, *result) : kFallback;
    if (mode == kFallback && aIsBox) mode = OnFace(*b, *a, false, *result);
    if (mode == kFallback) {
        ClearOnChange(kFallback);
        Fallback(a, b, info, result);
    }
    // Brings points kept from earlier steps up to the present poses and drops those that have
    // parted, whichever way found them.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

int FaceContact::OnFace(const btCollisionObjectWrapper& feature,
                        const btCollisionObjectWrapper& box, bool featureFirst,
                        btManifoldResult& result) {
    Features f;
    if (!FeaturesOf(feature, f)) return kFallback;
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& pose = box.getWorldTransform();
    int axis = -1;
    btScalar side = 1;
    btScalar above[8];  // each point's signed distance from the face's plane
    for (int i = 0; i < f.count; ++i) {
        const btVector3 local = pose.invXform(f.points[i]);
        // Positive outside a pair of faces, negative between them. For half extents (1, 1, 1), a
        // point at (0.2, 1.1, -0.3) gives (-0.8, 0.1, -0.7): the +Y face, 0.1 above it.
        const btVector3 out(std::fabs(local.x()) - half.x(), std::fabs(local.y()) - half.y(),
                            std::fabs(local.z()) - half.z());
        // The face nearest the point is the one it stands furthest out of (or least inside).
        const int k = out.maxAxis();
        const btScalar s = local[k] < 0 ? btScalar(-1) : btScalar(1);
        // The first point settles the face, and one later point that prefers another axis or side
        // rejects it for the whole shape.
        if (i == 0) {
            axis = k;
            side = s;
        } else if (k != axis || s != side) {
            return kFallback;
        }
        // Beyond the face's rim another face or an edge may be nearer.
        for (int j = 0; j < 3; ++j) {
            if (j != k && out[j] > 0) return kFallback;
        }
        above[i] = out[k];
    }
    // Gives each mix of axis, side and order its own number from 1 to 12, so it cannot equal
    // kFallback. Axis 1, positive side, feature first is 1 + 4 + 2 + 1 = 8.
    const int mode = 1 + axis * 4 + (side > 0 ? 2 : 0) + (featureFirst ? 1 : 0);
    ClearOnChange(mode);
    const btVector3 normal = pose.getBasis().getColumn(axis) * side;  // out of the box
    // Like Bullet's own algorithms: a capsule's contacts start within the contact threshold (the
    // solver then lets it close no faster than the gap allows), a box's once it overlaps.
    const btScalar reach = f.radius > 0 ? manifold_->getContactBreakingThreshold() : 0;
    for (int i = 0; i < f.count; ++i) {
        const btScalar distance = above[i] - f.radius;
        // Points out of reach add nothing, but the face's mode is still returned, so a pair that
        // is merely apart does not run the fallback.
        if (distance >= reach) continue;
        // Take a box top at y = 0 and a capsule end centre at y = 0.48 with radius 0.5: the
        // distance is -0.02. With the capsule first the point is on the box at y = 0; with the box
        // first it is on the capsule at y = -0.02 and the normal is reversed.
        if (featureFirst) {
            // Bullet wants the point on the second shape and the normal out of it.
            result.addContactPoint(normal, f.points[i] - normal * above[i], distance);
        } else {
            result.addContactPoint(-normal, f.points[i] - normal * f.radius, distance);
        }
    }
    return mode;
}

void FaceContact::ClearOnChange(int mode) {
    // Points another way found keep their own normals, which would hold on to contacts that
    // have ended: a pair starts afresh when its way changes.
    if (mode != mode_ && manifold_->getNumContacts()) manifold_->clearManifold();
    mode_ = mode;
}

void FaceContact::Fallback(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                           const btDispatcherInfo& info, btManifoldResult* result) {
    // Made once and kept for the life of the pair. It is given manifold_, so its contacts land in
    // the same manifold as the face contacts.
    if (!fallback_) {
        btCollisionAlgorithmConstructionInfo made(m_dispatcher, 0);
        made.m_manifold = manifold_;
        if (boxPair_) {
            void* memory =
                m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
            fallback_ = new (memory) btBoxBoxCollisionAlgorithm(manifold_, made, a, b);
        } else {
            fallback_ = fallbackFunc_->CreateCollisionAlgorithm(made, a, b);
        }
    }
    fallback_->processCollision(a, b, info, result);
}

}  // namespace zr
