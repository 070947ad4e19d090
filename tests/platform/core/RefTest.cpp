/*
 * Checks that a Ref reads null once its target is destroyed, whether it holds an object, a
 * component, a transform or a converted base type.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace zr {
namespace {

class Marker : public Component {};

TEST(Ref, ReadsNullAfterObjectOrComponentIsDestroyed) {
    test::TestWorld t;
    GameObject& parent = t.world.CreateGameObject("parent");
    GameObject& child = t.world.CreateGameObject("child", &parent);
    Ref<GameObject> childRef(child);
    Ref<Marker> markerRef(child.AddComponent<Marker>());
    Ref<Transform> transformRef(child.GetTransform());
    Ref<Component> asBase = markerRef;
    ASSERT_TRUE(childRef && markerRef && transformRef && asBase);

    // Destroying the parent, not the child itself, shows that refs to descendants are cleared too.
    t.world.Destroy(parent);
    EXPECT_TRUE(childRef) << "Destroy waits for the end of the frame";
    t.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(markerRef.Get(), nullptr);
}

}  // namespace
}  // namespace zr
