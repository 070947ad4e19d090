#pragma once
// ExtensionsMethods: small static helpers shared by the gameplay code. No state.
// Lists of scene objects may hold GameObject* or Ref<GameObject>; null entries are skipped.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Random.h"
#include "tools/EnumInfo.h"

namespace zr {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class ExtensionsMethods {
  public:
    ExtensionsMethods() = delete;

    // Destroys every direct child of the UI element at the end of the current frame.
    static void RemoveAllChildren(RectTransform& trans);
    // Destroys every direct child of `trans` now (OnDisable/OnDestroy run before it returns).
    static void RemoveAllChildren(Transform& trans);

    // Deactivates every entry, then activates listObject[index]. An index outside the list
    // logs an error and leaves every entry inactive.
    template <class List>
    static void ActivateAtIndex(const List& listObject, int index) {
        ToggleActivateAll(listObject, false);
        if (index < 0 || index >= static_cast<int>(listObject.size())) {
            ReportBadIndex(index, static_cast<int>(listObject.size()));
            return;
        }
        if (GameObject* object = ObjectOf(listObject[static_cast<std::size_t>(index)])) {
            object->SetActive(true);
        }
    }

    // Sets every entry's active state to `isOn`.
    template <class List>
    static void ToggleActivateAll(const List& listObject, bool isOn) {
        for (const auto& entry : listObject) {
            if (GameObject* object = ObjectOf(entry)) object->SetActive(isOn);
        }
    }

    // Fisher-Yates shuffle in place, drawing on the engine's seeded random source (a clock
    // seed here would make runs and their replays differ).
    template <class List>
    static void ShuffleMe(List& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int k = Random::Range(0, i + 1);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(k)]);
        }
    }

    // 1 or -1 with equal chance (the engine's random source).
    static int RandomSign() { return Random::Value() < 0.5f ? 1 : -1; }

    // True when bit (layer mod 32) of the mask is set.
    static bool IsInLayerMask(int layer, std::uint32_t layerMask) {
        return ((layerMask >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
    }

    // `color` throughout, alpha fading from 1 at time 0 to 0 at `alphaTime`.
    static Gradient ToAlpha(const Color& color, float alphaTime) {
        return Gradient{{{color, 0.0f}, {color, 1.0f}}, {{1.0f, 0.0f}, {0.0f, alphaTime}}};
    }

    // One wrap step in degrees: above 180 minus 360, below -180 plus 360 (±180 stay).
    static float WrapAngle(float angle) {
        if (angle > 180.0f) return angle - 360.0f;
        if (angle < -180.0f) return angle + 360.0f;
        return angle;
    }

    // Every comma replaced by a full stop ("1,5K" -> "1.5K").
    static std::string ConvertToDotDecimal(std::string input);

    // True when the lowest bit is 0 (negative numbers included).
    static bool IsEven(int number) { return (number & 1) == 0; }

    // The root of `childObject`'s hierarchy (the object itself when it has no parent).
    static GameObject& FindTopmostParent(GameObject& childObject);

    // The point of `parentCanvas` over which `worldPos` appears through `cam`: the screen point,
    // taken into the canvas's rectangle (through the canvas's own camera when it is a world
    // canvas), returned in world space with the canvas's depth.
    static glm::vec3 WorldToUISpace(const Canvas& parentCanvas, const glm::vec3& worldPos,
                                    const Camera& cam);

    // A uniformly drawn value of the enumeration, using the engine's random source.
    template <class E>
    static E GetRandomEnumValue() {
        constexpr auto values = EnumValues<E>();
        return values[static_cast<std::size_t>(Random::Range(0, static_cast<int>(values.size())))];
    }

  private:
    static GameObject* ObjectOf(GameObject* object) { return object; }
    static GameObject* ObjectOf(const Ref<GameObject>& object) { return object.Get(); }
    static void ReportBadIndex(int index, int count);
};

}  // namespace zr
