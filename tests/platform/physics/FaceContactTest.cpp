#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/FaceContact.h"

namespace zr::test {
namespace {

// A bone shape near a slab 4 wide, 1 thick, 4 deep whose top face is y = 0.
struct PairCase {
    const char* name;
    bool capsule;        // else a box 0.4 x 0.3 x 0.6
    btVector3 position;  // of the bone shape
    btVector3 axis;      // it is turned about
    float degrees;
    bool slabFirst;  // the slab is the pair's first object
};

// The contact points Bullet finds for the pair, deepest first.
struct Found {
    int count = 0;
    btScalar deepest = BT_LARGE_FLOAT;
    btVector3 normal{0, 0, 0};  // of the deepest, out of the slab
};

Found Collide(const PairCase& c, bool faceContact) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    FaceContact::Functions functions;
    if (faceContact) functions.Install(dispatcher, configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    btBoxShape slabShape(btVector3(2, 0.5f, 2));
    std::unique_ptr<btConvexShape> boneShape;
    if (c.capsule) {
        boneShape = std::make_unique<btCapsuleShape>(0.1f, 0.6f);
    } else {
        boneShape = std::make_unique<btBoxShape>(btVector3(0.2f, 0.15f, 0.3f));
    }
    btCollisionObject slab;
    slab.setCollisionShape(&slabShape);
    slab.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    btCollisionObject bone;
    bone.setCollisionShape(boneShape.get());
    bone.setWorldTransform(
        btTransform(btQuaternion(c.axis.normalized(), btRadians(c.degrees)), c.position));
    // The pair's order follows the order objects were added in.
    world.addCollisionObject(c.slabFirst ? &slab : &bone);
    world.addCollisionObject(c.slabFirst ? &bone : &slab);
    world.performDiscreteCollisionDetection();

    Found found;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            ++found.count;
            if (point.getDistance() >= found.deepest) continue;
            found.deepest = point.getDistance();
            const bool slabIsB = manifold.getBody1() == &slab;
            found.normal = slabIsB ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
    }
    return found;
}

// The fast way finds what Bullet's own algorithms find, in either order of the pair; shapes
// over an edge or a corner of the slab are left to Bullet's own.
TEST(FaceContact, FindsTheContactsBulletsOwnAlgorithmsFind) {
    const btVector3 up(0, 1, 0), along(1, 0, 0), tilt(1, 0, 1);
    const PairCase cases[] = {
        {"CapsuleLyingJustAbove", true, {0.3f, 0.105f, 0}, along, 0, false},
        {"CapsuleLyingSunkIn", true, {0.3f, 0.08f, 0.4f}, {0, 0, 1}, 90, false},
        {"CapsuleLyingSunkInSlabFirst", true, {0.3f, 0.08f, 0.4f}, {0, 0, 1}, 90, true},
        {"CapsuleStandingOnItsEnd", true, {-1, 0.38f, 1}, up, 0, false},
        {"CapsuleTiltedOneEndIn", true, {0.5f, 0.3f, 0}, tilt, 50, true},
        {"CapsuleAcrossTheRim", true, {1.9f, 0.05f, 0}, {0, 0, 1}, 90, false},
        {"CapsuleEndJustOverTheRim", true, {1.779f, 0.195f, 0}, {0, 0, 1}, 69.5f, false},
        {"CapsuleOverTheCorner", true, {2.05f, 0.08f, 2.05f}, tilt, 60, true},
        {"CapsuleAboveOutOfReach", true, {0, 1, 0}, up, 0, false},
        {"BoxFlatSunkIn", false, {0.2f, 0.13f, -0.5f}, up, 30, false},
        {"BoxFlatSunkInSlabFirst", false, {0.2f, 0.13f, -0.5f}, up, 30, true},
        {"BoxOnAnEdge", false, {-0.7f, 0.18f, 0.3f}, {0, 0, 1}, 40, false},
        {"BoxTiltedOnACorner", false, {0.9f, 0.25f, 0.2f}, tilt, 35, true},
        {"BoxOverTheRim", false, {2.1f, 0.1f, 0}, up, 20, false},
        {"BoxJustAboveNoContact", false, {0, 0.16f, 0}, up, 0, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Found bullet = Collide(c, false);
        const Found fast = Collide(c, true);
        ASSERT_EQ(fast.count > 0, bullet.count > 0);
        if (bullet.count == 0) continue;
        EXPECT_NEAR(fast.deepest, bullet.deepest, 0.005f);
        EXPECT_GT(fast.normal.dot(bullet.normal), 0.99f);
    }
}

}  // namespace
}  // namespace zr::test
